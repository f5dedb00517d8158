#pragma once
// A root canvas: the surface a tree of widgets is laid out on and drawn to. It covers its camera's
// viewport (or the whole screen without a camera); with a CanvasScaler on the same object its size
// is in reference units (1920 x 1080 for the game), else in pixels. It sets its object's root
// rectangle to that size, so the layout below it is in canvas units, y up, origin bottom-left.
// Canvases draw in order of their camera's depth, then of sortingOrder, then of the tree; screen
// overlay canvases (no camera) after every camera. A Canvas below another canvas is only a marker:
// its widgets belong to the root canvas above it.
#include <memory>
#include <utility>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Geometry.h"
#include "platform/object/ObjectRef.h"
#include "platform/render/DrawList.h"

namespace fb {

class Camera;
class CanvasScaler;
struct CanvasPass;
class Graphic;
class Picture;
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

    // What the canvas draws this frame, collected afresh.
    void Collect(DrawList& _out);
    // What the canvas draws this frame, with its pixel rectangle and scale: the list collected on an
    // earlier frame while nothing in its tree has been marked changed since (Object::MarkChanged),
    // no graphic in it leaves its changes unreported (Graphic::ReportsChanges) and no moving
    // picture in it has a new frame; else collected again.
    std::shared_ptr<const CanvasPass> Pass();
    // Tests: every list that Pass would reuse is collected again and compared; a difference (a
    // change that nothing marked) is logged as an error, counted, and the new list is drawn.
    static void SetCheckReuse(World& _world, bool _on);
    static unsigned long reuseMismatches(World& _world);
    // Lists reused and lists collected by Pass in this world.
    static unsigned long passesReused(World& _world);
    static unsigned long passesCollected(World& _world);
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
    struct Cache {
        std::shared_ptr<CanvasPass> pass;
        unsigned long stamp = 0;  // the root's change stamp when it was collected
        bool valid = false;
        int unreported = 0;  // graphics in it that do not report their changes
        std::vector<std::pair<const Picture*, uint64_t>> moving;  // pixel pictures and their versions
    };
    struct Counts;
    bool Reusable() const;
    void CollectInto(CanvasPass& _pass, int& _unreported);

    Cache cache;
    unsigned long scalerVersion = 0;  // the tree version scalerFound was looked up at
    CanvasScaler* scalerFound = nullptr;
    Rect pixelRect{0, 0, 1920, 1080};
    float scale = 1;
    Vec2 size{1920, 1080};
};

}  // namespace fb
