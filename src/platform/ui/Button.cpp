/*
 * Turns a click of pointer button 0 into onClick by way of Press, so clicks from code and from the
 * pointer pass the same active and interactable checks.
 */
#include "platform/ui/Button.h"

#include "platform/object/TemplateContext.h"
#include "platform/ui/PointerEvent.h"

namespace fb {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable())
        return;
    onClick.Raise();
}

void Button::OnPointerClick(const PointerEvent& _e) {
    if (_e.button != 0)
        return;
    Press();
}

void Button::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    Selectable::ReadProperties(_p, _ctx);
    _ctx.BindActions(_p, "onClick", onClick);
}

}  // namespace fb
