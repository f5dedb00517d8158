#pragma once
// A scroll view: moves its content (a child of the viewport) by drag and by wheel, within the
// viewport's rectangle. Clamped keeps the content over the viewport; Elastic lets it go past and
// springs back after the drag; Unrestricted does neither. After a drag the content goes on with
// its speed and slows down (inertia). normalizedPosition is 0 at the content's start (left,
// bottom) and 1 at its end (right, top). A wheel notch moves the content by scrollSensitivity
// units; a notch away from the user shows what is above.
#include "platform/object/Component.h"
#include "platform/object/Event.h"
#include "platform/object/Geometry.h"
#include "platform/object/ObjectRef.h"
#include "platform/object/TreeWatch.h"
#include "platform/ui/EventHandlers.h"

namespace fb {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ObjectRef content;
    ObjectRef viewport;  // its own object when not set
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    Event<Vec2> onValueChanged;

    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 _v);
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float _v);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float _v);
    Vec2 velocity() const { return speed; }
    void StopMovement() { speed = {0, 0}; }
    bool isDragging() const { return dragging; }

    void OnInitializePotentialDrag(PointerEvent& _e) override;
    void OnBeginDrag(const PointerEvent& _e) override;
    void OnDrag(const PointerEvent& _e) override;
    void OnEndDrag(const PointerEvent& _e) override;
    void OnScroll(const PointerEvent& _e) override;

    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;
    const char* TypeName() const override { return "ScrollRect"; }

protected:
    void LateUpdate(double _dt) override;

private:
    Object* View();
    bool UpdateBounds();                      // false without content
    Vec2 CalculateOffset(Vec2 _delta) const;  // canvas units
    Vec2 ParentScale() const;                 // canvas units per local unit of the content's parent
    void SetContentPosition(Vec2 _local);
    void SetNormalized(float _v, int _axis);

    Rect viewBounds, contentBounds;  // canvas space
    bool dragging = false;
    Vec2 pointerStart;  // canvas space
    Vec2 contentStart;  // the content's anchoredPosition
    Vec2 speed{0, 0};   // local units per second
    Vec2 prevPosition{0, 0};
    bool hasPrev = false;
    TreeWatch settled;  // the tree when the content last came to rest
};

}  // namespace fb
