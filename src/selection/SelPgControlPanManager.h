#pragma once
// The back and confirm buttons of the selection menu. Confirm unlocks only when the character
// shown, the difficulty and the mode are all valid; each button takes one press until the menu is
// closed (or the campaign name panel is left with its back button).
#include "platform/object/Component.h"
#include "platform/object/Event.h"
#include "selection/AlphaGroup.h"

namespace fb {

class Button;
class Image;
class SelectionMenuManager;

class SelPgControlPanManager : public Component {
public:
    const char* TypeName() const override { return "SelPgControlPanManager"; }
    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;

    Button* backBtn = nullptr;
    Button* confirmBtn = nullptr;
    Image* backBtnImg = nullptr;
    Image* confirmBtnImg = nullptr;
    bool pgValid = false, diffValid = false, modValid = false;
    bool alreadyClicked = false;
    bool fading = false, refSetted = false;
    SelectionMenuManager* selectMenuMgr = nullptr;

    void InitSelPgCtrl(SelectionMenuManager* _menu);
    void SetPgValid(bool _cond);
    void SetDiffValid(bool _cond);
    void SetModValid(bool _cond);
    void SetConfirmBtnInteractable(bool _pg, bool _diff, bool _mod);
    bool ConfirmInteractable() const;
    void OnBackBtn();
    void OnConfirmBtn();

protected:
    void OnDestroy() override;
    void Update(double _dt) override;

private:
    void SetRefs(SelectionMenuManager* _menu);
    void OnMenuState();
    void OnMenuType();
    void SetAlpha(float _a);
    AlphaGroup group;
    Subscription stateSub, typeSub;
};

}  // namespace fb
