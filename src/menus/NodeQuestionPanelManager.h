#pragma once
// The death question over a node: go back at the cost of a life, or let another character take
// over. Only the first answer counts.
#include <string>

#include "platform/object/Component.h"

namespace fb {

class Button;
class Text;

class NodeQuestionPanelManager : public Component {
public:
    const char* TypeName() const override { return "NodeQuestionPanelManager"; }
    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;

    Text* questionText = nullptr;
    Text* LifeText = nullptr;
    Button* yesBtn = nullptr;
    Button* noBtn = nullptr;
    Text* yesText = nullptr;
    Text* noText = nullptr;
    bool onlyYes = false;
    bool alreadyClicked = false;
    bool refSetted = false;
    float yesItemsPosYIfNoBtnVisible = -225;
    float yesItemsPosYIfNoBtnInisible = -70;

    void OpenNodeQuestionPanel(const std::string& _text, bool _onlyYes);
    void OnYes();
    void OnNo();
};

}  // namespace fb
