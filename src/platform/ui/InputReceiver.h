#pragma once
// Switches the input of a whole region (this object and everything under it) on and off, and fades
// it as one:
//   blocksRaycasts off: the region's graphics are invisible to the raycast, a tap goes through to
//                       whatever lies behind it;
//   interactable off:   the region still catches taps, but none reaches its widgets or handlers;
//   alpha:              multiplies the alpha of every graphic of the region.
// A disabled InputReceiver has no effect.
#include "platform/object/Component.h"

namespace fb {

class InputReceiver : public Component {
public:
    bool interactable = true;
    bool blocksRaycasts = true;
    float alpha = 1;

    // Both switches at once: a region that takes input, or one that takes none.
    void SetInputEnabled(bool _on) {
        interactable = _on;
        blocksRaycasts = _on;
    }
    bool IsInputEnabled() const { return interactable && blocksRaycasts; }

    // Whether every input receiver on _o and above it lets input reach _o's widgets.
    static bool AllowsInteraction(const Object& _o);
    // Whether every input receiver on _o and above it lets the raycast see _o.
    static bool AllowsRaycast(const Object& _o);
    // The product of the alphas on _o and above.
    static float GroupAlpha(const Object& _o);

    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;
    const char* TypeName() const override { return "InputReceiver"; }
};

}  // namespace fb
