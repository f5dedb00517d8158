/*
 * Runs the back and confirm buttons of the selection menu. InitSelPgCtrl wires them, and the three
 * validity setters each store one condition and recompute whether confirm is enabled. The menu's
 * state event drives the fade and the lock on the back button, while its type event decides
 * whether back is shown at all. A press is accepted only in the Open state, and confirm then takes
 * a route that depends on the menu type.
 */
#include "selection/SelPgControlPanManager.h"

#include "core/GameControl.h"
#include "platform/object/TemplateContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "selection/SelPgDiffPanelManager.h"
#include "selection/SelPgGameModePanManager.h"
#include "selection/SelectionMenuManager.h"

namespace fb {

void SelPgControlPanManager::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    _ctx.BindComponent(_p, "backBtn", backBtn);
    _ctx.BindComponent(_p, "confirmBtn", confirmBtn);
}

// Does its work once, since InitSelPgCtrl may be called for each opening. Subscribing the buttons
// again would run their handlers twice for one press.
void SelPgControlPanManager::SetRefs(SelectionMenuManager* _menu) {
    if (refSetted)
        return;
    selectMenuMgr = _menu;
    if (backBtn) {
        backBtnImg = backBtn->gameObject()->GetComponent<Image>();
        backBtn->onClick.Subscribe([this] { OnBackBtn(); });
    }
    if (confirmBtn) {
        confirmBtnImg = confirmBtn->gameObject()->GetComponent<Image>();
        confirmBtn->onClick.Subscribe([this] { OnConfirmBtn(); });
    }
    // Needs to precede the SetAlpha(0) in InitSelPgCtrl, so that the designed alphas are the ones
    // stored.
    group.Collect(gameObject());
    stateSub = Subscription(SelectionMenuManager::OnChangeSelMenuState,
                            SelectionMenuManager::OnChangeSelMenuState.Subscribe([this] { OnMenuState(); }));
    typeSub = Subscription(SelectionMenuManager::OnChangeSelMenuType,
                           SelectionMenuManager::OnChangeSelMenuType.Subscribe([this] { OnMenuType(); }));
    refSetted = true;
}

void SelPgControlPanManager::OnDestroy() {
    stateSub.Reset();
    typeSub.Reset();
}

// Starts with the character taken as valid and the panel invisible. The difficulty and mode flags
// are kept from before, so confirm stays locked until both have been reported valid.
void SelPgControlPanManager::InitSelPgCtrl(SelectionMenuManager* _menu) {
    SetRefs(_menu);
    pgValid = true;
    SetConfirmBtnInteractable(pgValid, diffValid, modValid);
    SetAlpha(0);
}

// Each setter passes all three flags on, so the order in which the panels report does not matter.
void SelPgControlPanManager::SetPgValid(bool _cond) {
    pgValid = _cond;
    SetConfirmBtnInteractable(pgValid, diffValid, modValid);
}
void SelPgControlPanManager::SetDiffValid(bool _cond) {
    diffValid = _cond;
    SetConfirmBtnInteractable(pgValid, diffValid, modValid);
}
void SelPgControlPanManager::SetModValid(bool _cond) {
    modValid = _cond;
    SetConfirmBtnInteractable(pgValid, diffValid, modValid);
}

// One false flag is enough to lock the button: a valid character and difficulty with an invalid
// mode still give false. The arguments are not stored, so the next setter call recomputes from the
// fields.
void SelPgControlPanManager::SetConfirmBtnInteractable(bool _pg, bool _diff, bool _mod) {
    if (!confirmBtn)
        return;
    confirmBtn->interactable = _pg && _diff && _mod;
    // A dark plate barely shows the disabled tint: the label greys out too.
    std::vector<Graphic*> labels;
    confirmBtn->gameObject()->GetComponentsInChildren<Graphic>(labels, true);
    // Graphics on the button's own object are left out, because the button already tints that
    // plate itself; only those on child objects are changed.
    for (Graphic* g : labels)
        if (g->gameObject() != confirmBtn->gameObject())
            g->SetTint(confirmBtn->interactable ? Color::White() : Color{0.42f, 0.42f, 0.42f, 1});
}

bool SelPgControlPanManager::ConfirmInteractable() const {
    return confirmBtn && confirmBtn->interactable;
}

// Scales the stored alphas of the whole group, so 1 restores the designed look rather than making
// everything opaque.
void SelPgControlPanManager::SetAlpha(float _a) {
    group.Apply(_a);
}

void SelPgControlPanManager::Update(double) {
    if (fading && selectMenuMgr)
        SetAlpha(selectMenuMgr->currentAlpha);
}

void SelPgControlPanManager::OnMenuState() {
    if (!selectMenuMgr)
        return;
    switch (selectMenuMgr->selMenuState) {
        case SelectionMenuState::Opening:
            // Confirm is not touched here, as its interactable flag belongs to the validity rule.
            // Presses on it during a fade are refused by the state test in OnConfirmBtn.
            if (backBtn)
                backBtn->interactable = false;
            fading = true;
            break;
        case SelectionMenuState::Open:
            if (backBtn)
                backBtn->interactable = true;
            fading = false;
            // Sets the final value itself, because Update no longer follows currentAlpha once
            // fading is off.
            SetAlpha(1);
            break;
        case SelectionMenuState::Closing:
            fading = true;
            if (backBtn)
                backBtn->interactable = false;
            break;
        case SelectionMenuState::Close:
            // The press lock is lifted only after the fade-out, so a second press while the menu
            // is closing has no effect.
            alreadyClicked = false;
            if (backBtn)
                backBtn->interactable = false;
            fading = false;
            SetAlpha(0);
            break;
    }
}

void SelPgControlPanManager::OnMenuType() {
    // A character change after a death, a final node or a hand-over cannot be refused.
    if (selectMenuMgr && backBtn)
        backBtn->gameObject()->SetActive(selectMenuMgr->currentMenuType == SelectionMenuType::NewCamp);
}

// alreadyClicked is shared with confirm: whichever button is pressed first blocks the other too.
void SelPgControlPanManager::OnBackBtn() {
    if (!selectMenuMgr || selectMenuMgr->selMenuState != SelectionMenuState::Open || alreadyClicked)
        return;
    // Set before any call out, so a press arriving during those calls is already refused.
    alreadyClicked = true;
    // The hook is optional. When set, it runs before the menu is told to go back.
    if (selectMenuMgr->hooks.prepareMainMenuReturn)
        selectMenuMgr->hooks.prepareMainMenuReturn();
    selectMenuMgr->PlayMenuClick();
    selectMenuMgr->OnSelPgCtrlsBack();
}

// A new campaign still goes through a confirmation panel; the other three types continue the
// existing campaign with the chosen character.
void SelPgControlPanManager::OnConfirmBtn() {
    if (!selectMenuMgr || selectMenuMgr->selMenuState != SelectionMenuState::Open || alreadyClicked)
        return;
    alreadyClicked = true;
    selectMenuMgr->PlayMenuClick();
    auto* gc = GameControl::instance;
    switch (selectMenuMgr->currentMenuType) {
        case SelectionMenuType::NewCamp:
            // Missing panels have fallbacks: Easy without a difficulty panel, and standard mode
            // without a mode panel.
            selectMenuMgr->OpenCampConfirmPanel(
                selectMenuMgr->selPgDiffMgr ? selectMenuMgr->selPgDiffMgr->diffSelected
                                            : CampaignDifficulty::Easy,
                selectMenuMgr->selPgGameModeMgr && selectMenuMgr->selPgGameModeMgr->isExplorerMode);
            break;
        case SelectionMenuType::Dead:
            // GameControl is told of the choice only if it is waiting for one, and before the
            // campaign continues. The next two cases follow the same order with their own pending
            // flag. Without a GameControl the campaign still continues.
            if (gc && gc->isChangePgOnDeathPending)
                gc->OnPgSelectedAfterDeath();
            selectMenuMgr->ContinueCampWithNewChar();
            break;
        case SelectionMenuType::Selection:
            if (gc && gc->isChangePgOnSelectionPending)
                gc->OnPgSelectedAfterSelection();
            selectMenuMgr->ContinueCampWithNewChar();
            break;
        case SelectionMenuType::Final:
            if (gc && gc->isNodeFinalPending)
                gc->OnPgSelectedAfterFinal();
            selectMenuMgr->ContinueCampWithNewChar();
            break;
    }
}

}  // namespace fb
