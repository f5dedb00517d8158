#include "platform/object/RectTransform.h"

namespace fb {
namespace {
Vec2 Lerp(Vec2 _a, Vec2 _b, Vec2 _t) {
    return {_a.x + (_b.x - _a.x) * _t.x, _a.y + (_b.y - _a.y) * _t.y};
}
}  // namespace

Vec2 RectTransform::Size(const Rect& _p) const {
    Vec2 span{(anchorMax.x - anchorMin.x) * _p.width, (anchorMax.y - anchorMin.y) * _p.height};
    return span + sizeDelta;
}

Vec2 RectTransform::LocalPosition(const Rect& _p) const {
    Vec2 base{_p.x, _p.y};
    Vec2 aMin = base + Vec2{anchorMin.x * _p.width, anchorMin.y * _p.height};
    Vec2 aMax = base + Vec2{anchorMax.x * _p.width, anchorMax.y * _p.height};
    return Lerp(aMin, aMax, pivot) + anchoredPosition;
}

Rect RectTransform::LocalRect(const Rect& _p) const {
    Vec2 size = Size(_p);
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetLocalPosition(const Rect& _p, Vec2 _position) {
    anchoredPosition = anchoredPosition + (_position - LocalPosition(_p));
}

void RectTransform::SetSizeWithCurrentAnchors(int _axis, float _size, const Rect& _p) {
    if (_axis == 0)
        sizeDelta.x = _size - (anchorMax.x - anchorMin.x) * _p.width;
    else
        sizeDelta.y = _size - (anchorMax.y - anchorMin.y) * _p.height;
}

void RectTransform::SetOffsetMin(Vec2 _v) {
    Vec2 offsetMax = OffsetMax();
    sizeDelta = offsetMax - _v;
    anchoredPosition = _v + sizeDelta * pivot;
}

void RectTransform::SetOffsetMax(Vec2 _v) {
    Vec2 offsetMin = OffsetMin();
    sizeDelta = _v - offsetMin;
    anchoredPosition = offsetMin + sizeDelta * pivot;
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

}  // namespace fb
