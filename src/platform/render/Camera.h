#pragma once
// A camera: the part of the screen it draws (viewport, in fractions of the screen, y from the bottom),
// the background it clears that part with, and its depth (lower first). Canvases drawn through a
// camera fill its viewport. The orthographic size is half the viewport's height in world units, for
// what is drawn in world space (particles); screen-space canvases do not depend on it.
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Geometry.h"

namespace fb {

class World;

class Camera : public Component {
public:
    enum class ClearFlags { SolidColor, Nothing };

    Rect viewport{0, 0, 1, 1};
    float orthographicSize = 5;
    float depth = 0;
    Color backgroundColor = Color::Black();
    ClearFlags clearFlags = ClearFlags::SolidColor;
    bool isMain = false;  // the camera Camera::Main() finds

    // The viewport in screen pixels (y from the bottom), cut to the screen.
    Rect PixelRect() const;
    Rect PixelRect(int _screenW, int _screenH) const;
    // World units per pixel, from the orthographic size.
    float UnitsPerPixel() const;

    // Active cameras, lowest depth first (in the order they were enabled among equal depths).
    static std::vector<Camera*> AllCameras(World& _world);
    // The first active camera of the world marked isMain, else null.
    static Camera* Main(World& _world);
    // The same in the current world.
    static Camera* Main();

    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;
    const char* TypeName() const override { return "Camera"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace fb
