/*
 * Turns a camera's fractional viewport into pixels and keeps, for each world, a list of the
 * cameras enabled in it. Enabling and disabling edit that list, and AllCameras copies and sorts it
 * by depth for Main to search. The list holds plain pointers, so OnDisable has to run before a
 * camera is destroyed.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/device/Device.h"
#include "platform/object/TemplateContext.h"
#include "platform/object/World.h"

namespace fb {

Rect Camera::PixelRect() const {
    return PixelRect(Device::ScreenWidth(), Device::ScreenHeight());
}

Rect Camera::PixelRect(int _w, int _h) const {
    float x0 = std::clamp(viewport.x, 0.f, 1.f), y0 = std::clamp(viewport.y, 0.f, 1.f);
    float x1 = std::clamp(viewport.xMax(), 0.f, 1.f), y1 = std::clamp(viewport.yMax(), 0.f, 1.f);
    return {x0 * float(_w), y0 * float(_h), std::max(0.f, x1 - x0) * float(_w),
            std::max(0.f, y1 - y0) * float(_h)};
}

float Camera::UnitsPerPixel() const {
    // A viewport of no height gives 0 instead of a division by zero; size 5 over 1000 pixels gives
    // 0.01.
    float h = PixelRect().height;
    return h > 0 ? orthographicSize * 2 / h : 0;
}

namespace {
// The enabled cameras of a world, in the order they were enabled.
struct EnabledCameras {
    std::vector<Camera*> list;
};
}  // namespace

void Camera::OnEnable() {
    object().world().Local<EnabledCameras>().list.push_back(this);
}
void Camera::OnDisable() {
    std::erase(object().world().Local<EnabledCameras>().list, this);
}

std::vector<Camera*> Camera::AllCameras(World& _world) {
    // Sorts a copy, so the stored list stays in enabling order, which the stable sort relies on to
    // settle equal depths.
    std::vector<Camera*> out = _world.Local<EnabledCameras>().list;
    std::stable_sort(out.begin(), out.end(), [](Camera* _a, Camera* _b) { return _a->depth < _b->depth; });
    return out;
}

Camera* Camera::Main(World& _world) {
    for (Camera* c : AllCameras(_world))
        if (c->isMain)
            return c;
    return nullptr;
}

Camera* Camera::Main() {
    return World::HasCurrent() ? Main(World::Current()) : nullptr;
}

void Camera::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    _ctx.Read(_p, "viewport", viewport);
    _ctx.Read(_p, "orthographicSize", orthographicSize);
    _ctx.Read(_p, "depth", depth);
    _ctx.Read(_p, "backgroundColor", backgroundColor);
    _ctx.ReadEnum(_p, "clearFlags", clearFlags,
                  {{"SolidColor", ClearFlags::SolidColor},
                   {"Nothing", ClearFlags::Nothing},
                   {"DepthOnly", ClearFlags::Nothing}});
    _ctx.Read(_p, "isMain", isMain);
}

}  // namespace fb
