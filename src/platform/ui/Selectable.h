#pragma once
// The base of the widgets that take input (button, slider, input field): interactable, and a colour
// tint on the target graphic for the normal, highlighted (pointer over), pressed, selected and
// disabled states, faded over fadeDuration. Input receivers above that are not interactable make
// it not interactable too.
#include "platform/object/Component.h"
#include "platform/object/Geometry.h"
#include "platform/object/ObjectRef.h"
#include "platform/ui/EventHandlers.h"

namespace fb {

class Graphic;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{1, 1, 1, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    ComponentRef<Graphic> targetGraphic;  // the graphic on the same object when not set

    bool IsInteractable() const;
    State CurrentState() const;
    bool IsHighlighted() const { return hovered; }
    bool IsPressed() const { return pressedDown; }

    void OnPointerEnter(const PointerEvent& _e) override;
    void OnPointerExit(const PointerEvent& _e) override;
    void OnPointerDown(const PointerEvent& _e) override;
    void OnPointerUp(const PointerEvent& _e) override;
    void OnSelect() override;
    void OnDeselect() override;

    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;
    const char* TypeName() const override { return "Selectable"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(double _dt) override;
    // Whether a press makes it the current selection (text fields want the keys).
    virtual bool SelectOnPress() const { return false; }
    void ApplyTint(bool _instant);

private:
    Color TargetTint() const;
    bool hovered = false;
    bool pressedDown = false;
    bool selectedNow = false;
    Color fadeFrom{1, 1, 1, 1}, fadeTo{1, 1, 1, 1};
    mutable unsigned long allowedVersion = 0;  // the tree version `allowed` was found at
    mutable bool allowed = true;               // the input receivers above let input through
    float fadeTime = 0;
    bool fading = false;
};

}  // namespace fb
