/*
 * Holds the colour state shared by graphics and derives the drawn colour and geometry from it;
 * setters go through Assign, so setting an equal value marks nothing.
 */
#include "platform/ui/Graphic.h"

#include <nlohmann/json.hpp>

#include "platform/object/Object.h"
#include "platform/object/TemplateContext.h"
#include "platform/ui/InputReceiver.h"

namespace fb {

void Graphic::Changed() {
    // Setters may run before the component is on an object, when there is nothing to mark.
    if (gameObject())
        object().MarkChanged();
}

void Graphic::SetColor(Color _c) {
    Assign(colour, _c);
}

void Graphic::SetTint(Color _c) {
    Assign(tintColour, _c);
}

void Graphic::SetRaycastTarget(bool _on) {
    // Not drawn, but what a still pointer is over may change with it.
    Assign(raycastOn, _on);
}

// Alphas multiply: colour 0.5, tint 0.5 and group 1 give 0.25. Clamping comes after the product,
// so a tint above 1 can brighten a dark colour.
Color Graphic::DrawColor(float _groupAlpha) const {
    const Color& t = tintColour;
    Color c{colour.r * t.r, colour.g * t.g, colour.b * t.b, colour.a * t.a * _groupAlpha};
    auto clamp01 = [](float _v) { return std::clamp(_v, 0.f, 1.f); };
    return {clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)};
}

bool Graphic::HitTest(Vec2 _p, const GraphicContext& _ctx) const {
    return _ctx.rect.Contains(_p);
}

void Graphic::ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) {
    // Read into a copy so that SetColor can compare and mark the change.
    Color c = colour;
    if (_ctx.Read(_props, "color", c))
        SetColor(c);
    _ctx.Read(_props, "raycastTarget", raycastOn);
}

GraphicContext Graphic::ComputeContext() const {
    GraphicContext c;
    const Object& o = object();
    c.transform = o.GetWorldTransform();
    c.localRect = o.LocalRect();
    c.rect = c.transform.Apply(c.localRect);
    c.alpha = InputReceiver::GroupAlpha(o);
    return c;
}

}  // namespace fb
