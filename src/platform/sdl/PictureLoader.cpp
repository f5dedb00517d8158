#include "platform/sdl/PictureLoader.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Picture.h"

namespace fb {

PictureLoader::~PictureLoader() {
    {
        std::lock_guard<std::mutex> g(lock);
        stopping = true;
    }
    wake.notify_all();
    if (worker.joinable())
        worker.join();
    for (auto& d : done)
        if (d.surface)
            SDL_FreeSurface(d.surface);
}

void PictureLoader::KeptSize(int _srcW, int _srcH, int _w, int _h, int& _outW, int& _outH) {
    _outW = _srcW;
    _outH = _srcH;
    if (_w <= 0 || _h <= 0 || _srcW <= 0 || _srcH <= 0)
        return;
    // One factor for both sides (the larger one asked), so the picture keeps its aspect; a picture
    // drawn within a tenth of its size is kept whole.
    double f = std::max(double(_w) / _srcW, double(_h) / _srcH);
    if (f >= 0.9)
        return;
    _outW = std::max(1, int(std::ceil(_srcW * f)));
    _outH = std::max(1, int(std::ceil(_srcH * f)));
}

SDL_Surface* PictureLoader::Decode(const Picture& _p, int _w, int _h, std::string& _error,
                                   PixelCoverage& _cover) {
    _cover = {};
    SDL_Surface* s = nullptr;
    if (_p.source() == Picture::Source::File) {
        s = IMG_Load(_p.filePath().c_str());
    } else if (_p.source() == Picture::Source::Bytes) {
        SDL_RWops* rw = SDL_RWFromConstMem(_p.bytes().data(), int(_p.bytes().size()));
        s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    }
    if (!s) {
        _error = SDL_GetError();
        return nullptr;
    }
    bool opaque = s->format->Amask == 0 && !(s->format->palette && SDL_HasColorKey(s));
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!c) {
            _error = SDL_GetError();
            return nullptr;
        }
        s = c;
    }
    int kw = 0, kh = 0;
    KeptSize(s->w, s->h, _w, _h, kw, kh);
    // Linear steps of at most a half each, so that a large reduction averages its pixels instead of
    // skipping them.
    while (s->w != kw || s->h != kh) {
        int nw = std::max(kw, (s->w + 1) / 2), nh = std::max(kh, (s->h + 1) / 2);
        SDL_Surface* d = SDL_CreateRGBSurfaceWithFormat(0, nw, nh, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!d || SDL_SoftStretchLinear(s, nullptr, d, nullptr) != 0) {
            if (d)
                SDL_FreeSurface(d);
            break;  // keep the larger one: drawing scales it
        }
        SDL_FreeSurface(s);
        s = d;
    }
    if (opaque) {
        _cover.opaque = true;
    } else {
        // A picture with an alpha channel may still be opaque throughout (most backgrounds are), or
        // transparent throughout (the invisible pictures that give buttons their touch area).
        bool allOpaque = true, allClear = true;
        for (int y = 0; y < s->h && (allOpaque || allClear); ++y) {
            auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w && (allOpaque || allClear); ++x) {
                uint32_t a = row[x] >> 24;
                allOpaque = allOpaque && a == 0xFF;
                allClear = allClear && a == 0;
            }
        }
        _cover.opaque = allOpaque;
        _cover.clear = allClear;
    }
    return s;
}

void PictureLoader::Post(std::shared_ptr<Picture> _p, int _w, int _h) {
    std::lock_guard<std::mutex> g(lock);
    uint64_t v = _p->version();
    jobs.push_back({std::move(_p), v, _w, _h});
    ++inFlight;
    if (!worker.joinable())
        worker = std::thread([this] { Run(); });
    wake.notify_one();
}

std::vector<PictureLoader::Decoded> PictureLoader::Take() {
    std::vector<Decoded> out;
    {
        std::lock_guard<std::mutex> g(lock);
        out.swap(done);
        inFlight -= out.size();
    }
    if (!out.empty())
        wake.notify_one();
    return out;
}

size_t PictureLoader::outstanding() const {
    std::lock_guard<std::mutex> g(lock);
    return inFlight;
}

bool PictureLoader::WaitForDecoded(std::chrono::steady_clock::time_point _until) {
    std::unique_lock<std::mutex> g(lock);
    ready.wait_until(g, _until, [&] { return stopping || !done.empty() || inFlight == 0; });
    return !done.empty();
}

void PictureLoader::Run() {
    std::unique_lock<std::mutex> g(lock);
    while (true) {
        // One decoded picture waits for the game thread at a time: a node's screen-sized pictures,
        // decoded back to back, would otherwise all be held at once beside their new textures (the
        // peak memory of a node's first frames); the next one is decoded while the frame takes it.
        wake.wait(g, [&] { return stopping || (!jobs.empty() && done.empty()); });
        if (stopping)
            return;
        Job j = std::move(jobs.front());
        jobs.pop_front();
        g.unlock();
        Decoded d{j.picture, j.version, nullptr, {}, {}};
        d.surface = Decode(*j.picture, j.w, j.h, d.error, d.cover);
        g.lock();
        done.push_back(std::move(d));
        ready.notify_all();
    }
}

}  // namespace fb
