#pragma once
// A root canvas: the surface a tree of widgets is laid out on and drawn to. It covers its camera's
// viewport (or the whole screen without a camera); with a CanvasScaler on the same object its size
// is in reference units (1920 x 1080 for the game), else in pixels. It sets its object's root
// rectangle to that size, so the layout below it is in canvas units, y up, origin bottom-left.
// Canvases draw in order of their camera's depth, then of sortingOrder, then of the tree; screen
// overlay canvases (no camera) after every camera. A Canvas below another canvas is only a marker:
// its widgets belong to the root canvas above it.
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Geometry.h"
#include "platform/object/ObjectRef.h"
#include "platform/render/DrawList.h"

namespace fb {

class Camera;
class Graphic;
class World;

class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    ComponentRef<Camera> worldCamera;
    int sortingOrder = 0;

    bool IsRootCanvas() const;
    // Recomputes the size from the screen, the camera and the scaler, and sets the root rectangle.
    void Refresh();
    Rect PixelRect() const;     // the screen pixels it covers (y from the bottom)
    float ScaleFactor() const;  // pixels per canvas unit
    Vec2 Size() const;          // in canvas units
    Camera* camera() const;     // the camera it is drawn through, when in camera mode and that camera is on

    // Screen pixels have y down from the top-left corner of the screen.
    Vec2 ScreenToCanvas(Vec2 _screenPx) const;
    Vec2 CanvasToScreen(Vec2 _canvas) const;
    bool ContainsScreenPoint(Vec2 _screenPx) const;

    // What the canvas draws this frame.
    void Collect(DrawList& _out);
    // The top-most graphic that takes the raycast at a canvas point, or null.
    Graphic* Raycast(Vec2 _canvasPoint) const;

    // Root canvases of the world in drawing order (back to front), refreshed.
    static std::vector<Canvas*> InDrawOrder(World& _world);
    // The root canvas _o is laid out on, or null.
    static Canvas* RootCanvasOf(const Object& _o);

    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;
    const char* TypeName() const override { return "Canvas"; }

protected:
    void Awake() override { Refresh(); }
    void OnEnable() override { Refresh(); }
    void Update(double) override { Refresh(); }

private:
    Rect pixelRect{0, 0, 1920, 1080};
    float scale = 1;
    Vec2 size{1920, 1080};
};

}  // namespace fb
