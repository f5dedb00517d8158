/*
 * Blends soft spots on the CPU into small float buffers and turns each buffer into a picture. For
 * picks the layer for the next effect and decides whether it is due; Begin sizes and clears it and
 * says whether to go on; Splat blends in the spots; Finish converts the result, and the calls must
 * come in that order. The cost Finish records goes back through the world's shared ParticleLayers,
 * where a higher total delays the next paint.
 */
#include "platform/particles/ParticleLayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/object/World.h"
#include "platform/render/DrawList.h"
#include "platform/render/Picture.h"

namespace fb {

// Per world: the layers of each canvas, in the order the canvas uses them within a frame.
struct ParticleLayers {
    struct Uses {
        std::vector<std::unique_ptr<ParticleLayer>> layers;
        unsigned long frame = 0;
        const DrawList* list = nullptr;
        size_t listSize = 0;
        unsigned long pass = 0;
        size_t next = 0;
    };
    std::map<const void*, Uses> canvases;

    // Seconds between paints that keep what every layer cost at its last paint within the budget.
    double Interval() const {
        // A total of 450000 layer pixels gives 0.075 s. Up to 300000 the result stays at 0.05 s,
        // and from 600000 on it is held at 0.1 s, even if that exceeds the budget.
        double cost = 0;
        for (auto& [k, u] : canvases)
            for (auto& l : u.layers) cost += l->lastCost;
        return std::clamp(cost / ParticleLayer::kFillBudget, ParticleLayer::kFastest,
                          ParticleLayer::kSlowest);
    }
};

namespace {

// The haze bell over the squared distance from the centre in radii, as the haze spot picture has it.
const std::array<float, 257>& Bell() {
    // Indexed by squared distance, which spares Splat a square root. Taking off the rim's value
    // and rescaling makes the bell run from 1 to 0, so a spot ends without a step. Half a radius
    // out is 0.25 squared, entry 64, about 0.32.
    static const std::array<float, 257> table = [] {
        std::array<float, 257> t{};
        const float edge = std::exp(-4.5f);
        for (size_t i = 0; i < t.size(); ++i) {
            float d2 = float(i) / 256.f;
            t[i] = std::max(0.f, (std::exp(-4.5f * d2) - edge) / (1 - edge));
        }
        t[256] = 0;
        return t;
    }();
    return table;
}

}  // namespace

ParticleLayer& ParticleLayer::For(World& _world, const void* _canvasKey, const DrawList& _list) {
    auto& all = _world.Local<ParticleLayers>();
    auto& uses = all.canvases[_canvasKey];
    unsigned long f = _world.frameCount();
    // A new pass over the canvas: a new frame, or the same frame collected again (a screenshot).
    if (uses.frame != f || uses.list != &_list || _list.size() < uses.listSize) {
        uses.frame = f;
        uses.list = &_list;
        uses.next = 0;
        ++uses.pass;
    }
    const auto& cmds = _list.commands();
    const Picture* last =
        !cmds.empty() && cmds.back().kind == DrawCommand::Kind::Quads ? cmds.back().picture.get() : nullptr;
    // Sharing is right only while nothing lies on top of the layer's picture; otherwise the new
    // effect would appear beneath it.
    if (uses.next > 0 && last && uses.layers[uses.next - 1]->pic.get() == last) {
        uses.listSize = _list.size();
        return *uses.layers[uses.next - 1];
    }
    uses.listSize = _list.size() + 1;  // with the layer's picture, which the effect adds next
    if (uses.next == uses.layers.size())
        uses.layers.push_back(std::make_unique<ParticleLayer>());
    ParticleLayer& l = *uses.layers[uses.next++];
    if (l.pass != uses.pass) {
        l.pass = uses.pass;
        // Decided once per frame, so a second pass over the same frame paints or skips as the
        // first did. The tolerance keeps rounding from delaying a paint that is due exactly now.
        if (l.frame != f) {
            l.frame = f;
            double now = _world.time();
            l.paintsThisFrame = !l.pic || now - l.lastPaint >= all.Interval() - 1e-9;
            if (l.paintsThisFrame)
                l.lastPaint = now;
        }
        l.painting = l.paintsThisFrame;
        l.splatted = 0;
        l.cleared = false;
    }
    return l;
}

bool ParticleLayer::Begin(Vec2 _canvasSize) {
    int nw = std::max(1, int(std::ceil(_canvasSize.x / kUnitsPerPixel)));
    int nh = std::max(1, int(std::ceil(_canvasSize.y / kUnitsPerPixel)));
    // A 1920 x 1080 canvas gives 240 x 135 pixels. A new picture is blank, so it is painted at
    // once, whatever the interval says.
    if (nw != w || nh != h || !pic) {
        w = nw;
        h = nh;
        size = _canvasSize;
        pic = Picture::FromPixels(w, h, std::vector<uint8_t>(size_t(w) * h * 4, 0), "particles/layer");
        painting = true;
    }
    size = _canvasSize;
    if (painting && !cleared) {
        accum.assign(size_t(w) * h * 4, 0.f);  // once per paint, however many effects join
        cleared = true;
    }
    return painting;
}

void ParticleLayer::Splat(Vec2 _centre, float _w, float _h, Color _c) {
    // A zero size would divide by zero in the inverse radii below.
    if (_w <= 0 || _h <= 0 || _c.a <= 0)
        return;
    const auto& bell = Bell();
    // Layer pixel (x, row) has its middle at canvas (x + 0.5, h - row - 0.5) * unitsPerPixel.
    float cx = _centre.x / kUnitsPerPixel, cy = float(h) - _centre.y / kUnitsPerPixel;
    float rx = _w / 2 / kUnitsPerPixel, ry = _h / 2 / kUnitsPerPixel;
    // On a layer 135 high, a spot 160 wide at (80, 80) has its middle at column 10, row 125 and
    // covers columns 0 to 19. Clipping keeps the writes inside accum.
    int x0 = std::max(0, int(std::floor(cx - rx))), x1 = std::min(w, int(std::ceil(cx + rx)));
    int y0 = std::max(0, int(std::floor(cy - ry))), y1 = std::min(h, int(std::ceil(cy + ry)));
    float ix = 1 / rx, iy = 1 / ry;
#if defined(__SSE2__)
    const __m128 colour = _mm_setr_ps(_c.r, _c.g, _c.b, 1), one = _mm_set1_ps(1);
#endif
    for (int y = y0; y < y1; ++y) {
        float dy = (float(y) + 0.5f - cy) * iy;
        float dy2 = dy * dy;
        if (dy2 >= 1)
            continue;
        float* row = &accum[(size_t(y) * w) * 4];
        float dx = (float(x0) + 0.5f - cx) * ix;
        for (int x = x0; x < x1; ++x, dx += ix) {
            float d2 = dx * dx + dy2;
            if (d2 >= 1)
                continue;
            // d2 is below 1 here, so the index is at most 255. The blend keeps 1 - a of what is
            // there and adds the colour times a, so later spots lie over earlier ones.
            float a = _c.a * bell[size_t(d2 * 256.f)];
            float* p = row + size_t(x) * 4;
#if defined(__SSE2__)
            __m128 av = _mm_set1_ps(a);
            _mm_storeu_ps(
                p, _mm_add_ps(_mm_mul_ps(colour, av), _mm_mul_ps(_mm_loadu_ps(p), _mm_sub_ps(one, av))));
#else
            float k = 1 - a;
            p[0] = _c.r * a + p[0] * k;
            p[1] = _c.g * a + p[1] * k;
            p[2] = _c.b * a + p[2] * k;
            p[3] = a + p[3] * k;
#endif
        }
    }
    splatted += double(x1 - x0) * double(std::max(0, y1 - y0));
}

void ParticleLayer::Finish() {
    if (!pic || !painting)
        return;
    lastCost = splatted;
    std::vector<uint8_t> out(size_t(w) * h * 4);
    for (size_t i = 0; i < size_t(w) * h; ++i) {
        const float* p = &accum[i * 4];
        uint8_t* o = &out[i * 4];
        if (p[3] <= 0) {
            o[0] = o[1] = o[2] = o[3] = 0;
            continue;
        }
        // Straight colour for the renderer's ordinary blending.
        float inv = 1 / p[3];
        // White at alpha 0.5 is held as 0.5 in all four channels; dividing by alpha restores 1,
        // stored as 255, with 128 for alpha.
        o[0] = uint8_t(std::clamp(p[0] * inv, 0.f, 1.f) * 255 + 0.5f);
        o[1] = uint8_t(std::clamp(p[1] * inv, 0.f, 1.f) * 255 + 0.5f);
        o[2] = uint8_t(std::clamp(p[2] * inv, 0.f, 1.f) * 255 + 0.5f);
        o[3] = uint8_t(std::clamp(p[3], 0.f, 1.f) * 255 + 0.5f);
    }
    pic->UpdatePixels(std::move(out));
}

}  // namespace fb
