/*
 * Keeps a number within a range and shows it by moving the anchors of a fill and a handle. Presses
 * and drags become a fraction of the track in UpdateDrag, and they meet changes from code in Set,
 * which clamps, lays out and then notifies. ReadProperties stores the raw value, and Awake brings
 * it into range without raising the event.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/object/Object.h"
#include "platform/object/TemplateContext.h"
#include "platform/ui/PointerEvent.h"

namespace fb {
namespace {
float& Along(Vec2& _v, int _axis) {
    return _axis == 0 ? _v.x : _v.y;
}
}  // namespace

float Slider::Clamp(float _v) const {
    // std::clamp needs its bounds in order, so a range given backwards, such as 10 to 0, is sorted
    // first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    _v = std::clamp(_v, lo, hi);
    if (wholeNumbers)
        _v = std::round(_v);
    return _v;
}

void Slider::Set(float _v, bool _notify) {
    float v = Clamp(_v);
    // An equal value raises nothing, but the layout is still redone because the range or direction
    // may have changed since.
    if (v == current) {
        UpdateVisuals();
        return;
    }
    current = v;
    UpdateVisuals();
    // Raised last, so listeners find the new value and the layout already in place.
    if (_notify)
        onValueChanged.Raise(current);
}

void Slider::SetValue(float _v) {
    Set(_v, true);
}
void Slider::SetValueWithoutNotify(float _v) {
    Set(_v, false);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue)
        return 0;
    // Also works for a backwards range: from 10 to 0, a value of 7.5 gives 0.25. The equal-bounds
    // case is handled above, as it would divide by zero.
    return std::clamp((current - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float _n) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(_n, 0.f, 1.f));
}

void Slider::Awake() {
    Selectable::Awake();
    current = Clamp(current);
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

// At 0.3 the fill's anchors run from 0 to 0.3 and both of the handle's sit at 0.3; reversed, the
// fill runs from 0.7 to 1 and the handle sits at 0.7. Anchors across the slider's direction are
// kept.
void Slider::UpdateVisuals() {
    int axis = Axis();
    float n = normalizedValue();
    if (Object* f = fillRect.get()) {
        Vec2 mn = f->rect.anchorMin(), mx = f->rect.anchorMax();
        Along(mn, axis) = Reversed() ? 1 - n : 0;
        Along(mx, axis) = Reversed() ? 1 : n;
        f->rect.SetAnchorMin(mn);
        f->rect.SetAnchorMax(mx);
    }
    if (Object* h = handleRect.get()) {
        Vec2 mn = h->rect.anchorMin(), mx = h->rect.anchorMax();
        Along(mn, axis) = Along(mx, axis) = Reversed() ? 1 - n : n;
        h->rect.SetAnchorMin(mn);
        h->rect.SetAnchorMax(mx);
    }
}

void Slider::UpdateDrag(const PointerEvent& _e) {
    // The track is the handle's parent (or the fill's), else the slider itself.
    Object* track = &object();
    if (Object* h = handleRect.get(); h && h->parent())
        track = h->parent();
    else if (Object* f = fillRect.get(); f && f->parent())
        track = f->parent();
    Rect r = track->WorldRect();
    int axis = Axis();
    float len = axis == 0 ? r.width : r.height;
    if (len <= 0)
        return;
    Vec2 p = _e.CanvasPosition(object()) - offset;
    // On a track that starts at 100 and is 200 long, a pointer at 150 gives 0.25, or 0.75 when
    // reversed. Pointers beyond the ends are clamped by SetNormalizedValue.
    float t = (Along(p, axis) - (axis == 0 ? r.x : r.y)) / len;
    if (Reversed())
        t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& _e) {
    if (_e.button != 0 || !IsInteractable())
        return;
    Selectable::OnPointerDown(_e);
    // Clears what an earlier grab of the handle left, or a press on the track would land beside
    // the pointer.
    offset = {0, 0};
    if (Object* h = handleRect.get()) {
        Rect hr = h->WorldRect();
        Vec2 p = _e.CanvasPosition(object());
        if (hr.Contains(p)) {
            Vec2 c = hr.center();
            // Pressing at 154 on a handle centred at 150 stores 4, so a drag to 160 puts the
            // centre at 156.
            offset = Axis() == 0 ? Vec2{p.x - c.x, 0} : Vec2{0, p.y - c.y};
            return;  // a press on the handle only grabs it
        }
    }
    UpdateDrag(_e);
}

void Slider::OnDrag(const PointerEvent& _e) {
    if (_e.button != 0 || !IsInteractable())
        return;
    UpdateDrag(_e);
}

void Slider::OnInitializePotentialDrag(PointerEvent& _e) {
    _e.useDragThreshold = false;
}

void Slider::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    Selectable::ReadProperties(_p, _ctx);
    _ctx.Read(_p, "minValue", minValue);
    _ctx.Read(_p, "maxValue", maxValue);
    _ctx.Read(_p, "wholeNumbers", wholeNumbers);
    _ctx.ReadEnum(_p, "direction", direction,
                  {{"LeftToRight", Direction::LeftToRight},
                   {"RightToLeft", Direction::RightToLeft},
                   {"BottomToTop", Direction::BottomToTop},
                   {"TopToBottom", Direction::TopToBottom}});
    // Goes straight into current, past Set, so loading raises no event.
    _ctx.Read(_p, "value", current);
    _ctx.BindObject(_p, "fillRect", fillRect);
    _ctx.BindObject(_p, "handleRect", handleRect);
    _ctx.BindActions(_p, "onValueChanged", onValueChanged);
}

}  // namespace fb
