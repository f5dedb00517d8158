// Runs of quads (particles) as the rasteriser paints them: in one pass on the CPU for software
// targets, where SDL would copy each quad. What batching could break is checked against SDL's own
// painting of the same quads one by one: the order of overlapping quads and of the commands around a
// run, the blend, each quad's tint and alpha, the picture's part, and clipping at the screen's edges
// and at a clip rectangle.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>

#include "platform/render/DrawList.h"
#include "platform/render/Picture.h"
#include "platform/render/PixelBlend.h"
#include "platform/sdl/SdlRenderer.h"

namespace fb::test {
namespace {

// A white square whose alpha falls from the centre (the particles' spot, as ParticlePictures makes it).
std::shared_ptr<Picture> Spot() {
    constexpr int n = 64;
    std::vector<uint8_t> px(size_t(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (x + 0.5f) / 32 - 1, dy = (y + 0.5f) / 32 - 1;
            float f = std::max(0.f, 1 - dx * dx - dy * dy);
            uint8_t* p = &px[(size_t(y) * n + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::lround(255 * f * f));
        }
    return Picture::FromPixels(n, n, std::move(px), "test/spot");
}

// Colour changing across, alpha down (the particle layer's kind of picture, drawn much larger).
std::shared_ptr<Picture> Gradient() {
    constexpr int w = 8, h = 6;
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            p[0] = uint8_t(x * 255 / (w - 1));
            p[1] = 120;
            p[2] = uint8_t(255 - x * 255 / (w - 1));
            p[3] = 160;
        }
    return Picture::FromPixels(w, h, std::move(px), "test/gradient");
}

struct Png {
    SDL_Surface* s = nullptr;
    explicit Png(const std::string& _path) {
        if (SDL_Surface* raw = IMG_Load(_path.c_str())) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Png() {
        if (s)
            SDL_FreeSurface(s);
    }
    const uint8_t* At(int _x, int _y) const {
        return static_cast<const uint8_t*>(s->pixels) + _y * s->pitch + _x * 4;
    }
};

constexpr int kW = 320, kH = 180;

// One frame of a single full-target canvas (scale 1, canvas units are pixels, y up) filled by _fill,
// painted by _r and read back.
std::string Paint(Renderer& _r, const std::function<void(DrawList&)>& _fill, const std::string& _name) {
    FramePlan& plan = _r.BeginFrame();
    auto c = std::make_shared<CanvasPass>();
    c->pixelRect = {0, 0, float(_r.width()), float(_r.height())};
    c->scale = 1;
    _fill(c->list);
    CameraPass pass;
    pass.canvases.push_back(c);
    plan.passes.push_back(pass);
    _r.Invalidate();
    _r.DrawFrame();
    std::string path =
        (std::filesystem::temp_directory_path() / ("fatebook_quads_" + _name + ".png")).string();
    EXPECT_TRUE(_r.SaveScreenshot(path));
    return path;
}

// The largest difference of any channel between two screenshots, and where.
struct Difference {
    int most = 0, x = -1, y = -1;
};
Difference Compare(const Png& _a, const Png& _b) {
    Difference d;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            for (int k = 0; k < 3; ++k) {
                int v = std::abs(_a.At(x, y)[k] - _b.At(x, y)[k]);
                if (v > d.most)
                    d = {v, x, y};
            }
    return d;
}

struct Quad {
    Rect rect;  // canvas units = pixels, y up; whole pixels, as SDL's copies place them
    Color color;
};

struct RunCase {
    const char* name;
    std::shared_ptr<Picture> picture;  // null: plain squares
    Rect uv;
    std::vector<Quad> quads;
    Rect clip;  // none when empty
};

std::vector<RunCase> RunCases() {
    auto spot = Spot(), gradient = Gradient();
    Rect all{0, 0, 1, 1};
    return {
        {"overlapping spots, each its own tint and alpha",
         spot,
         all,
         {{{40, 40, 60, 60}, {1, 0, 0, 1}},
          {{70, 50, 60, 60}, {0, 1, 0, 0.7f}},
          {{55, 80, 48, 48}, {0.2f, 0.4f, 1, 0.5f}},
          {{150, 60, 12, 12}, {1, 1, 1, 1}},
          {{160, 64, 6, 6}, {1, 0.5f, 0, 0.3f}},
          {{200, 20, 3, 34}, {0.8f, 0.9f, 1, 0.9f}}},
         {}},
        {"plain squares",
         nullptr,
         all,
         {{{20, 20, 80, 50}, {1, 1, 0, 0.5f}},
          {{60, 40, 80, 50}, {0, 0, 1, 0.25f}},
          {{150, 90, 30, 30}, {1, 1, 1, 1}}},
         {}},
        {"a colour picture drawn larger, as the particle layer",
         gradient,
         all,
         {{{0, 0, 320, 180}, {1, 1, 1, 1}}, {{100, 40, 64, 48}, {1, 0.5f, 0.5f, 0.6f}}},
         {}},
        {"a part of the picture", spot, {0.5f, 0, 0.5f, 1}, {{{100, 50, 40, 80}, {1, 0.6f, 0.2f, 1}}}, {}},
        {"over every edge of the screen",
         spot,
         all,
         {{{-30, 60, 60, 60}, {1, 0, 0, 1}},
          {{290, 60, 60, 60}, {0, 1, 0, 1}},
          {{130, -30, 60, 60}, {0, 0, 1, 1}},
          {{130, 150, 60, 60}, {1, 1, 0, 1}},
          {{-20, -20, 50, 50}, {1, 0, 1, 1}},
          {{400, 60, 30, 30}, {1, 1, 1, 1}}},
         {}},
        {"inside a clip",
         spot,
         all,
         {{{60, 40, 80, 80}, {1, 1, 1, 1}}, {{120, 70, 80, 80}, {0, 1, 1, 0.8f}}},
         {90, 60, 100, 50}},
    };
}

// The same quads as a run and as one command each: a solid behind, the quads, a solid in front
// over part of them.
void Scene(DrawList& _l, const RunCase& _c, bool _asRun) {
    _l.AddSolid({0, 0, float(kW), float(kH)}, {0.3f, 0.2f, 0.1f, 1});
    _l.AddSolid({0, 0, 50, 180}, {0.1f, 0.5f, 0.9f, 1});
    if (_c.clip.width > 0)
        _l.PushClip(_c.clip);
    for (const Quad& q : _c.quads) {
        if (_asRun)
            _l.AddQuad(q.rect, q.color, _c.picture, _c.uv);
        else if (_c.picture)
            _l.AddPicture(q.rect, q.color, _c.picture, _c.uv);
        else
            _l.AddSolid(q.rect, q.color);
    }
    if (_c.clip.width > 0)
        _l.PopClip();
    _l.AddSolid({250, 0, 70, 90}, {0.9f, 0.9f, 0.9f, 0.75f});
}

TEST(QuadRun, PaintsWhatItsQuadsPaintOneByOne) {
    auto offscreen = SdlRenderer::CreateOffscreen(kW, kH);
    ASSERT_NE(offscreen, nullptr);
    // A software window (the dummy driver's) paints the run into the window's own surface.
    auto window = SdlRenderer::CreateWindowed("fatebook quads", kW, kH, false, RendererChoice::Software);
    for (const RunCase& c : RunCases()) {
        SCOPED_TRACE(c.name);
        Png one(Paint(
            *offscreen, [&](DrawList& _l) { Scene(_l, c, false); }, "one"));
        Png run(Paint(
            *offscreen, [&](DrawList& _l) { Scene(_l, c, true); }, "run"));
        ASSERT_TRUE(one.s && run.s);
        // Filtering and rounding differ by a few steps where quads pile up; a lost quad, a wrong
        // order, tint or clip shows as tens of steps.
        Difference d = Compare(one, run);
        EXPECT_LE(d.most, 6) << "at " << d.x << ", " << d.y;
        if (window && window->width() == kW && window->height() == kH) {
            Png win(Paint(
                *window, [&](DrawList& _l) { Scene(_l, c, true); }, "window"));
            ASSERT_TRUE(win.s);
            Difference w = Compare(run, win);
            EXPECT_LE(w.most, 1) << "window at " << w.x << ", " << w.y;
        }
    }
}

// Runs form from what comes last in the list: quads of the same picture and part join it; another
// picture, another part or any command between starts a new run, so that the order stays.
TEST(QuadRun, JoinsOnlyTheRunAtTheEndOfTheList) {
    auto spot = Spot(), other = Gradient();
    Rect all{0, 0, 1, 1};
    DrawList l;
    l.AddQuad({0, 0, 4, 4}, Color::White(), spot, all);
    l.AddQuad({10, 10, 4, 4}, Color::White(), spot, all);
    l.AddQuad({20, 0, 4, 4}, Color::White(), other, all);
    l.AddQuad({30, 0, 4, 4}, Color::White(), other, {0, 0, 0.5f, 1});
    l.AddSolid({0, 0, 1, 1}, Color::Black());
    l.AddQuad({40, 0, 4, 4}, Color::White(), other, {0, 0, 0.5f, 1});
    l.AddQuad({50, 0, 4, 4}, {1, 0, 0, 1}, nullptr, all);
    ASSERT_EQ(l.size(), 6u);
    std::vector<uint32_t> counts;
    for (const DrawCommand& c : l.commands())
        counts.push_back(c.kind == DrawCommand::Kind::Quads ? c.quadCount : 0);
    EXPECT_EQ(counts, (std::vector<uint32_t>{2, 1, 1, 0, 1, 1}));
    // The run's box holds all its quads; its quads keep their order.
    const DrawCommand& first = l.commands()[0];
    EXPECT_EQ(first.rect, (Rect{0, 0, 14, 14}));
    EXPECT_EQ(l.QuadsOf(first)[1].rect, (Rect{10, 10, 4, 4}));
    EXPECT_EQ(l.QuadsOf(l.commands()[5])[0].color, (Color{1, 0, 0, 1}));

    // Any quad's place or colour is part of the frame's hash.
    auto hashWith = [&](Rect _r, Color _c) {
        DrawList h;
        h.AddQuad({0, 0, 4, 4}, Color::White(), spot, all);
        h.AddQuad(_r, _c, spot, all);
        return h.Hash();
    };
    uint64_t base = hashWith({10, 10, 4, 4}, Color::White());
    EXPECT_EQ(hashWith({10, 10, 4, 4}, Color::White()), base);
    EXPECT_NE(hashWith({10, 11, 4, 4}, Color::White()), base);
    EXPECT_NE(hashWith({10, 10, 4, 4}, {1, 1, 1, 0.5f}), base);
}

// The CPU blender on its own, against the blend written out plainly, for both kernels (the vector
// one this machine runs and the portable one other processors run): sub-pixel places, quads partly
// or wholly outside the target or the clip, a target of the other channel order. Pixels outside the
// clip, and memory around the target, are never written.
struct Target {
    static constexpr int w = 40, h = 30, pitch = (w + 3) * 4, guard = 2;  // rows padded; guard rows
    std::vector<uint8_t> bytes = std::vector<uint8_t>(size_t(pitch) * (h + 2 * guard));
    Target() {
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 37 % 251);
    }
    uint8_t* Pixel(int _x, int _y) { return &bytes[size_t(_y + guard) * pitch + size_t(_x) * 4]; }
    PixelTarget View(bool _bgr) { return {Pixel(0, 0), w, h, pitch, _bgr}; }
};

// The expected target after blending, pixel by pixel: premultiplied bilinear taps of the source at
// the pixel's middle, the tint, then d = s + d x (1 - a).
void Expected(Target& _t, const PixelClip& _clip, const Rect& _dst, const BlendSource* _src, const Rect& _uv,
              Color _c, bool _bgr) {
    _c = {std::clamp(_c.r, 0.f, 1.f), std::clamp(_c.g, 0.f, 1.f), std::clamp(_c.b, 0.f, 1.f),
          std::clamp(_c.a, 0.f, 1.f)};
    // Taps past the part's edge read its edge, as a copy of just that part would.
    auto tex = [&](int _x, int _y, int _k) {
        _x = std::clamp(_x, int(std::floor(_uv.x * _src->w)), int(std::ceil(_uv.xMax() * _src->w)) - 1);
        _y = std::clamp(_y, int(std::floor(_uv.y * _src->h)), int(std::ceil(_uv.yMax() * _src->h)) - 1);
        size_t i = size_t(_y) * _src->w + _x;
        return _src->white ? _src->texels[i] : _src->texels[i * 4 + _k];  // white: (a, a, a, a)
    };
    for (int y = std::max(0, _clip.y0); y < std::min(Target::h, _clip.y1); ++y)
        for (int x = std::max(0, _clip.x0); x < std::min(Target::w, _clip.x1); ++x) {
            float cx = x + 0.5f, cy = y + 0.5f;
            if (cx < _dst.x || cx >= _dst.xMax() || cy < _dst.y || cy >= _dst.yMax())
                continue;
            float s[4] = {1, 1, 1, 1};
            if (_src) {
                float u = (_uv.x + (cx - _dst.x) / _dst.width * _uv.width) * _src->w - 0.5f;
                float v = (_uv.y + (cy - _dst.y) / _dst.height * _uv.height) * _src->h - 0.5f;
                int u0 = int(std::floor(u)), v0 = int(std::floor(v));
                float fu = u - u0, fv = v - v0;
                for (int k = 0; k < 4; ++k)
                    s[k] = (tex(u0, v0, k) * (1 - fu) + tex(u0 + 1, v0, k) * fu) * (1 - fv) +
                           (tex(u0, v0 + 1, k) * (1 - fu) + tex(u0 + 1, v0 + 1, k) * fu) * fv;
            }
            float rgba[4] = {s[0] * _c.r * _c.a, s[1] * _c.g * _c.a, s[2] * _c.b * _c.a, s[3] * _c.a};
            uint8_t* d = _t.Pixel(x, y);
            int order[4] = {_bgr ? 2 : 0, 1, _bgr ? 0 : 2, 3};
            for (int k = 0; k < 4; ++k) {
                float out = rgba[k] * 255 + d[order[k]] * (1 - rgba[3]);
                d[order[k]] = uint8_t(std::clamp(std::lround(out), 0l, 255l));
            }
        }
}

TEST(PixelBlender, BlendsAsTheFormulaSaysAndOnlyInsideTheClip) {
    auto rgba = [](int _w, int _h, bool _white) {
        std::vector<uint8_t> px(size_t(_w) * _h * 4);
        for (size_t i = 0; i < px.size() / 4; ++i) {
            px[i * 4 + 0] = _white ? 255 : uint8_t(i * 53 % 256);
            px[i * 4 + 1] = _white ? 255 : uint8_t(i * 97 % 256);
            px[i * 4 + 2] = _white ? 255 : uint8_t(i * 31 % 256);
            px[i * 4 + 3] = uint8_t(i * 71 % 256);
        }
        return BlendSource::FromRgba(_w, _h, px.data());
    };
    BlendSource white = rgba(16, 16, true), colour = rgba(5, 4, false);
    ASSERT_TRUE(white.white);
    ASSERT_FALSE(colour.white);
    PixelClip whole{0, 0, Target::w, Target::h};
    struct Case {
        const char* name;
        Rect dst;
        const BlendSource* src;
        Rect uv;
        Color tint;
        PixelClip clip;
        bool bgr;
    };
    const Rect all{0, 0, 1, 1};
    const Case cases[] = {
        {"plain square, half alpha", {3, 4, 10, 7}, nullptr, all, {1, 0.5f, 0.25f, 0.5f}, whole, true},
        {"white picture drawn smaller, tinted",
         {5.3f, 2.7f, 9.4f, 11.2f},
         &white,
         all,
         {0.2f, 1, 0.6f, 0.8f},
         whole,
         true},
        {"narrow streak piece", {20.6f, 1.2f, 2.6f, 25}, &white, all, {1, 1, 1, 1}, whole, true},
        {"colour picture drawn larger", {0, 0, 40, 30}, &colour, all, {1, 1, 1, 1}, whole, true},
        {"colour picture, a part, tinted",
         {8, 5, 23, 17},
         &colour,
         {0.2f, 0.25f, 0.6f, 0.5f},
         {0.5f, 1, 1, 0.7f},
         whole,
         true},
        {"over the left and top edges", {-6.5f, -4.5f, 14, 12}, &white, all, {1, 1, 1, 1}, whole, true},
        {"over the right and bottom edges", {33.5f, 25.5f, 14, 12}, &colour, all, {1, 1, 1, 1}, whole, true},
        {"wholly outside", {45, 5, 10, 10}, &white, all, {1, 1, 1, 1}, whole, true},
        {"clipped to a rectangle", {2, 2, 36, 26}, &colour, all, {1, 1, 1, 1}, {10, 8, 25, 20}, true},
        {"clip larger than the target",
         {-5, -5, 50, 40},
         nullptr,
         all,
         {0, 1, 0, 0.3f},
         {-10, -10, 60, 50},
         true},
        {"red first in memory", {4.5f, 3.5f, 20, 15}, &colour, all, {1, 0.8f, 0.6f, 1}, whole, false},
        {"white picture, red first", {4.5f, 3.5f, 7, 9}, &white, all, {1, 0.2f, 0.1f, 1}, whole, false},
        {"transparent tint", {0, 0, 40, 30}, &white, all, {1, 1, 1, 0}, whole, true},
        {"tint beyond 1 is 1", {1, 1, 8, 8}, nullptr, all, {3, -1, 0.5f, 2}, whole, true},
    };
    for (auto kernel : {PixelBlender::Kernel::Best, PixelBlender::Kernel::Portable})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) +
                         (kernel == PixelBlender::Kernel::Best ? " (best)" : " (portable)"));
            Target got, want;
            PixelBlender blender(kernel);
            blender.Quad(got.View(c.bgr), c.clip, c.dst, c.src, c.uv, c.tint);
            Expected(want, c.clip, c.dst, c.src, c.uv, c.tint, c.bgr);
            int most = 0, at = -1;
            for (size_t i = 0; i < got.bytes.size(); ++i) {
                int d = std::abs(got.bytes[i] - want.bytes[i]);
                if (d > most) {
                    most = d;
                    at = int(i);
                }
            }
            // A step or two of rounding between the integer kernel and the plain floats.
            EXPECT_LE(most, 2) << "byte " << at;
            // Outside the clip and the target, nothing changed at all.
            Target untouched;
            for (int y = -Target::guard; y < Target::h + Target::guard; ++y)
                for (int x = 0; x < Target::pitch / 4; ++x) {
                    bool inside = y >= std::max(0, c.clip.y0) && y < std::min(Target::h, c.clip.y1) &&
                                  x >= std::max(0, c.clip.x0) && x < std::min(Target::w, c.clip.x1);
                    if (!inside) {
                        ASSERT_EQ(std::memcmp(got.Pixel(x, y), untouched.Pixel(x, y), 4), 0)
                            << "pixel " << x << ", " << y << " outside the clip was written";
                    }
                }
        }
}

// Split over threads in bands of rows, a run paints exactly what one thread paints: quads across
// the bands' edges, overlapping quads of other tints, a picture drawn larger, all in order.
TEST(BandBlender, BandsPaintWhatOneThreadPaints) {
    std::vector<uint8_t> px(16 * 16 * 4);
    for (size_t i = 0; i < px.size() / 4; ++i) {
        px[i * 4] = uint8_t(i * 13);
        px[i * 4 + 1] = uint8_t(255 - i);
        px[i * 4 + 2] = uint8_t(i * 7);
        px[i * 4 + 3] = uint8_t(40 + i % 200);
    }
    BlendSource colour = BlendSource::FromRgba(16, 16, px.data());
    struct Q {
        Rect dst;
        Color tint;
    };
    const std::vector<Q> quads = {{{0, 0, 200, 150}, {1, 1, 1, 1}},
                                  {{10.5f, 20.25f, 120, 90}, {1, 0, 0, 0.5f}},
                                  {{60, 30, 100, 100}, {0, 1, 1, 0.8f}},
                                  {{150, 70, 80, 12}, {1, 1, 0, 1}}};
    constexpr int w = 200, h = 150;
    auto paint = [&](std::vector<uint8_t>& _target, BandBlender* _bands) {
        _target.assign(size_t(w) * h * 4, 90);
        PixelTarget t{_target.data(), w, h, w * 4, true};
        PixelClip clip{0, 5, w, h - 3};
        auto blend = [&](PixelBlender& _b, const PixelClip& _c) {
            for (const Q& q : quads) _b.Quad(t, _c, q.dst, &colour, {0, 0, 1, 1}, q.tint);
        };
        if (_bands) {
            _bands->Run(clip, size_t(1) << 30, blend);
        } else {
            PixelBlender one;
            blend(one, clip);
        }
    };
    std::vector<uint8_t> single, split;
    paint(single, nullptr);
    BandBlender bands(4);
    ASSERT_EQ(bands.bands(), 4);
    for (int round = 0; round < 3; ++round) {  // the kept rows of the bands serve the next frames too
        paint(split, &bands);
        ASSERT_EQ(split, single) << "round " << round;
    }
}

}  // namespace
}  // namespace fb::test
