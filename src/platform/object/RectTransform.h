#pragma once
// Anchor-plus-offset layout of one object relative to its parent's rectangle.
//   anchors (min, max) pick a sub-rectangle of the parent by fractions;
//   sizeDelta is added to that sub-rectangle's size;
//   anchoredPosition moves the pivot away from the point of the anchors the pivot designates;
//   pivot is the fraction of the object's own rectangle that sits at that point.
// Positions and rectangles are in the parent's local space, whose origin is the parent's pivot.
#include "platform/object/Geometry.h"

namespace fb {

struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    Vec3 localScale{1, 1, 1};
    float localZ = 0;  // kept for local positions written with a z; not used by the 2D layout

    // The object's rectangle in its own local space (origin at its pivot), given the parent's.
    Rect LocalRect(const Rect& _parentRect) const;
    // Where the pivot sits in the parent's local space.
    Vec2 LocalPosition(const Rect& _parentRect) const;
    // Sets anchoredPosition so that the pivot lands at the given local position.
    void SetLocalPosition(const Rect& _parentRect, Vec2 _position);
    // Size of the rectangle (anchored span plus sizeDelta).
    Vec2 Size(const Rect& _parentRect) const;
    // Sets sizeDelta so that the size becomes _size along the given axis (0 x, 1 y).
    void SetSizeWithCurrentAnchors(int _axis, float _size, const Rect& _parentRect);

    // offsetMin / offsetMax: the corners relative to the anchors.
    Vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (Vec2{1, 1} - pivot); }
    void SetOffsetMin(Vec2 _v);
    void SetOffsetMax(Vec2 _v);

    // Stretch across the whole parent with no margin.
    void Stretch();
};

// An object's placement in canvas space after its ancestors: canvas = origin + scale * local.
struct WorldTransform {
    Vec2 origin{0, 0};
    Vec2 scale{1, 1};
    Vec2 Apply(Vec2 _p) const { return origin + scale * _p; }
    Rect Apply(const Rect& _r) const {
        Vec2 a = Apply(Vec2{_r.x, _r.y});
        Vec2 b = Apply(Vec2{_r.xMax(), _r.yMax()});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
};

}  // namespace fb
