/*
 * Keeps one list of enabled overlays per world and hands out sorted copies of it for drawing.
 * Enabling appends and disabling erases, so an overlay enabled again moves to the end.
 */
#include "platform/render/ScreenOverlay.h"

#include <algorithm>

#include "platform/object/TemplateContext.h"
#include "platform/object/World.h"

namespace fb {

namespace {
// The enabled overlays of a world, in the order they were enabled.
struct EnabledOverlays {
    std::vector<ScreenOverlay*> list;
};
}  // namespace

void ScreenOverlay::OnEnable() {
    object().world().Local<EnabledOverlays>().list.push_back(this);
}
void ScreenOverlay::OnDisable() {
    std::erase(object().world().Local<EnabledOverlays>().list, this);
}

std::vector<ScreenOverlay*> ScreenOverlay::AllOverlays(World& _world) {
    // Sorting a copy leaves the enable order intact for ties: depths 0, 5, 0 enabled as A, B, C
    // give B, A, C.
    std::vector<ScreenOverlay*> out = _world.Local<EnabledOverlays>().list;
    std::stable_sort(out.begin(), out.end(),
                     [](ScreenOverlay* _a, ScreenOverlay* _b) { return _a->depth > _b->depth; });
    return out;
}

void ScreenOverlay::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    _ctx.Read(_p, "color", color);
    _ctx.Read(_p, "depth", depth);
}

}  // namespace fb
