/*
 * Declares a component that ties two buttons to a SelectionMenuManager, with its fade state and
 * event subscription.
 */
#pragma once
// The two arrows that step through the characters of the selection menu.
#include "platform/object/Component.h"
#include "platform/object/Event.h"
#include "selection/AlphaGroup.h"

namespace fb {

class Button;
class Image;
class SelectionMenuManager;

class SelPgArrowManager : public Component {
public:
    const char* TypeName() const override { return "SelPgArrowManager"; }
    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;

    // Bound from the template by ReadProperties. Either arrow may be null, and the code then works
    // with the other alone.
    Button* arrowRight = nullptr;
    Button* arrowLeft = nullptr;
    Image* rightImg = nullptr;
    Image* leftImg = nullptr;
    // fading is true only between an Opening or Closing event and the next Open or Close.
    // refSetted marks the wiring as done.
    bool fading = false, refSetted = false;
    float fadeTime = 0.75f;
    SelectionMenuManager* menu = nullptr;

    void InitArrowsPanel(SelectionMenuManager* _menu);
    bool ArrowsInteractable() const;

protected:
    void OnDestroy() override;
    void Update(double _dt) override;

private:
    void OnMenuState();
    void SetInteractable(bool _on);
    AlphaGroup group;
    // Holds the handler that captures this, so it is reset in OnDestroy to keep the menu's event
    // from calling a destroyed component.
    Subscription stateSub;
};

}  // namespace fb
