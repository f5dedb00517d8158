#pragma once
// Anchor-plus-offset layout of one object relative to its parent's rectangle.
//   anchors (min, max) pick a sub-rectangle of the parent by fractions;
//   sizeDelta is added to that sub-rectangle's size;
//   anchoredPosition moves the pivot away from the point of the anchors the pivot designates;
//   pivot is the fraction of the object's own rectangle that sits at that point.
// Positions and rectangles are in the parent's local space, whose origin is the parent's pivot.
// The values are set through the setters: a change marks the object changed, so that a frame whose
// layout has not moved is not laid out and drawn again (Object::MarkChanged).
#include "platform/object/Geometry.h"

namespace fb {

class Object;

class RectTransform {
public:
    RectTransform() = default;
    // A copy takes the values, never the object they lay out.
    RectTransform(const RectTransform& _o) { CopyValues(_o); }
    RectTransform& operator=(const RectTransform& _o);

    const Vec2& anchorMin() const { return aMin; }
    const Vec2& anchorMax() const { return aMax; }
    const Vec2& anchoredPosition() const { return position; }
    const Vec2& sizeDelta() const { return delta; }
    const Vec2& pivot() const { return pivotPoint; }
    const Vec3& localScale() const { return scale; }
    void SetAnchorMin(Vec2 _v);
    void SetAnchorMax(Vec2 _v);
    void SetAnchors(Vec2 _min, Vec2 _max);
    void SetAnchoredPosition(Vec2 _v);
    void SetAnchoredX(float _x) { SetAnchoredPosition({_x, position.y}); }
    void SetAnchoredY(float _y) { SetAnchoredPosition({position.x, _y}); }
    void SetSizeDelta(Vec2 _v);
    void SetPivot(Vec2 _v);
    void SetLocalScale(Vec3 _v);
    void SetLocalScale(Vec2 _v) { SetLocalScale(Vec3{_v.x, _v.y, scale.z}); }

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
    Vec2 OffsetMin() const { return position - delta * pivotPoint; }
    Vec2 OffsetMax() const { return position + delta * (Vec2{1, 1} - pivotPoint); }
    void SetOffsetMin(Vec2 _v);
    void SetOffsetMax(Vec2 _v);

    // Stretch across the whole parent with no margin.
    void Stretch();

private:
    friend class Object;
    void CopyValues(const RectTransform& _o);
    void Changed();

    Object* owner = nullptr;  // the object laid out, told of every change; none for a free value
    Vec2 aMin{0.5f, 0.5f};
    Vec2 aMax{0.5f, 0.5f};
    Vec2 position{0, 0};
    Vec2 delta{100, 100};
    Vec2 pivotPoint{0.5f, 0.5f};
    Vec3 scale{1, 1, 1};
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
