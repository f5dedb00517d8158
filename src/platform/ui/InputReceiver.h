#pragma once
// Switches the input of a whole region (this object and everything under it) on and off, and fades
// it as one:
//   blocksRaycasts off: the region's graphics are invisible to the raycast, a tap goes through to
//                       whatever lies behind it;
//   interactable off:   the region still catches taps, but none reaches its widgets or handlers;
//   alpha:              multiplies the alpha of every graphic of the region.
// A disabled InputReceiver has no effect. A change of a switch counts as a change of the tree
// (World::TreeChanged): what the widgets below worked out about their input holds until one.
#include "platform/object/Component.h"

namespace fb {

class InputReceiver : public Component {
public:
    bool interactable() const { return takesInput; }
    bool blocksRaycasts() const { return blocks; }
    float alpha() const { return groupAlpha; }
    void SetInteractable(bool _on);
    void SetBlocksRaycasts(bool _on);
    void SetAlpha(float _alpha);

    // Both switches at once: a region that takes input, or one that takes none.
    void SetInputEnabled(bool _on) {
        SetInteractable(_on);
        SetBlocksRaycasts(_on);
    }
    bool IsInputEnabled() const { return takesInput && blocks; }

    // Whether every input receiver on _o and above it lets input reach _o's widgets.
    static bool AllowsInteraction(const Object& _o);
    // Whether every input receiver on _o and above it lets the raycast see _o.
    static bool AllowsRaycast(const Object& _o);
    // The product of the alphas on _o and above.
    static float GroupAlpha(const Object& _o);

    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;
    const char* TypeName() const override { return "InputReceiver"; }

private:
    bool takesInput = true;
    bool blocks = true;
    float groupAlpha = 1;
};

}  // namespace fb
