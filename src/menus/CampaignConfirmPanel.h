#pragma once
// The new-campaign name panel: the name field starts with the "new_campaign" text; confirm passes
// the name, the difficulty and the mode to the selection menu, which creates the campaign; back
// returns to the selection. Each button takes one press per opening.
#include <string>

#include "core/GameTypes.h"
#include "platform/object/Component.h"

namespace fb {

class Button;
class InputField;
class MenuManager;
class SelectionMenuManager;

class CampaignConfirmPanel : public Component {
public:
    const char* TypeName() const override { return "CampaignConfirmPanel"; }

    Button* backBtn = nullptr;
    Button* confirmBtn = nullptr;
    InputField* nameField = nullptr;
    CampaignDifficulty difficulty = CampaignDifficulty::Easy;
    bool explorerMode = false;
    bool alreadyClicked = false;
    SelectionMenuManager* selectionMgr = nullptr;
    MenuManager* menuMgr = nullptr;

    void OpenCampConfirmPanel(CampaignDifficulty _diff, bool _explorer);
    void OnBackBtn();
    void OnConfirmBtn();
    void OnCampNameEdit(const std::string& _text);
    void OnKey(const std::string& _key);

private:
    void Bind();
    bool bound = false;
};

}  // namespace fb
