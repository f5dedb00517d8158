/*
 * Sorts the world's root canvases into passes by camera, reading the draw-ordered list once and
 * filtering it for each pass, so canvases keep their relative order within a pass.
 */
#include "platform/ui/FramePlanner.h"

#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/FramePlan.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/ui/Canvas.h"

namespace fb {

void PlanFrame(World& _world, FramePlan& _plan) {
    auto canvases = Canvas::InDrawOrder(_world);
    auto fill = [](Canvas* _c) { return _c->Pass(); };
    for (Camera* cam : Camera::AllCameras(_world)) {
        CameraPass p;
        p.hasCamera = true;
        p.pixelRect = cam->PixelRect(_plan.width, _plan.height);
        p.clear = cam->clearFlags == Camera::ClearFlags::SolidColor;
        p.background = cam->backgroundColor;
        for (Canvas* c : canvases)
            if (c->camera() == cam)
                p.canvases.push_back(fill(c));
        // Added even when no canvas uses this camera, so that its clear settings still reach the
        // plan. The pass without a camera is added only when it holds a canvas.
        _plan.passes.push_back(std::move(p));
    }
    CameraPass overlay;
    for (Canvas* c : canvases)
        if (!c->camera())
            overlay.canvases.push_back(fill(c));
    if (!overlay.canvases.empty())
        _plan.passes.push_back(std::move(overlay));
    for (ScreenOverlay* o : ScreenOverlay::AllOverlays(_world))
        if (o->color.a > 0)
            _plan.overlays.push_back(o->color);
}

void DrawWorld(Renderer& _renderer, World& _world) {
    // BeginFrame hands out the plan to fill, so planning has to finish before DrawFrame.
    PlanFrame(_world, _renderer.BeginFrame());
    _renderer.DrawFrame();
}

}  // namespace fb
