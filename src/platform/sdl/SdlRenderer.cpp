#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/render/FramePlan.h"
#include "platform/render/Picture.h"
#include "platform/render/PixelBlend.h"
#include "platform/sdl/FontFace.h"
#include "platform/sdl/PictureLoader.h"
#include "platform/sdl/WindowEvents.h"

namespace fb {
namespace {

struct Texture {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    uint64_t version = 0;
    unsigned long lastUsed = 0;
    int wantW = 0, wantH = 0;  // the largest size it has been drawn at since it was made
    bool opaque = false;       // copied without blending when drawn at full alpha
    bool clear = false;        // draws nothing: not copied at all
    uint64_t serial = 0;       // tells this texture from any made before it
};

// A software target's copy of a picture at the size it is drawn (see CopyPicture).
struct Scaled {
    SDL_Texture* tex = nullptr;
    uint64_t serial = 0, version = 0;  // of the picture's texture it was made from
    SDL_Rect src{0, 0, 0, 0};
    int w = 0, h = 0;
    unsigned long lastUsed = 0;
    // The size asked at the last paint: a copy is made only for a size asked twice in a row.
    SDL_Rect askedSrc{0, 0, 0, 0};
    int askedW = 0, askedH = 0;
    unsigned long askedFrame = 0;
};

// A picture being decoded on the loader thread, at the size asked.
struct Pending {
    uint64_t version = 0;
    int w = 0, h = 0;
};

Uint8 Byte(float _v) {
    return Uint8(std::lround(std::clamp(_v, 0.f, 1.f) * 255.f));
}

class SdlRasteriser final : public Rasteriser {
public:
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    SDL_Surface* surface = nullptr;  // offscreen target
    bool softwareWindow = false;     // SDL's software renderer on the window's surface

    ~SdlRasteriser() override {
        loader.reset();  // its thread ends first
        for (auto& d : arrived)
            if (d.surface)
                SDL_FreeSurface(d.surface);
        for (auto& [k, t] : pictures) SDL_DestroyTexture(t.tex);
        for (auto& [k, t] : texts) SDL_DestroyTexture(t.tex);
        for (auto& [k, c] : scaled)
            if (c.tex)
                SDL_DestroyTexture(c.tex);
        if (sdl)
            SDL_DestroyRenderer(sdl);
        if (surface)
            SDL_FreeSurface(surface);
        if (window)
            SDL_DestroyWindow(window);
    }

    void TargetSize(int& _w, int& _h) override {
        if (surface) {
            _w = surface->w;
            _h = surface->h;
        } else if (SDL_GetRendererOutputSize(sdl, &_w, &_h) != 0) {
            SDL_GetWindowSize(window, &_w, &_h);
        }
        h = _h;
    }
    bool offscreen() const override { return surface != nullptr; }

    void Paint(const FramePlan& _plan, unsigned long _frame) override {
        frame = _frame;
        h = _plan.height;
        if (!firstPictures.empty())
            WaitForFirstPictures();
        TakeDecoded();
        SDL_SetRenderTarget(sdl, nullptr);
        SDL_RenderSetClipRect(sdl, nullptr);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (auto& p : _plan.passes) {
            SDL_Rect vp{0, 0, _plan.width, _plan.height};
            if (p.hasCamera)
                vp = ScreenRectToPixels(p.pixelRect);
            if (vp.w <= 0 || vp.h <= 0)
                continue;
            SDL_RenderSetClipRect(sdl, &vp);
            if (p.clear) {
                SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(sdl, Byte(p.background.r), Byte(p.background.g), Byte(p.background.b),
                                       Byte(p.background.a));
                SDL_RenderFillRect(sdl, &vp);
            }
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
            for (auto& c : p.canvases) DrawCanvas(*c, p.hasCamera ? &vp : nullptr);
            SDL_RenderSetClipRect(sdl, nullptr);
        }
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        for (Color c : _plan.overlays) {
            SDL_SetRenderDrawColor(sdl, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
            SDL_RenderFillRect(sdl, nullptr);
        }
    }

    void Present() override {
        if (!surface)
            SDL_RenderPresent(sdl);
    }

    bool SavePng(const std::string& _path) override {
        int rc;
        if (surface) {
            rc = IMG_SavePNG(surface, _path.c_str());
        } else {
            int w = 0, ht = 0;
            TargetSize(w, ht);
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, ht, 32, SDL_PIXELFORMAT_ARGB8888);
            if (!s)
                return false;
            rc = SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
            if (rc == 0)
                rc = IMG_SavePNG(s, _path.c_str());
            SDL_FreeSurface(s);
        }
        if (rc != 0)
            Log::Error("Screenshot \"{}\" not written: {}", _path, SDL_GetError());
        return rc == 0;
    }

    WindowInput PollEvents() override {
        // The game asks the device to keep the screen on while it runs (a reader may not touch it for
        // minutes while the narration plays).
        if (Device::KeepScreenAwake() == static_cast<bool>(SDL_IsScreenSaverEnabled())) {
            if (Device::KeepScreenAwake())
                SDL_DisableScreenSaver();
            else
                SDL_EnableScreenSaver();
        }
        int ww = 0, wh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        TargetSize(pw, ph);
        float sx = ww > 0 ? float(pw) / float(ww) : 1, sy = wh > 0 ? float(ph) / float(wh) : 1;
        WindowEventResult r = PumpWindowEvents(sx, sy);
        return {r.quit, r.resized, r.exposed};
    }

    void WaitForEvents(int _ms) override { WaitForWindowEvent(_ms); }

    void Resize(int _w, int _h) override {
        if (!surface) {
            SDL_SetWindowSize(window, _w, _h);
            return;
        }
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, _w, _h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
        if (!r) {
            Log::Error("Offscreen surface {} x {} cannot be made: {}", _w, _h, SDL_GetError());
            if (s)
                SDL_FreeSurface(s);
            return;
        }
        // Textures belong to their renderer.
        for (auto& [k, t] : pictures) SDL_DestroyTexture(t.tex);
        for (auto& [k, t] : texts) SDL_DestroyTexture(t.tex);
        for (auto& [k, c] : scaled)
            if (c.tex)
                SDL_DestroyTexture(c.tex);
        pictures.clear();
        texts.clear();
        scaled.clear();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
        surface = s;
        sdl = r;
    }

    size_t textureCount() const override { return pictures.size() + texts.size(); }

    bool picturesPending() const override { return loader && loader->outstanding() > 0; }

    bool picturesArrived() override {
        if (!loader)
            return false;
        if (!arrived.empty())
            return true;
        for (auto& d : loader->Take()) arrived.push_back(std::move(d));
        return !arrived.empty();
    }

    // Windows decode on the loader thread and draw a picture from the frame after it is ready;
    // offscreen targets (screenshots, tests) decode in place, so that every frame is whole.
    std::unique_ptr<PictureLoader> loader;

    // The first screen's pictures, posted before the window opens at the size it opens at (their
    // own size when it is not known yet).
    void AskFirst(const std::vector<std::shared_ptr<Picture>>& _pictures, int _w, int _h) {
        for (auto& p : _pictures) {
            if (!p || !p->valid() || p->source() == Picture::Source::Pixels)
                continue;
            int w = _w > 0 ? _w : p->width(), ht = _h > 0 ? _h : p->height();
            pending[p->id()] = {p->version(), w, ht};
            loader->Post(p, w, ht);
            firstPictures.push_back(p);
        }
        firstDeadline = std::chrono::steady_clock::now() + kFirstPicturesWait;
    }

    void Evict(unsigned long _frame, unsigned long _idleCalls, int _grace) override {
        // In use means drawn in one of the last `grace` frames drawn; on a still screen, only what
        // the last frame showed is kept once `grace` ticks have passed.
        auto stale = [&](unsigned long _lastUsed) {
            return _frame - _lastUsed > unsigned(_grace) ||
                   (_lastUsed < _frame && _idleCalls > unsigned(_grace));
        };
        // A scan goes through every texture (thousands on a long list): it is made only when one may
        // have become stale, when the oldest use seen is over `grace` frames old, or once when a
        // still screen passes `grace` ticks.
        bool stillCrossing = _idleCalls > unsigned(_grace) && !stillScanned;
        if (_idleCalls == 0)
            stillScanned = false;
        if (!stillCrossing && _frame - oldestUse <= unsigned(_grace))
            return;
        if (stillCrossing)
            stillScanned = true;
        oldestUse = _frame;
        for (auto it = pictures.begin(); it != pictures.end();) {
            if (stale(it->second.lastUsed)) {
                SDL_DestroyTexture(it->second.tex);
                it = pictures.erase(it);
            } else {
                oldestUse = std::min(oldestUse, it->second.lastUsed);
                ++it;
            }
        }
        for (auto it = texts.begin(); it != texts.end();) {
            if (stale(it->second.lastUsed)) {
                SDL_DestroyTexture(it->second.tex);
                it = texts.erase(it);
            } else {
                oldestUse = std::min(oldestUse, it->second.lastUsed);
                ++it;
            }
        }
        std::erase_if(blendSources, [&](const auto& _e) { return stale(_e.second.lastUsed); });
        for (auto it = scaled.begin(); it != scaled.end();) {
            if (stale(std::max(it->second.lastUsed, it->second.askedFrame))) {
                if (it->second.tex)
                    SDL_DestroyTexture(it->second.tex);
                it = scaled.erase(it);
            } else {
                oldestUse = std::min(oldestUse, std::max(it->second.lastUsed, it->second.askedFrame));
                ++it;
            }
        }
        for (auto& [k, b] : blendSources) oldestUse = std::min(oldestUse, b.lastUsed);
    }

private:
    // How long after they were asked for the first frame may wait for the first pictures: past it
    // (a slow disk) the frame goes out without them, and they follow when they are ready.
    static constexpr std::chrono::milliseconds kFirstPicturesWait{250};
    std::vector<std::shared_ptr<Picture>> firstPictures;
    std::chrono::steady_clock::time_point firstDeadline;

    void WaitForFirstPictures() {
        auto waiting = [&] {
            return std::any_of(
                firstPictures.begin(), firstPictures.end(),
                [&](const std::shared_ptr<Picture>& _p) { return pending.count(_p->id()) > 0; });
        };
        while (waiting() && loader->WaitForDecoded(firstDeadline)) TakeDecoded();
        firstPictures.clear();
    }

    int h = 0;                // the target's height while painting
    unsigned long frame = 0;  // the frame being painted
    std::unordered_map<uint64_t, Texture> pictures;
    std::unordered_map<uint64_t, Pending> pending;
    unsigned long oldestUse = 0;  // the oldest lastUsed after the last eviction scan
    bool stillScanned = false;    // the scan of this still period is done
    std::vector<PictureLoader::Decoded> arrived;
    std::unordered_map<std::string, Texture> texts;
    std::unordered_map<uint64_t, Scaled> scaled;  // by picture id
    uint64_t serials = 0;
    std::string keyScratch;
    // The CPU blender's copies of pixel pictures, by picture id.
    struct Prepared {
        uint64_t version = 0;
        unsigned long lastUsed = 0;
        BlendSource source;
    };
    std::unordered_map<uint64_t, Prepared> blendSources;
    // The CPU's blending of runs, on up to four threads for the large ones (the particle layers).
    BandBlender bands{int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u))};
    SDL_Rect clipNow{0, 0, 0, 0};  // the clip in force while a canvas is drawn
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    // Canvas rectangle (y up) to target pixels (y down).
    static SDL_FRect ToPixels(const Rect& _r, const CanvasPass& _c, int _targetH) {
        float x = _c.pixelRect.x + _r.x * _c.scale;
        float yUp = _c.pixelRect.y + _r.yMax() * _c.scale;
        return {x, float(_targetH) - yUp, _r.width * _c.scale, _r.height * _c.scale};
    }
    SDL_Rect ScreenRectToPixels(const Rect& _r) const {
        int x0 = int(std::floor(_r.x)), x1 = int(std::ceil(_r.xMax()));
        int yTop = int(std::floor(float(h) - _r.yMax())), yBottom = int(std::ceil(float(h) - _r.y));
        return {x0, yTop, std::max(0, x1 - x0), std::max(0, yBottom - yTop)};
    }
    // A decoded picture becomes the picture's texture (unless the picture has changed since).
    void Install(const std::shared_ptr<Picture>& _p, uint64_t _version, SDL_Surface* _s, int _wantW,
                 int _wantH, PixelCoverage _cover) {
        SDL_Texture* tex = SDL_CreateTextureFromSurface(sdl, _s);
        if (!tex) {
            Log::Error("Picture \"{}\" cannot be made a texture: {}", _p->name(), SDL_GetError());
            _p->MarkBroken();
            return;
        }
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        Texture t{tex, _s->w, _s->h, _version, frame, _wantW, _wantH, _cover.opaque, _cover.clear, ++serials};
        auto it = pictures.find(_p->id());
        if (it != pictures.end()) {
            t.wantW = std::max(t.wantW, it->second.wantW);
            t.wantH = std::max(t.wantH, it->second.wantH);
            SDL_DestroyTexture(it->second.tex);
            it->second = t;
        } else {
            pictures.emplace(_p->id(), t);
        }
    }

    void TakeDecoded() {
        if (!loader)
            return;
        for (auto& d : loader->Take()) arrived.push_back(std::move(d));
        for (auto& d : arrived) {
            auto pit = pending.find(d.picture->id());
            int ww = 0, wh = 0;
            if (pit != pending.end() && pit->second.version == d.version) {
                ww = pit->second.w;
                wh = pit->second.h;
                pending.erase(pit);
            }
            if (!d.surface) {
                Log::Error("Picture \"{}\" cannot be decoded: {}", d.picture->name(), d.error);
                d.picture->MarkBroken();
            } else {
                if (d.version == d.picture->version())
                    Install(d.picture, d.version, d.surface, ww, wh, d.cover);
                SDL_FreeSurface(d.surface);
            }
        }
        arrived.clear();
    }

    // The texture to draw _p with at about _drawW x _drawH pixels (the whole picture's size on the
    // target); null while it is being decoded.
    SDL_Texture* PictureTexture(const std::shared_ptr<Picture>& _p, int _drawW, int _drawH) {
        if (!_p || !_p->valid())
            return nullptr;
        auto it = pictures.find(_p->id());
        if (_p->source() == Picture::Source::Pixels)
            return PixelsTexture(_p, it);
        bool current = it != pictures.end() && it->second.version == _p->version();
        if (current) {
            Texture& t = it->second;
            t.lastUsed = frame;
            t.wantW = std::max(t.wantW, _drawW);
            t.wantH = std::max(t.wantH, _drawH);
            int kw = 0, kh = 0;
            PictureLoader::KeptSize(_p->width(), _p->height(), t.wantW, t.wantH, kw, kh);
            if (kw <= t.w && kh <= t.h)
                return t.tex;
            // Drawn larger than it was kept at (the window grew, or it grows on screen): decoded
            // again whole, once, the smaller one drawn meanwhile.
            _drawW = t.wantW = _p->width();
            _drawH = t.wantH = _p->height();
        }
        if (!loader) {
            std::string error;
            PixelCoverage cover;
            SDL_Surface* s = PictureLoader::Decode(*_p, _drawW, _drawH, error, cover);
            if (!s) {
                Log::Error("Picture \"{}\" cannot be decoded: {}", _p->name(), error);
                _p->MarkBroken();
                return nullptr;
            }
            Install(_p, _p->version(), s, _drawW, _drawH, cover);
            SDL_FreeSurface(s);
            auto made = pictures.find(_p->id());
            return made == pictures.end() ? nullptr : made->second.tex;
        }
        auto pit = pending.find(_p->id());
        if (pit == pending.end() || pit->second.version != _p->version() || pit->second.w < _drawW ||
            pit->second.h < _drawH) {
            pending[_p->id()] = {_p->version(), _drawW, _drawH};
            loader->Post(_p, _drawW, _drawH);
        }
        return current ? it->second.tex : nullptr;
    }

    SDL_Texture* PixelsTexture(const std::shared_ptr<Picture>& _p,
                               std::unordered_map<uint64_t, Texture>::iterator _it) {
        if (_it != pictures.end() && _it->second.version == _p->version()) {
            _it->second.lastUsed = frame;
            return _it->second.tex;
        }
        if (_it != pictures.end()) {
            // A new frame of a moving picture: same texture, new pixels.
            Texture& t = _it->second;
            _p->WithPixels([&](const std::vector<uint8_t>& _px) {
                SDL_UpdateTexture(t.tex, nullptr, _px.data(), t.w * 4);
            });
            t.version = _p->version();
            t.lastUsed = frame;
            return t.tex;
        }
        int tw = _p->width(), th = _p->height();
        SDL_Texture* tex =
            SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, tw, th);
        if (!tex) {
            Log::Error("Picture \"{}\" cannot be made a texture: {}", _p->name(), SDL_GetError());
            _p->MarkBroken();
            return nullptr;
        }
        _p->WithPixels(
            [&](const std::vector<uint8_t>& _px) { SDL_UpdateTexture(tex, nullptr, _px.data(), tw * 4); });
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        pictures.emplace(_p->id(),
                         Texture{tex, tw, th, _p->version(), frame, tw, th, false, false, ++serials});
        return tex;
    }

    Texture* TextTexture(const DrawCommand& _c, float _canvasScale) {
        int px = int(std::lround(float(_c.fontSize) * _c.textScale * _canvasScale));
        if (px < 1)
            return nullptr;
        auto face = FontFace::Get(_c.font, _c.fontStyle, px);
        if (!face)
            return nullptr;
        keyScratch = std::to_string(face->id());
        keyScratch += '\x1f';
        keyScratch += _c.text;
        auto it = texts.find(keyScratch);
        if (it != texts.end()) {
            it->second.lastUsed = frame;
            return &it->second;
        }
        PixelBuffer buf;
        if (!face->Render(_c.text, buf))
            return nullptr;
        SDL_Texture* tex =
            SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, buf.width, buf.height);
        if (!tex)
            return nullptr;
        SDL_UpdateTexture(tex, nullptr, buf.rgba.data(), buf.width * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        auto [ins, ok] = texts.emplace(keyScratch, Texture{tex, buf.width, buf.height, 0, frame});
        return &ins->second;
    }

    // One picture command through SDL: the texture scaled into the rectangle, tinted.
    void CopyPicture(const std::shared_ptr<Picture>& _p, const Rect& _uv, const Rect& _rect, Color _color,
                     const CanvasPass& _c) {
        SDL_FRect f = ToPixels(_rect, _c, h);
        int fullW = int(std::ceil(f.w / std::max(_uv.width, 1e-3f)));
        int fullH = int(std::ceil(f.h / std::max(_uv.height, 1e-3f)));
        SDL_Texture* tex = PictureTexture(_p, fullW, fullH);
        if (!tex)
            return;
        Texture& t = pictures[_p->id()];
        // A transparent picture (a button's touch area) would cost a scaled blend through a scratch
        // surface of its size on a software target, for no pixel changed.
        if (t.clear)
            return;
        SDL_Rect src{int(std::lround(_uv.x * float(t.w))), int(std::lround(_uv.y * float(t.h))),
                     std::max(1, int(std::lround(_uv.width * float(t.w)))),
                     std::max(1, int(std::lround(_uv.height * float(t.h))))};
        Uint8 r = Byte(_color.r), g = Byte(_color.g), b = Byte(_color.b), a = Byte(_color.a);
        // An opaque picture at full alpha is a plain copy (the software renderer's fastest path, and
        // the same pixels).
        bool blend = !(t.opaque && a == 255);
        if (blend || r != 255 || g != 255 || b != 255) {
            if (SDL_Texture* same = ScaledCopy(_p->id(), t, src, f)) {
                tex = same;
                src = {0, 0, int(f.w), int(f.h)};
                f.w = float(src.w);
                f.h = float(src.h);
            }
        }
        SDL_SetTextureColorMod(tex, r, g, b);
        SDL_SetTextureAlphaMod(tex, a);
        SDL_SetTextureBlendMode(tex, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderCopyF(sdl, tex, &src, &f);
    }

    // On a software target, a picture blended or tinted at another size than its texture's goes
    // through a scratch surface of the drawn size, scaled again at every paint (the menu's panels,
    // under a fog that changes twenty times a second). Its copy at the drawn size (SDL truncates the
    // rectangle to whole pixels) is blended as a plain blit instead, the same pixels: made once the
    // picture has been drawn at that size on two paints in a row, so that one growing on screen is
    // not copied at every frame. Null: draw the picture itself.
    SDL_Texture* ScaledCopy(uint64_t _id, const Texture& _t, const SDL_Rect& _src, const SDL_FRect& _f) {
        if (!surface && !softwareWindow)
            return nullptr;
        int w = int(_f.w), ht = int(_f.h);
        if (w <= 0 || ht <= 0 || (w == _src.w && ht == _src.h) || w > 4096 || ht > 4096)
            return nullptr;
        Scaled& c = scaled[_id];
        auto same = [&](const SDL_Rect& _a) {
            return _a.x == _src.x && _a.y == _src.y && _a.w == _src.w && _a.h == _src.h;
        };
        if (c.tex && c.serial == _t.serial && c.version == _t.version && c.w == w && c.h == ht &&
            same(c.src)) {
            c.lastUsed = frame;
            return c.tex;
        }
        bool twice = c.askedFrame + 1 == frame && c.askedW == w && c.askedH == ht && same(c.askedSrc);
        c.askedSrc = _src;
        c.askedW = w;
        c.askedH = ht;
        c.askedFrame = frame;
        if (!twice)
            return nullptr;
        SDL_Texture* made = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, ht);
        if (!made)
            return nullptr;
        SDL_Rect clip{0, 0, 0, 0};
        bool clipped = SDL_RenderIsClipEnabled(sdl);
        SDL_RenderGetClipRect(sdl, &clip);
        if (SDL_SetRenderTarget(sdl, made) != 0) {
            SDL_DestroyTexture(made);
            return nullptr;
        }
        SDL_SetTextureBlendMode(_t.tex, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(_t.tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(_t.tex, 255);
        SDL_Rect whole{0, 0, w, ht};
        SDL_RenderCopy(sdl, _t.tex, &_src, &whole);
        SDL_SetRenderTarget(sdl, nullptr);
        SDL_RenderSetClipRect(sdl, clipped ? &clip : nullptr);
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        if (c.tex)
            SDL_DestroyTexture(c.tex);
        c.tex = made;
        c.serial = _t.serial;
        c.version = _t.version;
        c.src = _src;
        c.w = w;
        c.h = ht;
        c.lastUsed = frame;
        return made;
    }

    // The target's pixels when this renderer draws on a surface in memory (the offscreen surface, or
    // the window's own surface under the software renderer) of a format the CPU blender writes.
    bool CpuTarget(PixelTarget& _t) {
        SDL_Surface* s = surface ? surface : softwareWindow ? SDL_GetWindowSurface(window) : nullptr;
        if (!s || !s->pixels || s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s))
            return false;
        const SDL_PixelFormat* f = s->format;
        bool bgr = f->Bmask == 0x000000ffu && f->Gmask == 0x0000ff00u && f->Rmask == 0x00ff0000u;
        bool rgb = f->Rmask == 0x000000ffu && f->Gmask == 0x0000ff00u && f->Bmask == 0x00ff0000u;
        if (!bgr && !rgb)
            return false;
        _t = {static_cast<uint8_t*>(s->pixels), s->w, s->h, s->pitch, bgr};
        return true;
    }

    // A picture's texels for the CPU blender (pictures held as pixels: the particles' spots, the
    // particle layer, pictures made in code), kept while it is drawn.
    const BlendSource* BlendSourceOf(const std::shared_ptr<Picture>& _p) {
        auto it = blendSources.find(_p->id());
        if (it != blendSources.end() && it->second.version == _p->version()) {
            it->second.lastUsed = frame;
            return &it->second.source;
        }
        Prepared prepared;
        prepared.version = _p->version();
        prepared.lastUsed = frame;
        _p->WithPixels([&](const std::vector<uint8_t>& _px) {
            if (_px.size() >= size_t(_p->width()) * size_t(_p->height()) * 4)
                prepared.source = BlendSource::FromRgba(_p->width(), _p->height(), _px.data());
        });
        auto& slot = blendSources[_p->id()];
        slot = std::move(prepared);
        return &slot.source;
    }

    // A run of quads. In memory the CPU blends them all in one pass, each costing its pixels; on a
    // GPU they go as one geometry call; pictures the CPU cannot read (decoded by SDL) are copied one
    // by one.
    void DrawQuads(const DrawCommand& _cmd, const CanvasPass& _c) {
        const DrawQuad* quads = _c.list.QuadsOf(_cmd);
        const std::shared_ptr<Picture>& p = _cmd.picture;
        if (p && !p->valid())
            return;
        bool cpuReadable = !p || p->source() == Picture::Source::Pixels;
        PixelTarget target;
        if (cpuReadable && CpuTarget(target)) {
            const BlendSource* src = p ? BlendSourceOf(p) : nullptr;
            if (p && src->w == 0)
                return;
            SDL_RenderFlush(sdl);  // what SDL has been asked to draw so far lies under the quads
            PixelClip clip{clipNow.x, clipNow.y, clipNow.x + clipNow.w, clipNow.y + clipNow.h};
            SDL_FRect box = ToPixels(_cmd.rect, _c, h);
            size_t pixels = 0;
            for (uint32_t i = 0; i < _cmd.quadCount; ++i)
                pixels += size_t(std::min(quads[i].rect.width * _c.scale, box.w) *
                                 std::min(quads[i].rect.height * _c.scale, box.h));
            bands.Run(clip, pixels, [&](PixelBlender& _blender, const PixelClip& _band) {
                for (uint32_t i = 0; i < _cmd.quadCount; ++i) {
                    SDL_FRect f = ToPixels(quads[i].rect, _c, h);
                    _blender.Quad(target, _band, {f.x, f.y, f.w, f.h}, src, _cmd.uv, quads[i].color);
                }
            });
            return;
        }
        if (!softwareWindow && !surface) {
            DrawGeometry(_cmd, quads, _c);
            return;
        }
        for (uint32_t i = 0; i < _cmd.quadCount; ++i) {
            if (!p) {
                SDL_FRect f = ToPixels(quads[i].rect, _c, h);
                const Color& col = quads[i].color;
                SDL_SetRenderDrawColor(sdl, Byte(col.r), Byte(col.g), Byte(col.b), Byte(col.a));
                SDL_RenderFillRectF(sdl, &f);
            } else {
                CopyPicture(p, _cmd.uv, quads[i].rect, quads[i].color, _c);
            }
        }
    }

    // The quads as triangles of one texture (or none, for plain squares) in one call.
    void DrawGeometry(const DrawCommand& _cmd, const DrawQuad* _quads, const CanvasPass& _c) {
        SDL_Texture* tex = nullptr;
        if (_cmd.picture) {
            // Decoded at the size of the largest quad, as copies of each would ask for.
            float w = 0, ht = 0;
            for (uint32_t i = 0; i < _cmd.quadCount; ++i) {
                w = std::max(w, _quads[i].rect.width * _c.scale / std::max(_cmd.uv.width, 1e-3f));
                ht = std::max(ht, _quads[i].rect.height * _c.scale / std::max(_cmd.uv.height, 1e-3f));
            }
            tex = PictureTexture(_cmd.picture, int(std::ceil(w)), int(std::ceil(ht)));
            if (!tex)
                return;
            pictures[_cmd.picture->id()].lastUsed = frame;
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        }
        vertices.clear();
        indices.clear();
        const Rect& uv = _cmd.uv;
        for (uint32_t i = 0; i < _cmd.quadCount; ++i) {
            SDL_FRect f = ToPixels(_quads[i].rect, _c, h);
            const Color& col = _quads[i].color;
            SDL_Color sc{Byte(col.r), Byte(col.g), Byte(col.b), Byte(col.a)};
            int base = int(vertices.size());
            vertices.push_back({{f.x, f.y}, sc, {uv.x, uv.y}});
            vertices.push_back({{f.x + f.w, f.y}, sc, {uv.xMax(), uv.y}});
            vertices.push_back({{f.x + f.w, f.y + f.h}, sc, {uv.xMax(), uv.yMax()}});
            vertices.push_back({{f.x, f.y + f.h}, sc, {uv.x, uv.yMax()}});
            for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
        }
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(sdl, tex, vertices.data(), int(vertices.size()), indices.data(),
                           int(indices.size()));
    }

    void SetClip(const SDL_Rect* _viewport, const std::vector<SDL_Rect>& _stack) {
        if (_stack.empty()) {
            SDL_RenderSetClipRect(sdl, _viewport);
            clipNow = _viewport ? *_viewport : FullTarget();
            return;
        }
        SDL_Rect r = _stack.back();
        if (_viewport)
            SDL_IntersectRect(&r, _viewport, &r);
        if (r.w <= 0 || r.h <= 0)
            r = {-10, -10, 1, 1};  // nothing visible: clip everything
        SDL_RenderSetClipRect(sdl, &r);
        clipNow = r;
    }

    SDL_Rect FullTarget() const {
        int w = 0, ht = 0;
        if (surface) {
            w = surface->w;
            ht = surface->h;
        } else if (SDL_GetRendererOutputSize(sdl, &w, &ht) != 0) {
            SDL_GetWindowSize(window, &w, &ht);
        }
        return {0, 0, w, ht};
    }

    void DrawCanvas(const CanvasPass& _c, const SDL_Rect* _viewport) {
        std::vector<SDL_Rect> clips;
        clipNow = _viewport ? *_viewport : FullTarget();
        for (const DrawCommand& cmd : _c.list.commands()) {
            switch (cmd.kind) {
                case DrawCommand::Kind::PushClip: {
                    SDL_FRect f = ToPixels(cmd.rect, _c, h);
                    int x0 = int(std::floor(f.x)), y0 = int(std::floor(f.y));
                    int x1 = int(std::ceil(f.x + f.w)), y1 = int(std::ceil(f.y + f.h));
                    clips.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
                    SetClip(_viewport, clips);
                    break;
                }
                case DrawCommand::Kind::PopClip:
                    if (!clips.empty())
                        clips.pop_back();
                    SetClip(_viewport, clips);
                    break;
                case DrawCommand::Kind::Solid: {
                    SDL_FRect f = ToPixels(cmd.rect, _c, h);
                    SDL_SetRenderDrawColor(sdl, Byte(cmd.color.r), Byte(cmd.color.g), Byte(cmd.color.b),
                                           Byte(cmd.color.a));
                    SDL_RenderFillRectF(sdl, &f);
                    break;
                }
                case DrawCommand::Kind::Picture:
                    CopyPicture(cmd.picture, cmd.uv, cmd.rect, cmd.color, _c);
                    break;
                case DrawCommand::Kind::Quads:
                    DrawQuads(cmd, _c);
                    break;
                case DrawCommand::Kind::TextLine: {
                    Texture* t = TextTexture(cmd, _c.scale);
                    if (!t)
                        break;
                    SDL_FRect f = ToPixels(cmd.rect, _c, h);
                    // Stretched to the laid-out box: the layout's widths are the truth (justified edges).
                    SDL_SetTextureColorMod(t->tex, Byte(cmd.color.r), Byte(cmd.color.g), Byte(cmd.color.b));
                    SDL_SetTextureAlphaMod(t->tex, Byte(cmd.color.a));
                    SDL_RenderCopyF(sdl, t->tex, nullptr, &f);
                    break;
                }
            }
        }
        SDL_RenderSetClipRect(sdl, _viewport);
    }
};

}  // namespace

std::unique_ptr<Renderer> SdlRenderer::CreateOffscreen(int _w, int _h) {
    auto r = std::make_unique<SdlRasteriser>();
    r->surface =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, _w), std::max(1, _h), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!r->surface) {
        Log::Error("Offscreen surface {} x {} cannot be made: {}", _w, _h, SDL_GetError());
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    r->sdl = SDL_CreateSoftwareRenderer(r->surface);
    if (!r->sdl) {
        Log::Error("Software renderer unavailable: {}", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<Renderer>(std::move(r), true);
}

bool ParseRendererChoice(const std::string& _text, RendererChoice& _out) {
    if (_text == "auto")
        _out = RendererChoice::Auto;
    else if (_text == "gl")
        _out = RendererChoice::Gl;
    else if (_text == "software")
        _out = RendererChoice::Software;
    else
        return false;
    return true;
}

bool IsSoftwareGl(const std::string& _glRenderer) {
    std::string r = _glRenderer;
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char _c) { return char(std::tolower(_c)); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe",
                             "gdi generic", "microsoft basic render"})
        if (r.find(name) != std::string::npos)
            return true;
    return false;
}

RendererDecision DecideRenderer(RendererChoice _requested, bool _hasGpuDevice,
                                const std::function<std::string()>& _probeGl) {
    switch (_requested) {
        case RendererChoice::Gl:
            return {false, "asked for GL"};
        case RendererChoice::Software:
            return {true, "asked for software"};
        case RendererChoice::Auto:
            break;
    }
    if (!_hasGpuDevice)
        return {true, "no GPU device"};
    std::string gl = _probeGl ? _probeGl() : std::string();
    if (gl.empty())
        return {true, "no GL context could be made"};
    if (IsSoftwareGl(gl))
        return {true, "GL is a software rasteriser (" + gl + ")"};
    return {false, "hardware GL (" + gl + ")"};
}

namespace {

// On Linux a GPU shows as a DRM node; without one, any GL is a software one, and the probe (which
// loads the GL libraries) is not worth its time. Elsewhere the probe decides.
bool HasGpuDevice() {
#ifdef __linux__
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
        std::string n = e.path().filename().string();
        if (n.rfind("card", 0) == 0 || n.rfind("renderD", 0) == 0)
            return true;
    }
    return false;
#else
    return true;
#endif
}

// GL_RENDERER of a context on a hidden window, "" when none can be made.
std::string ProbeGlRenderer() {
    SDL_Window* w = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!w)
        return {};
    std::string name;
    if (SDL_GLContext ctx = SDL_GL_CreateContext(w)) {
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned kGlRenderer = 0x1F01;
        if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* s = get(kGlRenderer))
                name = reinterpret_cast<const char*>(s);
        SDL_GL_DeleteContext(ctx);
    }
    SDL_DestroyWindow(w);
    return name;
}

}  // namespace

std::unique_ptr<Renderer> SdlRenderer::CreateWindowed(
    const std::string& _title, int _w, int _h, bool _fullscreen, RendererChoice _choice,
    const std::vector<std::shared_ptr<Picture>>& _firstPictures) {
    auto r = std::make_unique<SdlRasteriser>();
    r->loader = std::make_unique<PictureLoader>();
    // A full-screen window's size is known only once it is open: the first pictures are then
    // decoded whole.
    r->AskFirst(_firstPictures, _fullscreen ? 0 : _w, _fullscreen ? 0 : _h);
    if (!InitVideo())
        return nullptr;
    RendererDecision d = DecideRenderer(_choice, HasGpuDevice(), ProbeGlRenderer);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!d.software)
        flags |= SDL_WINDOW_OPENGL;
    if (_fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    r->window = SDL_CreateWindow(_title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 std::max(1, _w), std::max(1, _h), flags);
    if (!r->window && !d.software) {
        Log::Warning("No GL window ({}); drawing in software", SDL_GetError());
        d = {true, "no GL window"};
        r->window = SDL_CreateWindow(_title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(1, _w), std::max(1, _h), flags & ~Uint32(SDL_WINDOW_OPENGL));
    }
    if (!r->window) {
        Log::Error("Window cannot be opened: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (!d.software) {
        r->sdl = SDL_CreateRenderer(r->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!r->sdl) {
            Log::Warning("No GL renderer ({}); drawing in software", SDL_GetError());
            d = {true, "the GL renderer failed"};
        }
    }
    r->softwareWindow = d.software;
    if (d.software) {
        // The window surface straight (shared memory on X11): without this SDL would make a GL
        // texture to stand for the surface, or open a GL context to find out whether to.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r->sdl = SDL_CreateRenderer(r->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r->sdl) {
        Log::Error("No renderer for the window: {}", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r->sdl, &info);
    Log::Info("Renderer: {} ({})", info.name ? info.name : "?", d.reason);
    SDL_StartTextInput();
    return std::make_unique<Renderer>(std::move(r), false);
}

}  // namespace fb
