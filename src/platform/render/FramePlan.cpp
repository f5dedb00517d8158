/*
 * Hashes a frame's size, passes, canvases and overlays by folding them in drawing order, so that
 * swapping two canvases shows in the result. Each canvas brings the hash its DrawList already
 * holds, so the commands are not walked again.
 */
#include "platform/render/FramePlan.h"

#include <bit>

namespace fb {
namespace {

uint64_t Mix(uint64_t _h, uint64_t _v) {
    _h ^= _v + 0x9e3779b97f4a7c15ull + (_h << 6) + (_h >> 2);
    return _h;
}
// Takes the float's bits, so 0 and -0 hash differently though they compare equal.
uint64_t Bits(float _f) {
    return std::bit_cast<uint32_t>(_f);
}
uint64_t MixRect(uint64_t _h, const Rect& _r) {
    return Mix(Mix(Mix(Mix(_h, Bits(_r.x)), Bits(_r.y)), Bits(_r.width)), Bits(_r.height));
}
uint64_t MixColor(uint64_t _h, Color _c) {
    return Mix(Mix(Mix(Mix(_h, Bits(_c.r)), Bits(_c.g)), Bits(_c.b)), Bits(_c.a));
}

}  // namespace

void FramePlan::Reset(int _w, int _h) {
    width = _w;
    height = _h;
    passes.clear();
    overlays.clear();
}

uint64_t FramePlan::Hash() const {
    uint64_t hash = Mix(Mix(0x51ed27u, uint64_t(width)), uint64_t(height));
    for (auto& p : passes) {
        hash = Mix(hash, p.hasCamera ? 1 : 2);
        hash = MixRect(hash, p.pixelRect);
        hash = Mix(hash, p.clear ? 1 : 0);
        hash = MixColor(hash, p.background);
        for (auto& c : p.canvases) {
            hash = MixRect(hash, c->pixelRect);
            hash = Mix(hash, Bits(c->scale));
            hash = Mix(hash, c->list.Hash());
        }
    }
    for (Color c : overlays) hash = MixColor(hash, c);
    return hash;
}

}  // namespace fb
