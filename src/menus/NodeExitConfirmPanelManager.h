#pragma once
// The confirmation of leaving a node for the main menu: yes leaves, no stays.
#include "platform/object/Component.h"

namespace fb {

class Button;

class NodeExitConfirmPanelManager : public Component {
public:
    const char* TypeName() const override { return "NodeExitConfirmPanelManager"; }
    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;

    Button* yesBtnGo = nullptr;
    Button* noBtnGo = nullptr;
    bool refSetted = false;

    void OnYes();
    void OnNo();

protected:
    void OnEnable() override;
};

}  // namespace fb
