/*
 * Moves a content rectangle inside a view rectangle in answer to drags, wheel notches and code,
 * and carries the motion on from frame to frame. UpdateBounds measures both rectangles in canvas
 * space; CalculateOffset then tells how far the content must shift to cover the view again. Such
 * canvas distances are divided by ParentScale before they reach anchoredPosition, which is in the
 * parent's units. The drag handlers place the content, while LateUpdate works out the speed from
 * the positions it sees, spends it after the release, springs back, and raises onValueChanged.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/object/Object.h"
#include "platform/object/TemplateContext.h"
#include "platform/ui/PointerEvent.h"

namespace fb {
namespace {

float& At(Vec2& _v, int _axis) {
    return _axis == 0 ? _v.x : _v.y;
}
float At(const Vec2& _v, int _axis) {
    return _axis == 0 ? _v.x : _v.y;
}
float Min(const Rect& _r, int _axis) {
    return _axis == 0 ? _r.x : _r.y;
}
float Size(const Rect& _r, int _axis) {
    return _axis == 0 ? _r.width : _r.height;
}

// How far content dragged `_overStretch` past its bounds is drawn: less and less the further it goes.
float RubberDelta(float _overStretch, float _viewSize) {
    if (_viewSize <= 0)
        return 0;
    float a = std::fabs(_overStretch);
    // The result nears _viewSize but never gets there. In a view of 100, a stretch of 100 gives (1
    // - 1/1.55) * 100, about 35.5, and a stretch of 1000 about 84.6. The sign is put back at the
    // end because the formula works on the absolute value.
    return (1 - (1 / ((a * 0.55f / _viewSize) + 1))) * _viewSize * (_overStretch < 0 ? -1.f : 1.f);
}

// Critically damped spring towards _target (the usual game smoothing), exact for any step.
float SmoothDamp(float _current, float _target, float& _velocity, float _smoothTime, float _dt) {
    // The floor keeps omega finite when elasticity is set to 0.
    _smoothTime = std::max(0.0001f, _smoothTime);
    float omega = 2 / _smoothTime;
    float x = omega * _dt;
    // A polynomial approximation of e^-x. For x of 0 or more it stays between 0 and 1, so a very
    // long frame cannot make the spring blow up.
    float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = _current - _target;
    float temp = (_velocity + omega * change) * _dt;
    _velocity = (_velocity - omega * temp) * exp;
    float out = _target + (change + temp) * exp;
    // True when the step has reached or passed the target, seen from the side it started on. The
    // content then stops on the target with no velocity instead of swinging back.
    if ((_target - _current > 0) == (out > _target)) {
        out = _target;
        _velocity = _dt > 0 ? (out - _target) / _dt : 0;
    }
    return out;
}

}  // namespace

Object* ScrollRect::View() {
    Object* v = viewport.get();
    return v ? v : gameObject();
}

// How many canvas units one unit of anchoredPosition covers. Callers divide by the result, so a
// zero scale is reported as 1.
Vec2 ScrollRect::ParentScale() const {
    Object* c = content.get();
    if (!c || !c->parent())
        return {1, 1};
    Vec2 s = c->parent()->GetWorldTransform().scale;
    return {s.x == 0 ? 1 : s.x, s.y == 0 ? 1 : s.y};
}

// Must run before CalculateOffset, which reads the stored rectangles. A false result means there
// is no content, and callers return on it before they use the content pointer.
bool ScrollRect::UpdateBounds() {
    Object* c = content.get();
    if (!c)
        return false;
    viewBounds = View()->WorldRect();
    contentBounds = c->WorldRect();
    // Content smaller than the view is treated as filling it, placed by its pivot.
    Vec2 pivot = c->rect.pivot();
    // With a view 300 wide and content 100 wide at x 0 with pivot 0.5, x becomes -100 and the
    // width 300. Only the measured rectangle grows, not the content itself.
    if (contentBounds.width < viewBounds.width) {
        contentBounds.x -= (viewBounds.width - contentBounds.width) * pivot.x;
        contentBounds.width = viewBounds.width;
    }
    if (contentBounds.height < viewBounds.height) {
        contentBounds.y -= (viewBounds.height - contentBounds.height) * pivot.y;
        contentBounds.height = viewBounds.height;
    }
    return true;
}

Vec2 ScrollRect::CalculateOffset(Vec2 _delta) const {
    Vec2 offset{0, 0};
    if (movementType == MovementType::Unrestricted)
        return offset;
    // _delta is a move not yet made; the offset is what must be added to it. With a view from 0 to
    // 100 and content from 0 to 300, a move of +20 puts the left edge at 20, so offset.x is -20.
    // Zero means the content still covers the view on that axis.
    float minX = contentBounds.x + _delta.x, maxX = contentBounds.xMax() + _delta.x;
    float minY = contentBounds.y + _delta.y, maxY = contentBounds.yMax() + _delta.y;
    if (horizontal) {
        if (minX > viewBounds.x)
            offset.x = viewBounds.x - minX;
        else if (maxX < viewBounds.xMax())
            offset.x = viewBounds.xMax() - maxX;
    }
    if (vertical) {
        // The top edge first: content that fits shows from its top.
        if (maxY < viewBounds.yMax())
            offset.y = viewBounds.yMax() - maxY;
        else if (minY > viewBounds.y)
            offset.y = viewBounds.y - minY;
    }
    return offset;
}

// Drag, wheel and inertia all go through here, so a switched-off axis keeps its present value
// whatever they worked out.
void ScrollRect::SetContentPosition(Vec2 _p) {
    Object* c = content.get();
    if (!c)
        return;
    Vec2 cur = c->rect.anchoredPosition();
    if (!horizontal)
        _p.x = cur.x;
    if (!vertical)
        _p.y = cur.y;
    c->rect.SetAnchoredPosition(_p);
}

// With a view from 0 to 100 and content from -50 to 250, 200 units are hidden and 50 of them lie
// before the view, which gives 0.25. The result is not clamped: content pulled past an edge gives
// less than 0 or more than 1.
Vec2 ScrollRect::normalizedPosition() {
    if (!UpdateBounds())
        return {0, 0};
    Vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = Size(contentBounds, axis) - Size(viewBounds, axis);
        // With nothing hidden there is no ratio to take, so the answer is one end or the other.
        if (hidden <= 0)
            At(out, axis) = Min(viewBounds, axis) > Min(contentBounds, axis) ? 1.f : 0.f;
        else
            At(out, axis) = (Min(viewBounds, axis) - Min(contentBounds, axis)) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalized(float _v, int _axis) {
    if (!UpdateBounds())
        return;
    float hidden = Size(contentBounds, _axis) - Size(viewBounds, _axis);
    // The reverse of normalizedPosition. For _v 0.25 with 200 units hidden and the view starting
    // at 0, the content should start at -50. If it starts at 0 now and the parent's scale is 2,
    // anchoredPosition changes by -25.
    float wantMin = Min(viewBounds, _axis) - _v * hidden;
    float delta = (wantMin - Min(contentBounds, _axis)) / At(ParentScale(), _axis);
    Object* c = content.get();
    Vec2 p = c->rect.anchoredPosition();
    At(p, _axis) += delta;
    // Set directly: a position set from code moves even along a switched-off axis.
    c->rect.SetAnchoredPosition(p);
    speed = {0, 0};
}

void ScrollRect::SetNormalizedPosition(Vec2 _v) {
    SetNormalized(_v.x, 0);
    SetNormalized(_v.y, 1);
}
void ScrollRect::SetVerticalNormalizedPosition(float _v) {
    SetNormalized(_v, 1);
}
void ScrollRect::SetHorizontalNormalizedPosition(float _v) {
    SetNormalized(_v, 0);
}

void ScrollRect::OnInitializePotentialDrag(PointerEvent& _e) {
    // OnBeginDrag does not reset the speed, so content that is still coasting is stopped here.
    if (_e.button == 0)
        speed = {0, 0};
}

void ScrollRect::OnBeginDrag(const PointerEvent& _e) {
    if (_e.button != 0 || !isActiveAndEnabled() || !UpdateBounds())
        return;
    // From where the press began: the content stays under the finger, the drag threshold included.
    PointerEvent start = _e;
    start.position = _e.pressPosition;
    pointerStart = start.CanvasPosition(object());
    // OnDrag computes each position from this pair of starting points and not from the last event,
    // so rounding does not add up over a long drag.
    contentStart = content.get()->rect.anchoredPosition();
    dragging = true;
}

void ScrollRect::OnDrag(const PointerEvent& _e) {
    if (!dragging || _e.button != 0 || !isActiveAndEnabled() || !UpdateBounds())
        return;
    Object* c = content.get();
    Vec2 s = ParentScale();
    Vec2 d = _e.CanvasPosition(object()) - pointerStart;
    Vec2 pos = contentStart + Vec2{d.x / s.x, d.y / s.y};
    Vec2 cur = c->rect.anchoredPosition();
    // The bounds were measured with the content where it is now, so the move handed to
    // CalculateOffset must start from the current position, not from contentStart.
    Vec2 moveCanvas = (pos - cur) * s;
    Vec2 offset = CalculateOffset(moveCanvas);
    Vec2 offLocal{offset.x / s.x, offset.y / s.y};
    if (movementType == MovementType::Clamped) {
        pos = pos + offLocal;
    } else if (movementType == MovementType::Elastic) {
        // Takes the content back to the edge and then past it by the softened amount. Pulled 100
        // past the edge of a view of 100, offLocal is -100 and RubberDelta about -35.5; pos loses
        // 64.5 and the content shows 35.5 past the edge.
        if (offset.x != 0)
            pos.x -= RubberDelta(offLocal.x, viewBounds.width / s.x) - offLocal.x;
        if (offset.y != 0)
            pos.y -= RubberDelta(offLocal.y, viewBounds.height / s.y) - offLocal.y;
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(const PointerEvent& _e) {
    if (_e.button != 0)
        return;
    // The speed is left alone, as LateUpdate goes on with it from here.
    dragging = false;
}

void ScrollRect::OnScroll(const PointerEvent& _e) {
    if (!isActiveAndEnabled() || !UpdateBounds())
        return;
    Vec2 delta = _e.scrollDelta;
    // A notch away from the user shows what is above: the content moves down.
    delta.y *= -1;
    // When one axis is on, the stronger wheel direction drives it. In a vertical view a delta of
    // (3, 1) is (3, -1) after the flip above and ends as (0, 3).
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y))
            delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x))
            delta.x = delta.y;
        delta.y = 0;
    }
    Object* c = content.get();
    Vec2 cur = c->rect.anchoredPosition();
    Vec2 pos = cur + delta * scrollSensitivity;
    // Elastic content may be pushed past the edge here; LateUpdate then springs it back.
    if (movementType == MovementType::Clamped) {
        Vec2 s = ParentScale();
        Vec2 offset = CalculateOffset((pos - cur) * s);
        pos = pos + Vec2{offset.x / s.x, offset.y / s.y};
    }
    SetContentPosition(pos);
    speed = {0, 0};
}

void ScrollRect::LateUpdate(double _dt) {
    // Content at rest in a tree where nothing has moved stays at rest.
    bool resting = !dragging && speed.x == 0 && speed.y == 0 && hasPrev;
    // Any movement in the tree may have changed the bounds, so even resting content is measured
    // again then.
    if (resting && !settled.Changed(object()))
        return;
    if (!UpdateBounds())
        return;
    Object* c = content.get();
    float dt = float(_dt);
    Vec2 s = ParentScale();
    // With no move to add, this is how far the content is out of bounds right now.
    Vec2 offset = CalculateOffset({0, 0});
    Vec2 offLocal{offset.x / s.x, offset.y / s.y};
    Vec2 pos = c->rect.anchoredPosition();
    if (!dragging && (offset.x != 0 || offset.y != 0 || speed.x != 0 || speed.y != 0) && dt > 0) {
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && At(offLocal, axis) != 0) {
                float v = At(speed, axis);
                // The target is the edge itself: the present position plus the offset. The
                // velocity goes in by reference and comes back updated for the next frame.
                At(pos, axis) =
                    SmoothDamp(At(pos, axis), At(pos, axis) + At(offLocal, axis), v, elasticity, dt);
                // The spring and the decay below only approach zero. Without this cut at 1 unit
                // per second the speed would linger and the resting test above would rarely hold.
                if (std::fabs(v) < 1)
                    v = 0;
                At(speed, axis) = v;
            } else if (inertia) {
                // decelerationRate is the share of speed left after one second, whatever the frame
                // rate: at 0.135, a speed of 1000 is down to 135 a second later.
                float v = At(speed, axis) * std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1)
                    v = 0;
                At(speed, axis) = v;
                At(pos, axis) += v * dt;
            } else {
                At(speed, axis) = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // The inertia step may have carried the content over the edge, so the new position is
            // checked before it is set.
            Vec2 off = CalculateOffset((pos - c->rect.anchoredPosition()) * s);
            pos = pos + Vec2{off.x / s.x, off.y / s.y};
        }
        SetContentPosition(pos);
    }
    Vec2 now = c->rect.anchoredPosition();
    if (dragging && inertia && dt > 0 && hasPrev) {
        Vec2 v = (now - prevPosition) * (1 / dt);
        // Blending evens out jerky pointer movement. A frame of 0.02 s closes a fifth of the gap
        // to the measured speed; one of 0.1 s or longer takes the measured speed outright.
        float k = std::min(1.f, dt * 10);
        speed = speed + (v - speed) * k;
    }
    // The first pass has no earlier position to compare with, so it raises nothing.
    if (hasPrev && !(now == prevPosition))
        onValueChanged.Raise(normalizedPosition());
    prevPosition = now;
    hasPrev = true;
    // Taken after the content has been moved, so that this frame's own move does not count as a
    // change on the next one.
    settled.Take(object());
}

void ScrollRect::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    _ctx.BindObject(_p, "content", content);
    _ctx.BindObject(_p, "viewport", viewport);
    _ctx.Read(_p, "horizontal", horizontal);
    _ctx.Read(_p, "vertical", vertical);
    _ctx.ReadEnum(_p, "movementType", movementType,
                  {{"Unrestricted", MovementType::Unrestricted},
                   {"Elastic", MovementType::Elastic},
                   {"Clamped", MovementType::Clamped}});
    _ctx.Read(_p, "elasticity", elasticity);
    _ctx.Read(_p, "inertia", inertia);
    _ctx.Read(_p, "decelerationRate", decelerationRate);
    _ctx.Read(_p, "scrollSensitivity", scrollSensitivity);
    _ctx.BindActions(_p, "onValueChanged", onValueChanged);
}

}  // namespace fb
