/*
 * Asks for the name of a new campaign and hands the result to the selection menu.
 * OpenCampConfirmPanel binds the controls, stores the difficulty and mode, and shows the panel.
 * Either button then hides it and reports through selectionMgr, with the stored values passed
 * along on confirm.
 */
#include "menus/CampaignConfirmPanel.h"

#include "core/GameControl.h"
#include "core/LangManager.h"
#include "menus/MenuManager.h"
#include "platform/device/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "selection/SelectionMenuManager.h"

namespace fb {

void CampaignConfirmPanel::Bind() {
    // Bind runs at every opening; without this check each one would subscribe the handlers again.
    if (bound)
        return;
    bound = true;
    menuMgr = gameObject()->GetComponentInParent<MenuManager>();
    if (menuMgr)
        selectionMgr = menuMgr->selectionMgr;
    auto find = [this](const char* _n) {
        Object* o = gameObject()->Find(_n);
        return o ? o->GetComponent<Button>() : nullptr;
    };
    backBtn = find("Panel/BackButton");
    confirmBtn = find("Panel/ConfirmButton");
    if (Object* f = gameObject()->Find("Panel/NameField"))
        nameField = f->GetComponent<InputField>();
    if (backBtn)
        backBtn->onClick.Subscribe([this] { OnBackBtn(); });
    if (confirmBtn)
        confirmBtn->onClick.Subscribe([this] { OnConfirmBtn(); });
    if (nameField)
        nameField->onEndEdit.Subscribe([this](const std::string& _t) { OnCampNameEdit(_t); });
}

void CampaignConfirmPanel::OpenCampConfirmPanel(CampaignDifficulty _diff, bool _explorer) {
    Bind();
    auto* gc = GameControl::instance;
    if (nameField)
        nameField->SetTextWithoutNotify(gc && gc->langMgr ? gc->langMgr->getString("new_campaign") : "");
    difficulty = _diff;
    explorerMode = _explorer;
    // Both buttons share this flag: once one is taken, the other is ignored too until the next
    // opening.
    alreadyClicked = false;
    gameObject()->SetActive(true);
}

void CampaignConfirmPanel::OnCampNameEdit(const std::string& _text) {
    // An empty name leaves the selection where it is; any other moves it to the confirm button.
    // The text is not stored here, since OnConfirmBtn reads the field itself.
    if (_text.empty()) {
        Log::Info("OnCampNameEdit VUOTA .ritorno");
        return;
    }
    if (auto* es = EventSystem::Current(); es && confirmBtn)
        es->SetSelectedGameObject(confirmBtn->gameObject());
}

void CampaignConfirmPanel::OnBackBtn() {
    if (alreadyClicked)
        return;
    alreadyClicked = true;
    if (menuMgr)
        menuMgr->PlayMenuClickClip();
    if (selectionMgr)
        selectionMgr->OnConfirmCampExit();
    gameObject()->SetActive(false);
}

void CampaignConfirmPanel::OnConfirmBtn() {
    if (alreadyClicked)
        return;
    alreadyClicked = true;
    if (menuMgr)
        menuMgr->PlayMenuClickClip();
    // The name is copied before the panel is hidden; with no field it is an empty string.
    std::string name = nameField ? nameField->text() : std::string();
    gameObject()->SetActive(false);
    if (selectionMgr)
        selectionMgr->OnConfirmCampOk(explorerMode, difficulty, name);
}

void CampaignConfirmPanel::OnKey(const std::string& _key) {
    // Keys go through the button handlers, so alreadyClicked guards them as well.
    if (_key == "Return" || _key == "Keypad Enter")
        OnConfirmBtn();
    else if (_key == "Escape")
        OnBackBtn();
}

}  // namespace fb
