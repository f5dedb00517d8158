#pragma once
// A full-screen colour drawn in front of everything else, for the fades between scenes. Several
// overlays are drawn by depth, the lowest last (in front), as GUI depths go.
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Geometry.h"

namespace fb {

class World;

class ScreenOverlay : public Component {
public:
    Color color = Color::Clear();
    int depth = 0;

    // Active overlays in drawing order: highest depth first.
    static std::vector<ScreenOverlay*> AllOverlays(World& _world);

    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;
    const char* TypeName() const override { return "ScreenOverlay"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace fb
