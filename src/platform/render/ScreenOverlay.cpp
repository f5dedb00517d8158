#include "platform/render/ScreenOverlay.h"

#include <algorithm>

#include "platform/object/World.h"
#include "platform/object/TemplateContext.h"

namespace fb {

namespace {
std::vector<ScreenOverlay*>& Enabled() {
    static std::vector<ScreenOverlay*> overlays;
    return overlays;
}
}  // namespace

void ScreenOverlay::OnEnable() {
    Enabled().push_back(this);
}
void ScreenOverlay::OnDisable() {
    std::erase(Enabled(), this);
}

std::vector<ScreenOverlay*> ScreenOverlay::AllOverlays(World& _world) {
    std::vector<ScreenOverlay*> out;
    for (ScreenOverlay* o : Enabled())
        if (&o->object().world() == &_world)
            out.push_back(o);
    std::stable_sort(out.begin(), out.end(),
                     [](ScreenOverlay* _a, ScreenOverlay* _b) { return _a->depth > _b->depth; });
    return out;
}

void ScreenOverlay::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    _ctx.Read(_p, "color", color);
    _ctx.Read(_p, "depth", depth);
}

}  // namespace fb
