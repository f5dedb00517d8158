#pragma once
// A slider between minValue and maxValue. A press sets the value under the pointer (a press on the
// handle keeps the handle's offset, so it does not jump) and a drag follows it from the first
// movement. The fill rectangle spans from the start to the value, the handle sits at the value;
// both are laid out by their anchors along the slider's direction. onValueChanged is raised for
// every change, by input or by code.
#include "platform/object/Event.h"
#include "platform/ui/Selectable.h"

namespace fb {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    ObjectRef fillRect;
    ObjectRef handleRect;
    Event<float> onValueChanged;

    float value() const { return current; }
    void SetValue(float _v);
    void SetValueWithoutNotify(float _v);
    float normalizedValue() const;
    void SetNormalizedValue(float _n);

    void OnPointerDown(const PointerEvent& _e) override;
    void OnDrag(const PointerEvent& _e) override;
    void OnInitializePotentialDrag(PointerEvent& _e) override;

    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;
    const char* TypeName() const override { return "Slider"; }

protected:
    void Awake() override;
    void OnEnable() override;
    bool SelectOnPress() const override { return true; }

private:
    float Clamp(float _v) const;
    void Set(float _v, bool _notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEvent& _e);
    int Axis() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    }
    bool Reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }
    float current = 0;
    Vec2 offset{0, 0};
};

}  // namespace fb
