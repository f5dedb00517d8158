#pragma once
// A button: onClick is raised by a click (press and release on it) while it is interactable.
// Templates may bind actions to it ("onClick": [...], see TemplateContext).
#include "platform/object/Event.h"
#include "platform/ui/Selectable.h"

namespace fb {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    // A click from code: raises onClick when interactable.
    void Press();

    void OnPointerClick(const PointerEvent& _e) override;
    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;
    const char* TypeName() const override { return "Button"; }
};

}  // namespace fb
