/*
 * Handles the choice between standard and explorer mode for a new campaign, with standard
 * preselected whenever the panel is enabled. InitSelPgGameModeMgr must run before the rest, as
 * OnEnable and the event handlers depend on the menu it stores. A click updates isExplorerMode and
 * the two sprites, while the information buttons report to the pointer handlers, which swap the
 * briefing for the shared overlay. The menu's state events start and stop the fade, and Update
 * copies the menu's alpha to the group meanwhile.
 */
#include "selection/SelPgGameModePanManager.h"

#include "core/GameControl.h"
#include "platform/object/TemplateContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "selection/SelPgBriefPanelManager.h"
#include "selection/SelPgDiffOverPanManager.h"
#include "selection/SelPgDiffPanelManager.h"
#include "selection/SelPgGameModeBtnManager.h"
#include "selection/SelectionMenuManager.h"

namespace fb {

void SelPgGameModePanManager::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    _ctx.BindComponent(_p, "stdBtn", stdBtn);
    _ctx.BindComponent(_p, "explorerBtn", explorerBtn);
    _ctx.BindObject(_p, "explorerLockedBtnImg", explorerLockedBtnImg);
    _ctx.BindComponent(_p, "stdInfoBtn", stdInfoBtn);
    _ctx.BindComponent(_p, "explInfoBtn", explInfoBtn);
    _ctx.BindObject(_p, "panelContainerGo", panelContainerGo);
}

void SelPgGameModePanManager::OnDestroy() {
    stateSub.Reset();
    typeSub.Reset();
}

// Buttons and events are bound once; a repeated call only refreshes the lock, the sprites and the
// alpha.
void SelPgGameModePanManager::InitSelPgGameModeMgr(SelectionMenuManager* _menu) {
    if (!refSetted) {
        menu = _menu;
        btnSpriteOn = Sprite::Load("Menu/Buttons/SelModalityBtnOn");
        btnSpriteOff = Sprite::Load("Menu/Buttons/SelModalityBtnOff");
        if (stdBtn) {
            stdBtnImg = stdBtn->gameObject()->GetComponent<Image>();
            stdBtn->onClick.Subscribe([this] { OnGameModeBtnClick(0); });
        }
        if (explorerBtn) {
            explorerBtnImg = explorerBtn->gameObject()->GetComponent<Image>();
            explorerBtn->onClick.Subscribe([this] { OnGameModeBtnClick(1); });
        }
        if (stdInfoBtn)
            stdInfoBtn->InitSelPgGameModeBtn(this, 0);
        if (explInfoBtn)
            explInfoBtn->InitSelPgGameModeBtn(this, 1);
        stateSub =
            Subscription(SelectionMenuManager::OnChangeSelMenuState,
                         SelectionMenuManager::OnChangeSelMenuState.Subscribe([this] { OnMenuState(); }));
        typeSub = Subscription(SelectionMenuManager::OnChangeSelMenuType,
                               SelectionMenuManager::OnChangeSelMenuType.Subscribe([this] { OnMenuType(); }));
        refSetted = true;
    }
    ShowExplorerByStatus();
    SetButtons(false);
    group.Apply(0);
    // refSetted is already true here, so an OnEnable caused by this call gets past its guard.
    gameObject()->SetActive(true);
}

void SelPgGameModePanManager::ShowExplorerByStatus() {
    // Without a GameControl instance the explorer mode counts as locked.
    bool unlocked = GameControl::instance &&
                    GameControl::instance->GetExplorerModeStatus() == ExplorerModeStatus::Unlocked;
    if (explorerBtn)
        explorerBtn->gameObject()->SetActive(unlocked);
    if (explorerLockedBtnImg)
        explorerLockedBtnImg->SetActive(!unlocked);
    // The fade takes what is shown: the explorer button or the locked picture in its place.
    group.Clear();
    // Whichever of the two is hidden stays out of the group, which is rebuilt from scratch so that
    // a changed unlock status leaves no stale entry.
    std::vector<Object*> skip;
    if (explorerBtn && !unlocked)
        skip.push_back(explorerBtn->gameObject());
    if (explorerLockedBtnImg && unlocked)
        skip.push_back(explorerLockedBtnImg);
    group.Collect(gameObject(), skip);
}

void SelPgGameModePanManager::SetButtons(bool _explorer) {
    if (stdBtnImg && btnSpriteOn && btnSpriteOff)
        stdBtnImg->SetSprite(_explorer ? *btnSpriteOff : *btnSpriteOn);
    if (explorerBtnImg && btnSpriteOn && btnSpriteOff)
        explorerBtnImg->SetSprite(_explorer ? *btnSpriteOn : *btnSpriteOff);
}

void SelPgGameModePanManager::OnEnable() {
    if (!refSetted)
        return;
    // The unlock status may have changed while the panel was off, so it is read again before the
    // alpha is applied to the rebuilt group.
    ShowExplorerByStatus();
    group.Apply(menu ? menu->currentAlpha : 0);
    isExplorerMode = false;
    SetButtons(false);
    // Standard is already chosen, so the mode needs no click before confirm.
    if (menu)
        menu->SetSelPgCtrlModValid(true);
}

void SelPgGameModePanManager::OnGameModeBtnClick(int _id) {
    if (menu)
        menu->SetSelPgCtrlModValid(true);
    if (_id != 0 && _id != 1)
        return;
    isExplorerMode = _id == 1;
    SetButtons(isExplorerMode);
    if (menu)
        menu->PlayMenuClick();
}

void SelPgGameModePanManager::OnGameModeBtnPointerDown(int _id) {
    // Picks the opposite button: for _id 0 the explorer's mark is cleared, so the two are not
    // selected together.
    SelPgGameModeBtnManager* other = _id == 0 ? explInfoBtn : stdInfoBtn;
    if (other)
        other->SetSelected(false);
    // Passes -1 when no difficulty is picked or no difficulty panel is bound.
    if (menu && menu->selPgDiffOverMgr)
        menu->selPgDiffOverMgr->ShowSelPgDiffOverPan(
            false, menu->selPgDiffMgr ? menu->selPgDiffMgr->currentDiffIndex : -1, _id);
    if (menu && menu->selPgBriefMgr)
        menu->selPgBriefMgr->gameObject()->SetActive(false);
}

void SelPgGameModePanManager::OnGameModeBtnPointerUp(int _id) {
    // Unlike the pointer-down handler, this clears the mark of the button with the same id.
    SelPgGameModeBtnManager* b = _id == 0 ? stdInfoBtn : explInfoBtn;
    if (b)
        b->SetSelected(false);
    if (menu && menu->selPgDiffOverMgr)
        menu->selPgDiffOverMgr->HideSelPgDiffOverPan();
    if (menu && menu->selPgBriefMgr)
        menu->selPgBriefMgr->gameObject()->SetActive(true);
}

void SelPgGameModePanManager::SetAllUnselected() {
    if (stdInfoBtn)
        stdInfoBtn->SetSelected(false);
    if (explInfoBtn)
        explInfoBtn->SetSelected(false);
}

void SelPgGameModePanManager::Update(double) {
    if (fading && menu)
        group.Apply(menu->currentAlpha);
}

void SelPgGameModePanManager::OnMenuState() {
    // In other menu types the panel ignores state changes, so its alpha stays as last set.
    if (!menu || menu->currentMenuType != SelectionMenuType::NewCamp)
        return;
    switch (menu->selMenuState) {
        case SelectionMenuState::Opening:
        case SelectionMenuState::Closing:
            fading = true;
            break;
        case SelectionMenuState::Open:
            fading = false;
            // Sets the exact end value, since Update stops copying once fading is false.
            group.Apply(1);
            break;
        case SelectionMenuState::Close:
            fading = false;
            group.Apply(0);
            break;
    }
}

void SelPgGameModePanManager::OnMenuType() {
    if (menu && panelContainerGo)
        panelContainerGo->SetActive(menu->currentMenuType == SelectionMenuType::NewCamp);
}

}  // namespace fb
