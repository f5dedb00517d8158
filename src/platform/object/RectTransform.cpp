/*
 * Computes an object's size, pivot position and rectangle from its anchors, pivot, offset and size
 * delta. The parent's rectangle is passed into each calculation and not stored. Basic setters
 * return early on an equal value and otherwise call Changed, which marks the owner's tree; the
 * derived setters solve the same formulas backwards and store through the basic ones.
 */
#include "platform/object/RectTransform.h"

#include "platform/object/Object.h"

namespace fb {
namespace {
Vec2 Lerp(Vec2 _a, Vec2 _b, Vec2 _t) {
    return {_a.x + (_b.x - _a.x) * _t.x, _a.y + (_b.y - _a.y) * _t.y};
}
}  // namespace

// owner is left out, so a rectangle that receives values keeps reporting to its own object.
void RectTransform::CopyValues(const RectTransform& _o) {
    aMin = _o.aMin;
    aMax = _o.aMax;
    position = _o.position;
    delta = _o.delta;
    pivotPoint = _o.pivotPoint;
    scale = _o.scale;
    localZ = _o.localZ;
}

RectTransform& RectTransform::operator=(const RectTransform& _o) {
    if (this != &_o) {
        CopyValues(_o);
        Changed();
    }
    return *this;
}

void RectTransform::Changed() {
    if (owner)
        owner->MarkChanged();
}

void RectTransform::SetAnchorMin(Vec2 _v) {
    if (aMin == _v)
        return;
    aMin = _v;
    Changed();
}

void RectTransform::SetAnchorMax(Vec2 _v) {
    if (aMax == _v)
        return;
    aMax = _v;
    Changed();
}

void RectTransform::SetAnchors(Vec2 _min, Vec2 _max) {
    if (aMin == _min && aMax == _max)
        return;
    aMin = _min;
    aMax = _max;
    Changed();
}

void RectTransform::SetAnchoredPosition(Vec2 _v) {
    if (position == _v)
        return;
    position = _v;
    Changed();
}

void RectTransform::SetSizeDelta(Vec2 _v) {
    if (delta == _v)
        return;
    delta = _v;
    Changed();
}

void RectTransform::SetPivot(Vec2 _v) {
    if (pivotPoint == _v)
        return;
    pivotPoint = _v;
    Changed();
}

void RectTransform::SetLocalScale(Vec3 _v) {
    if (scale == _v)
        return;
    scale = _v;
    Changed();
}

Vec2 RectTransform::Size(const Rect& _p) const {
    // Anchors 0.25 to 0.75 in a parent 800 wide span 400; a delta of 20 makes 420.
    Vec2 span{(aMax.x - aMin.x) * _p.width, (aMax.y - aMin.y) * _p.height};
    return span + delta;
}

Vec2 RectTransform::LocalPosition(const Rect& _p) const {
    Vec2 base{_p.x, _p.y};
    Vec2 lo = base + Vec2{aMin.x * _p.width, aMin.y * _p.height};
    Vec2 hi = base + Vec2{aMax.x * _p.width, aMax.y * _p.height};
    return Lerp(lo, hi, pivotPoint) + position;
}

Rect RectTransform::LocalRect(const Rect& _p) const {
    Vec2 size = Size(_p);
    // Local space has its origin at the pivot: width 200 with pivot 0.5 starts at x = -100.
    return {-pivotPoint.x * size.x, -pivotPoint.y * size.y, size.x, size.y};
}

void RectTransform::SetLocalPosition(const Rect& _p, Vec2 _position) {
    SetAnchoredPosition(position + (_position - LocalPosition(_p)));
}

void RectTransform::SetSizeWithCurrentAnchors(int _axis, float _size, const Rect& _p) {
    // Inverse of Size: to be 1800 wide with anchors 0 to 1 in a parent of 1920, delta becomes
    // -120.
    if (_axis == 0)
        SetSizeDelta({_size - (aMax.x - aMin.x) * _p.width, delta.y});
    else
        SetSizeDelta({delta.x, _size - (aMax.y - aMin.y) * _p.height});
}

void RectTransform::SetOffsetMin(Vec2 _v) {
    // Read before the size changes, as the opposite edge must stay. With offsets 10 and 110 and
    // pivot 0.5, moving the lower one to 30 gives delta 80 and position 30 + 40 = 70.
    Vec2 offsetMax = OffsetMax();
    SetSizeDelta(offsetMax - _v);
    SetAnchoredPosition(_v + delta * pivotPoint);
}

void RectTransform::SetOffsetMax(Vec2 _v) {
    Vec2 offsetMin = OffsetMin();
    SetSizeDelta(_v - offsetMin);
    SetAnchoredPosition(offsetMin + delta * pivotPoint);
}

void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({0, 0});
    SetAnchoredPosition({0, 0});
}

}  // namespace fb
