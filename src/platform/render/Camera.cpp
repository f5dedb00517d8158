#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/device/Device.h"
#include "platform/object/World.h"
#include "platform/object/TemplateContext.h"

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
    float h = PixelRect().height;
    return h > 0 ? orthographicSize * 2 / h : 0;
}

namespace {
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable() {
    Enabled().push_back(this);
}
void Camera::OnDisable() {
    std::erase(Enabled(), this);
}

std::vector<Camera*> Camera::AllCameras(World& _world) {
    std::vector<Camera*> out;
    for (Camera* c : Enabled())
        if (&c->object().world() == &_world)
            out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Camera* _a, Camera* _b) { return _a->depth < _b->depth; });
    return out;
}

Camera* Camera::Main() {
    if (!World::HasCurrent())
        return nullptr;
    for (Camera* c : AllCameras(World::Current()))
        if (c->isMain)
            return c;
    return nullptr;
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
