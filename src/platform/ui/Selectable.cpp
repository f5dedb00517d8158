/*
 * Turns pointer and selection events into a colour tint on a target graphic. The event handlers
 * mainly set flags; Update compares the tint those flags call for with the one last aimed at, and
 * fades between them. CurrentState ranks the flags, TargetTint maps the state to a colour, and
 * ApplyTint either sets it at once or starts a fade. Enabling applies the tint without a fade, and
 * disabling puts the graphic back to white.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/object/Object.h"
#include "platform/object/TemplateContext.h"
#include "platform/object/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputReceiver.h"
#include "platform/ui/PointerEvent.h"

namespace fb {
namespace {
Color Lerp(Color _a, Color _b, float _t) {
    return {_a.r + (_b.r - _a.r) * _t, _a.g + (_b.g - _a.g) * _t, _a.b + (_b.b - _a.b) * _t,
            _a.a + (_b.a - _a.a) * _t};
}
Color Scale(Color _c, float _m) {
    return {_c.r * _m, _c.g * _m, _c.b * _m, _c.a * _m};
}
}  // namespace

// The widget's own switch is read on every call, while the answer of the receivers above is kept
// until the tree version changes. gameObject() is tested first because object() is used right
// after it.
bool Selectable::IsInteractable() const {
    if (!interactable || !gameObject())
        return false;
    // The receivers above only change with the tree (their switches count as a change of it).
    unsigned long v = object().world().treeVersionNow();
    if (v != allowedVersion) {
        allowedVersion = v;
        allowed = InputReceiver::AllowsInteraction(object());
    }
    return allowed;
}

// The order of the tests is the priority. A pressed widget under the pointer is Pressed, not
// Highlighted, and stays Pressed when the pointer slides off, until the button is released.
Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable())
        return State::Disabled;
    if (pressedDown)
        return State::Pressed;
    if (hovered)
        return State::Highlighted;
    if (selectedNow)
        return State::Selected;
    return State::Normal;
}

Color Selectable::TargetTint() const {
    if (transition != Transition::ColorTint)
        return Color::White();
    switch (CurrentState()) {
        case State::Disabled:
            return Scale(colors.disabledColor, colors.colorMultiplier);
        case State::Pressed:
            return Scale(colors.pressedColor, colors.colorMultiplier);
        case State::Highlighted:
            return Scale(colors.highlightedColor, colors.colorMultiplier);
        case State::Selected:
            return Scale(colors.selectedColor, colors.colorMultiplier);
        default:
            return Scale(colors.normalColor, colors.colorMultiplier);
    }
}

void Selectable::Awake() {
    // A graphic that is already bound is kept.
    if (!targetGraphic)
        targetGraphic.Set(object().GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    ApplyTint(true);
}

void Selectable::OnDisable() {
    // The matching exit and release may not arrive while the widget is off, so these flags are
    // dropped to keep it from coming back highlighted or pressed. selectedNow is kept.
    hovered = pressedDown = false;
    if (Graphic* g = targetGraphic.get())
        g->SetTint(Color::White());
}

void Selectable::ApplyTint(bool _instant) {
    Color target = TargetTint();
    Graphic* g = targetGraphic.get();
    if (!g)
        return;
    // A duration of zero must not start a fade, because Update divides by it.
    if (_instant || colors.fadeDuration <= 0) {
        g->SetTint(target);
        fadeTo = target;
        fading = false;
        return;
    }
    // An unchanged target leaves a running fade alone. A new one starts from the tint shown at
    // this moment, so a change halfway through a fade does not jump.
    if (!(target == fadeTo)) {
        fadeFrom = g->tint();
        fadeTo = target;
        fadeTime = 0;
        fading = true;
    }
}

void Selectable::Update(double _dt) {
    // A widget at rest costs a look at its own state: its graphic is reached only to change it.
    if (!fading && colors.fadeDuration > 0 && TargetTint() == fadeTo)
        return;
    // This may start a fade, or set the tint outright when the duration is zero; in that case
    // fading is false and there is nothing left to do.
    ApplyTint(false);
    if (!fading)
        return;
    Graphic* g = targetGraphic.get();
    if (!g)
        return;
    fadeTime += float(_dt);
    // With a fade of 0.1 s, a first frame of 0.025 s gives t = 0.25. The cap keeps a long frame
    // from running past the target colour.
    float t = std::min(1.f, fadeTime / colors.fadeDuration);
    g->SetTint(Lerp(fadeFrom, fadeTo, t));
    if (t >= 1)
        fading = false;
}

void Selectable::OnPointerEnter(const PointerEvent&) {
    hovered = true;
}
void Selectable::OnPointerExit(const PointerEvent&) {
    hovered = false;
}

void Selectable::OnPointerDown(const PointerEvent& _e) {
    if (_e.button != 0)
        return;
    if (IsInteractable() && SelectOnPress())
        if (EventSystem* es = EventSystem::Current())
            es->SetSelectedGameObject(gameObject());
    // Set even when the widget is not interactable; CurrentState tests for Disabled first, so such
    // a press does not show.
    pressedDown = true;
}

void Selectable::OnPointerUp(const PointerEvent& _e) {
    if (_e.button != 0)
        return;
    pressedDown = false;
}

void Selectable::OnSelect() {
    selectedNow = true;
}
void Selectable::OnDeselect() {
    selectedNow = false;
}

void Selectable::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    _ctx.Read(_p, "interactable", interactable);
    _ctx.ReadEnum(_p, "transition", transition,
                  {{"None", Transition::None}, {"ColorTint", Transition::ColorTint}});
    _ctx.BindComponent(_p, "targetGraphic", targetGraphic);
    auto it = _p.find("colors");
    if (it != _p.end() && it->is_object()) {
        _ctx.Read(*it, "normalColor", colors.normalColor);
        _ctx.Read(*it, "highlightedColor", colors.highlightedColor);
        _ctx.Read(*it, "pressedColor", colors.pressedColor);
        _ctx.Read(*it, "selectedColor", colors.selectedColor);
        _ctx.Read(*it, "disabledColor", colors.disabledColor);
        _ctx.Read(*it, "colorMultiplier", colors.colorMultiplier);
        _ctx.Read(*it, "fadeDuration", colors.fadeDuration);
    }
}

}  // namespace fb
