#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Picture.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/sdl/FontFace.h"
#include "platform/sdl/WindowEvents.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawList.h"

namespace fb {
namespace {

struct CanvasPass {
    DrawList list;
    Rect pixelRect;  // y from the bottom
    float scale = 1;
};

struct CameraPass {
    bool hasCamera = false;
    Rect pixelRect;
    bool clear = false;
    Color background;
    std::vector<CanvasPass*> canvases;
};

struct Texture {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    uint64_t version = 0;
    unsigned long lastUsed = 0;
};

uint64_t Mix(uint64_t _h, uint64_t _v) {
    _h ^= _v + 0x9e3779b97f4a7c15ull + (_h << 6) + (_h >> 2);
    return _h;
}
uint64_t Bits(float _f) {
    return std::bit_cast<uint32_t>(_f);
}
uint64_t MixRect(uint64_t _h, const Rect& _r) {
    return Mix(Mix(Mix(Mix(_h, Bits(_r.x)), Bits(_r.y)), Bits(_r.width)), Bits(_r.height));
}
uint64_t MixColor(uint64_t _h, Color _c) {
    return Mix(Mix(Mix(Mix(_h, Bits(_c.r)), Bits(_c.g)), Bits(_c.b)), Bits(_c.a));
}
Uint8 Byte(float _v) {
    return Uint8(std::lround(std::clamp(_v, 0.f, 1.f) * 255.f));
}

}  // namespace

struct Renderer::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    SDL_Surface* surface = nullptr;  // offscreen target
    int w = 0, h = 0;
    bool offscreen = false;
    bool onDemand = false;
    bool pendingRaster = false;  // on demand: the recorded frame has not been painted yet

    // The frame: kept between frames to reuse memory and for screenshots of a window.
    std::vector<std::unique_ptr<CanvasPass>> canvasPool;
    std::vector<CameraPass> passes;
    std::vector<Color> overlays;
    uint64_t lastHash = 0;
    bool hasDrawn = false;
    bool invalid = true;
    bool redrawn = false;
    unsigned long redraws = 0;
    unsigned long idleCalls = 0;
    int grace = 90;

    std::unordered_map<uint64_t, Texture> pictures;
    std::unordered_map<std::string, Texture> texts;
    std::string keyScratch;

    ~Impl() {
        for (auto& [k, t] : pictures) SDL_DestroyTexture(t.tex);
        for (auto& [k, t] : texts) SDL_DestroyTexture(t.tex);
        if (sdl)
            SDL_DestroyRenderer(sdl);
        if (surface)
            SDL_FreeSurface(surface);
        if (window)
            SDL_DestroyWindow(window);
    }

    void UpdateSize() {
        int ow = 0, oh = 0;
        if (offscreen) {
            ow = surface->w;
            oh = surface->h;
        } else if (SDL_GetRendererOutputSize(sdl, &ow, &oh) != 0) {
            SDL_GetWindowSize(window, &ow, &oh);
        }
        if (ow != w || oh != h) {
            w = ow;
            h = oh;
            invalid = true;
        }
        Device::SetScreenSize(w, h);
    }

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

    uint64_t BuildFrame(World& _world) {
        passes.clear();
        overlays.clear();
        size_t used = 0;
        auto take = [&]() -> CanvasPass* {
            if (used == canvasPool.size())
                canvasPool.push_back(std::make_unique<CanvasPass>());
            CanvasPass* c = canvasPool[used++].get();
            c->list.Clear();
            return c;
        };
        auto canvases = Canvas::InDrawOrder(_world);
        auto fill = [&](CanvasPass* _p, Canvas* _c) {
            _p->pixelRect = _c->PixelRect();
            _p->scale = _c->ScaleFactor();
            _c->Collect(_p->list);
        };
        for (Camera* cam : Camera::AllCameras(_world)) {
            CameraPass p;
            p.hasCamera = true;
            p.pixelRect = cam->PixelRect(w, h);
            p.clear = cam->clearFlags == Camera::ClearFlags::SolidColor;
            p.background = cam->backgroundColor;
            for (Canvas* c : canvases) {
                if (c->camera() != cam)
                    continue;
                CanvasPass* cp = take();
                fill(cp, c);
                p.canvases.push_back(cp);
            }
            passes.push_back(std::move(p));
        }
        CameraPass overlay;
        for (Canvas* c : canvases) {
            if (c->camera())
                continue;
            CanvasPass* cp = take();
            fill(cp, c);
            overlay.canvases.push_back(cp);
        }
        if (!overlay.canvases.empty())
            passes.push_back(std::move(overlay));
        for (ScreenOverlay* o : ScreenOverlay::AllOverlays(_world))
            if (o->color.a > 0)
                overlays.push_back(o->color);

        uint64_t hash = Mix(Mix(0x51ed27u, uint64_t(w)), uint64_t(h));
        for (auto& p : passes) {
            hash = Mix(hash, p.hasCamera ? 1 : 2);
            hash = MixRect(hash, p.pixelRect);
            hash = Mix(hash, p.clear ? 1 : 0);
            hash = MixColor(hash, p.background);
            for (CanvasPass* c : p.canvases) {
                hash = MixRect(hash, c->pixelRect);
                hash = Mix(hash, Bits(c->scale));
                hash = Mix(hash, c->list.Hash());
            }
        }
        for (Color c : overlays) hash = MixColor(hash, c);
        return hash;
    }

    SDL_Texture* PictureTexture(const std::shared_ptr<Picture>& _p) {
        if (!_p || !_p->valid())
            return nullptr;
        auto it = pictures.find(_p->id());
        if (it != pictures.end() && it->second.version == _p->version()) {
            it->second.lastUsed = redraws;
            return it->second.tex;
        }
        if (it != pictures.end() && _p->source() == Picture::Source::Pixels) {
            // A new frame of a moving picture: same texture, new pixels.
            Texture& t = it->second;
            _p->WithPixels([&](const std::vector<uint8_t>& _px) {
                SDL_UpdateTexture(t.tex, nullptr, _px.data(), t.w * 4);
            });
            t.version = _p->version();
            t.lastUsed = redraws;
            return t.tex;
        }
        SDL_Texture* tex = nullptr;
        int tw = _p->width(), th = _p->height();
        if (_p->source() == Picture::Source::Pixels) {
            tex = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, tw, th);
            if (tex)
                _p->WithPixels([&](const std::vector<uint8_t>& _px) {
                    SDL_UpdateTexture(tex, nullptr, _px.data(), tw * 4);
                });
        } else {
            SDL_Surface* s = nullptr;
            if (_p->source() == Picture::Source::File) {
                s = IMG_Load(_p->filePath().c_str());
            } else {
                SDL_RWops* rw = SDL_RWFromConstMem(_p->bytes().data(), int(_p->bytes().size()));
                s = rw ? IMG_Load_RW(rw, 1) : nullptr;
            }
            if (s) {
                tex = SDL_CreateTextureFromSurface(sdl, s);
                tw = s->w;
                th = s->h;
                SDL_FreeSurface(s);
            }
        }
        if (!tex) {
            Log::Error("Picture \"{}\" cannot be decoded: {}", _p->name(), SDL_GetError());
            _p->MarkBroken();
            return nullptr;
        }
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        Texture t{tex, tw, th, _p->version(), redraws};
        if (it != pictures.end()) {
            SDL_DestroyTexture(it->second.tex);
            it->second = t;
        } else {
            pictures.emplace(_p->id(), t);
        }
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
            it->second.lastUsed = redraws;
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
        auto [ins, ok] = texts.emplace(keyScratch, Texture{tex, buf.width, buf.height, 0, redraws});
        return &ins->second;
    }

    void SetClip(const SDL_Rect* _viewport, const std::vector<SDL_Rect>& _stack) {
        if (_stack.empty()) {
            SDL_RenderSetClipRect(sdl, _viewport);
            return;
        }
        SDL_Rect r = _stack.back();
        if (_viewport)
            SDL_IntersectRect(&r, _viewport, &r);
        if (r.w <= 0 || r.h <= 0)
            r = {-10, -10, 1, 1};  // nothing visible: clip everything
        SDL_RenderSetClipRect(sdl, &r);
    }

    void DrawCanvas(const CanvasPass& _c, const SDL_Rect* _viewport) {
        std::vector<SDL_Rect> clips;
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
                case DrawCommand::Kind::Picture: {
                    SDL_Texture* tex = PictureTexture(cmd.picture);
                    if (!tex)
                        break;
                    Texture& t = pictures[cmd.picture->id()];
                    SDL_Rect src{int(std::lround(cmd.uv.x * float(t.w))),
                                 int(std::lround(cmd.uv.y * float(t.h))),
                                 std::max(1, int(std::lround(cmd.uv.width * float(t.w)))),
                                 std::max(1, int(std::lround(cmd.uv.height * float(t.h))))};
                    SDL_FRect f = ToPixels(cmd.rect, _c, h);
                    SDL_SetTextureColorMod(tex, Byte(cmd.color.r), Byte(cmd.color.g), Byte(cmd.color.b));
                    SDL_SetTextureAlphaMod(tex, Byte(cmd.color.a));
                    SDL_RenderCopyF(sdl, tex, &src, &f);
                    break;
                }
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

    void Render() {
        SDL_SetRenderTarget(sdl, nullptr);
        SDL_RenderSetClipRect(sdl, nullptr);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (auto& p : passes) {
            SDL_Rect vp{0, 0, w, h};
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
            for (CanvasPass* c : p.canvases) DrawCanvas(*c, p.hasCamera ? &vp : nullptr);
            SDL_RenderSetClipRect(sdl, nullptr);
        }
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        for (Color c : overlays) {
            SDL_SetRenderDrawColor(sdl, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
            SDL_RenderFillRect(sdl, nullptr);
        }
    }

    void Evict() {
        // In use means drawn in one of the last `grace` frames drawn; on a still screen, only what
        // the last frame showed is kept once `grace` ticks have passed.
        auto stale = [&](const Texture& _t) {
            return redraws - _t.lastUsed > unsigned(grace) ||
                   (_t.lastUsed < redraws && idleCalls > unsigned(grace));
        };
        for (auto it = pictures.begin(); it != pictures.end();) {
            if (stale(it->second)) {
                SDL_DestroyTexture(it->second.tex);
                it = pictures.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = texts.begin(); it != texts.end();) {
            if (stale(it->second)) {
                SDL_DestroyTexture(it->second.tex);
                it = texts.erase(it);
            } else {
                ++it;
            }
        }
    }
};

Renderer::Renderer(std::unique_ptr<Impl> _impl) : impl(std::move(_impl)) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int _w, int _h) {
    auto impl = std::make_unique<Impl>();
    impl->offscreen = true;
    impl->surface =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, _w), std::max(1, _h), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!impl->surface) {
        Log::Error("Offscreen surface {} x {} cannot be made: {}", _w, _h, SDL_GetError());
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    impl->sdl = SDL_CreateSoftwareRenderer(impl->surface);
    if (!impl->sdl) {
        Log::Error("Software renderer unavailable: {}", SDL_GetError());
        return nullptr;
    }
    impl->onDemand = true;
    impl->UpdateSize();
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

std::unique_ptr<Renderer> Renderer::CreateWindowed(const std::string& _title, int _w, int _h,
                                                   bool _fullscreen) {
    if (!InitVideo())
        return nullptr;
    auto impl = std::make_unique<Impl>();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (_fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->window = SDL_CreateWindow(_title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(1, _w), std::max(1, _h), flags);
    if (!impl->window) {
        Log::Error("Window cannot be opened: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    impl->sdl = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!impl->sdl) {
        Log::Warning("No accelerated renderer ({}); drawing in software", SDL_GetError());
        impl->sdl = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!impl->sdl) {
        Log::Error("No renderer for the window: {}", SDL_GetError());
        return nullptr;
    }
    SDL_StartTextInput();
    impl->UpdateSize();
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

void Renderer::DrawFrame(World& _world) {
    Impl& m = *impl;
    m.UpdateSize();
    uint64_t hash = m.BuildFrame(_world);
    m.redrawn = m.invalid || !m.hasDrawn || hash != m.lastHash;
    if (m.redrawn) {
        ++m.redraws;
        m.idleCalls = 0;
        if (m.onDemand && m.offscreen) {
            m.pendingRaster = true;
        } else {
            m.Render();
            if (!m.offscreen)
                SDL_RenderPresent(m.sdl);
        }
        m.lastHash = hash;
        m.hasDrawn = true;
        m.invalid = false;
    } else {
        ++m.idleCalls;
    }
    m.Evict();
}

bool Renderer::SaveScreenshot(const std::string& _pngPath) {
    Impl& m = *impl;
    if (!m.hasDrawn) {
        Log::Error("Screenshot \"{}\": nothing has been drawn yet", _pngPath);
        return false;
    }
    int rc;
    if (m.offscreen) {
        if (m.pendingRaster) {
            m.Render();
            m.pendingRaster = false;
        }
        rc = IMG_SavePNG(m.surface, _pngPath.c_str());
    } else {
        // The window's back buffer is undefined after presenting: draw the last frame again and read it.
        m.Render();
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, m.w, m.h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s)
            return false;
        rc = SDL_RenderReadPixels(m.sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
        if (rc == 0)
            rc = IMG_SavePNG(s, _pngPath.c_str());
        SDL_FreeSurface(s);
    }
    if (rc != 0)
        Log::Error("Screenshot \"{}\" not written: {}", _pngPath, SDL_GetError());
    return rc == 0;
}

bool Renderer::PollWindowEvents() {
    Impl& m = *impl;
    if (m.offscreen)
        return false;
    // The game asks the device to keep the screen on while it runs (a reader may not touch it for
    // minutes while the narration plays).
    if (Device::KeepScreenAwake() == static_cast<bool>(SDL_IsScreenSaverEnabled())) {
        if (Device::KeepScreenAwake()) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
    }
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m.window, &ww, &wh);
    float sx = ww > 0 ? float(m.w) / float(ww) : 1, sy = wh > 0 ? float(m.h) / float(wh) : 1;
    WindowEventResult r = PumpWindowEvents(sx, sy);
    if (r.resized)
        m.UpdateSize();
    if (r.resized || r.exposed)
        m.invalid = true;
    return r.quit;
}

void Renderer::WaitForEvents(int _ms) {
    if (!impl->offscreen)
        WaitForWindowEvent(_ms);
}

void Renderer::Resize(int _w, int _h) {
    Impl& m = *impl;
    _w = std::max(1, _w);
    _h = std::max(1, _h);
    if (m.offscreen) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, _w, _h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
        if (!r) {
            Log::Error("Offscreen surface {} x {} cannot be made: {}", _w, _h, SDL_GetError());
            if (s)
                SDL_FreeSurface(s);
            return;
        }
        // Textures belong to their renderer.
        for (auto& [k, t] : m.pictures) SDL_DestroyTexture(t.tex);
        for (auto& [k, t] : m.texts) SDL_DestroyTexture(t.tex);
        m.pictures.clear();
        m.texts.clear();
        SDL_DestroyRenderer(m.sdl);
        SDL_FreeSurface(m.surface);
        m.surface = s;
        m.sdl = r;
    } else {
        SDL_SetWindowSize(m.window, _w, _h);
    }
    m.invalid = true;
    m.UpdateSize();
}

int Renderer::width() const {
    return impl->w;
}
int Renderer::height() const {
    return impl->h;
}
bool Renderer::isOffscreen() const {
    return impl->offscreen;
}
bool Renderer::lastFrameRedrawn() const {
    return impl->redrawn;
}
unsigned long Renderer::redrawCount() const {
    return impl->redraws;
}
void Renderer::Invalidate() {
    impl->invalid = true;
}
size_t Renderer::textureCount() const {
    return impl->pictures.size() + impl->texts.size();
}
void Renderer::SetTextureGrace(int _frames) {
    impl->grace = std::max(0, _frames);
}
void Renderer::SetDrawOnDemand(bool _onDemand) {
    impl->onDemand = _onDemand;
    impl->invalid = true;
}

}  // namespace fb
