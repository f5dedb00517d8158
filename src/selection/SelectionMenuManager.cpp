/*
 * Runs the character selection menu as two linked values: a menu type, which decides the
 * characters on offer, and a state that goes from Opening to Open to Closing to Close. Changes of
 * either are raised as static events, and the panels react by reading the menu's fields. Game
 * state changes start an opening; Update moves currentAlpha and ends each fade by changing state;
 * the panels copy that alpha. Keys, arrows and the control panel act on currentPgId, and a
 * confirmation creates or continues a campaign and loads the chosen character's node.
 */
#include "selection/SelectionMenuManager.h"

#include <algorithm>

#include "core/GameControl.h"
#include "core/KEZUtility.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/device/Log.h"
#include "platform/object/TemplateContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputReceiver.h"
#include "selection/SelPgArrowManager.h"
#include "selection/SelPgBriefPanelManager.h"
#include "selection/SelPgControlPanManager.h"
#include "selection/SelPgDiffOverPanManager.h"
#include "selection/SelPgDiffPanelManager.h"
#include "selection/SelPgGameModePanManager.h"
#include "selection/SelPgInfoPanelManager.h"

namespace fb {

// These events carry no data, so selMenuState and currentMenuType must be written before Raise for
// listeners to read the new value.
Event<> SelectionMenuManager::OnChangeSelMenuState;
Event<> SelectionMenuManager::OnChangeSelMenuType;

void SelectionMenuManager::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    _ctx.BindComponents(_p, "pgImages", pgImages);
    _ctx.BindComponent(_p, "selMenuBackImg", selMenuBackImg);
    _ctx.BindObject(_p, "pgSelLockImageGo", pgSelLockImageGo);
    _ctx.BindComponent(_p, "selPgBriefMgr", selPgBriefMgr);
    _ctx.BindComponent(_p, "selPgInfoMgr", selPgInfoMgr);
    _ctx.BindComponent(_p, "selArrowsMgr", selArrowsMgr);
    _ctx.BindComponent(_p, "selPgDiffMgr", selPgDiffMgr);
    _ctx.BindComponent(_p, "selPgDiffOverMgr", selPgDiffOverMgr);
    _ctx.BindComponent(_p, "selPgGameModeMgr", selPgGameModeMgr);
    _ctx.BindComponent(_p, "selPgCtrlMgr", selPgCtrlMgr);
}

void SelectionMenuManager::Awake() {
    // Added if absent, because later code uses panSelRay without a null check.
    panSelRay = gameObject()->GetComponent<InputReceiver>();
    if (!panSelRay)
        panSelRay = gameObject()->AddComponent<InputReceiver>();
    panelAudio = gameObject()->GetComponent<AudioSourceComponent>();
    if (pgSelLockImageGo)
        pgSelLockImg = pgSelLockImageGo->GetComponent<Image>();
    // Only logged: SetPortraitAlpha checks its index, so a short list is tolerated there.
    if (pgImages.size() != 4)
        Log::Error("SelectionMenu: {} portraits instead of 4", pgImages.size());

    // Written directly, without an event; the Close change at the end of Awake is the first state
    // the panels hear of.
    selMenuState = SelectionMenuState::Opening;
    currentMenuType = SelectionMenuType::NewCamp;
    // The difficulty, mode and information panels subscribe later in Awake, so this type event
    // does not reach them.
    SetSelectionMenuType(SelectionMenuType::NewCamp, nullptr);
    if (selPgBriefMgr)
        selPgBriefMgr->SetBriefOnPg(2, this);
    if (selPgCtrlMgr)
        selPgCtrlMgr->InitSelPgCtrl(this);
    if (selPgDiffMgr)
        selPgDiffMgr->InitSelPgDiffPanel(this);
    if (selPgGameModeMgr)
        selPgGameModeMgr->InitSelPgGameModeMgr(this);
    if (selPgDiffOverMgr && !selPgDiffOverMgr->refSetted)
        selPgDiffOverMgr->SetReferences(this);
    if (selArrowsMgr)
        selArrowsMgr->InitArrowsPanel(this);
    if (selPgInfoMgr) {
        selPgInfoMgr->InitSelPgInfoPanel(this);
        selPgInfoMgr->gameObject()->SetActive(false);
    }
    stateSub = Subscription(GameControl::OnChangeState,
                            GameControl::OnChangeState.Subscribe([this] { OnGameStateChanged(); }));
    // Comes last, when the panels have subscribed, so that they start reset and transparent.
    ChangeSelMenuState(SelectionMenuState::Close);
}

void SelectionMenuManager::OnDestroy() {
    stateSub.Reset();
}

void SelectionMenuManager::OnGameStateChanged() {
    auto* gc = GameControl::instance;
    if (!gc)
        return;
    switch (gc->gameState) {
        case GameState::Menu:
            panSelRay->SetInputEnabled(false);
            break;
        case GameState::TransitionToSelection:
            SetSelectionMenuType(SelectionMenuType::NewCamp, nullptr);
            break;
        case GameState::CampaignSelection:
            ChangeSelMenuState(SelectionMenuState::Opening);
            break;
        case GameState::Node:
            // Resets the menu for its next use. ApplyAlpha(0) hides it at once but leaves
            // fadingOff alone, so a Closing fade still under way reaches Close in the next Update.
            SetSelectionMenuType(SelectionMenuType::NewCamp, nullptr);
            if (selPgCtrlMgr)
                selPgCtrlMgr->alreadyClicked = false;
            panSelRay->SetInputEnabled(false);
            ApplyAlpha(0);
            break;
        default:
            break;
    }
}

bool SelectionMenuManager::IsSelectable(int _pg) const {
    return std::find(selectablePgIndexes.begin(), selectablePgIndexes.end(), _pg) !=
           selectablePgIndexes.end();
}

bool SelectionMenuManager::IsPgAvailable(int _pg) const {
    // With a network, or no hook to ask, each character is available; offline the narrative pack
    // must be installed, and a missing hook for that counts as not installed.
    if (!hooks.hasNetwork || hooks.hasNetwork())
        return true;
    return hooks.narrativePackInstalled && hooks.narrativePackInstalled(_pg);
}

bool SelectionMenuManager::inputEnabled() const {
    return panSelRay && panSelRay->IsInputEnabled();
}

void SelectionMenuManager::PlayMenuClick() const {
    if (hooks.playMenuClickClip)
        hooks.playMenuClickClip();
}

void SelectionMenuManager::SetPgValid(bool _cond) {
    if (selPgCtrlMgr)
        selPgCtrlMgr->SetPgValid(_cond);
}

void SelectionMenuManager::SetPortraitAlpha(int _pg, float _a) {
    if (_pg >= 0 && _pg < static_cast<int>(pgImages.size()) && pgImages[_pg])
        pgImages[_pg]->SetAlpha(_a);
}

void SelectionMenuManager::SetSelectionMenuType(SelectionMenuType _type,
                                                const std::vector<std::string>* _deadList) {
    currentMenuType = _type;
    // Listeners run before the character list is refilled, so they can rely on currentMenuType
    // only.
    OnChangeSelMenuType.Raise();
    selectablePgIndexes = {};
    auto hideAll = [this] {
        for (int i = 0; i < 4; ++i) SetPortraitAlpha(i, 0);
        if (pgSelLockImageGo)
            pgSelLockImageGo->SetActive(false);
    };
    switch (_type) {
        case SelectionMenuType::NewCamp:
            // Characters 0 and 3 can still be viewed with the arrows, but appear locked.
            selectablePgIndexes = {1, 2};
            currentPgId = 2;
            hideAll();
            SetPgValid(true);
            break;
        case SelectionMenuType::Selection:
            SetSelPgCtrlDiffValid(true);
            SetSelPgCtrlModValid(true);
            selectablePgIndexes = {0, 1, 2, 3};
            currentPgId = 2;
            hideAll();
            SetPgValid(IsPgAvailable(2));
            break;
        case SelectionMenuType::Dead:
        case SelectionMenuType::Final:
            // An entry's position is the character and its text the node that
            // ContinueCampWithNewChar loads; "0" marks one that cannot be chosen. Entries "0",
            // "a", "0", "b" give selectable 1 and 3, with 3, the last, shown first.
            nodeDeadList = _deadList ? *_deadList : std::vector<std::string>{};
            for (int i = 0; i < static_cast<int>(nodeDeadList.size()); ++i)
                if (nodeDeadList[i] != "0") {
                    selectablePgIndexes.push_back(i);
                    currentPgId = i;
                }
            SetSelPgCtrlDiffValid(true);
            SetSelPgCtrlModValid(true);
            SetPgValid(IsPgAvailable(currentPgId));
            break;
    }
}

void SelectionMenuManager::ChangeSelMenuState(SelectionMenuState _newState) {
    selMenuState = _newState;
    // Raised before the switch below, so listeners still see the previous currentAlpha and input
    // setting.
    OnChangeSelMenuState.Raise();
    switch (_newState) {
        case SelectionMenuState::Opening:
            panSelRay->SetInputEnabled(false);
            if (selPgBriefMgr)
                selPgBriefMgr->SetBriefOnPg(currentPgId, this);
            fadingOn = true;
            fadingOff = false;
            break;
        case SelectionMenuState::Open:
            panSelRay->SetInputEnabled(true);
            // Closes the gap between the 0.99 threshold in Update and full opacity.
            ApplyAlpha(1);
            fadingOn = fadingOff = false;
            break;
        case SelectionMenuState::Closing:
            panSelRay->SetInputEnabled(false);
            fadingOn = false;
            fadingOff = true;
            break;
        case SelectionMenuState::Close:
            panSelRay->SetInputEnabled(false);
            ApplyAlpha(0);
            fadingOn = fadingOff = false;
            break;
    }
}

// Only the current portrait follows the fade, so a change of currentPgId has to swap the portrait
// alphas itself, as OnArrowClick does.
void SelectionMenuManager::ApplyAlpha(float _a) {
    currentAlpha = _a;
    if (selMenuBackImg)
        selMenuBackImg->SetAlpha(_a);
    SetPortraitAlpha(currentPgId, _a);
    if (pgSelLockImg)
        pgSelLockImg->SetAlpha(_a);
}

void SelectionMenuManager::Update(double _dt) {
    float dt = static_cast<float>(_dt);
    if (fadingOn) {
        // A full fade takes fadeTime seconds; with dt a tenth of it, alpha moves by 0.1 per frame.
        ApplyAlpha(currentAlpha + dt / fadeTime);
        if (currentAlpha >= 0.99f)
            ChangeSelMenuState(SelectionMenuState::Open);
    } else if (fadingOff) {
        ApplyAlpha(currentAlpha - dt / fadeTime);
        auto* gc = GameControl::instance;
        // The return to the main menu starts while a quarter of the fade is left, and only from
        // CampaignSelection, so it is not requested again once the game state has changed.
        if (currentAlpha <= 0.25f && gc && gc->gameState == GameState::CampaignSelection)
            gc->ChangeGameState(GameState::TransitionToMenu);
        if (currentAlpha <= 0.01f)
            ChangeSelMenuState(SelectionMenuState::Close);
    }
}

void SelectionMenuManager::OnArrowClick(bool _right) {
    int previous = currentPgId;
    // Wraps around the four characters: right from 3 gives 4 and so 0, while left from 0 gives -1
    // and has to become 3, since the result indexes panelsClipPaths.
    currentPgId =
        static_cast<int32_t>(KEZUtility::MathMod(static_cast<float>(currentPgId + (_right ? 1 : -1)), 4));
    if (panelAudio) {
        panelAudio->SetClipPath(panelsClipPaths[currentPgId]);
        panelAudio->Play();
    }
    SetPortraitAlpha(previous, 0);
    SetPortraitAlpha(currentPgId, 1);
    if (selPgBriefMgr)
        selPgBriefMgr->SetBriefOnPg(currentPgId, this);
    if (IsSelectable(currentPgId)) {
        if (pgSelLockImageGo)
            pgSelLockImageGo->SetActive(false);
        // A new campaign does not depend on IsPgAvailable; the other types do.
        SetPgValid(currentMenuType == SelectionMenuType::NewCamp ? true : IsPgAvailable(currentPgId));
    } else {
        if (pgSelLockImageGo)
            pgSelLockImageGo->SetActive(true);
        SetPgValid(false);
    }
    if ((currentMenuType == SelectionMenuType::Dead || currentMenuType == SelectionMenuType::Final) &&
        selPgInfoMgr)
        selPgInfoMgr->SetPgSelectd(currentPgId);
}

void SelectionMenuManager::SetSelPgCtrlDiffValid(bool _cond) {
    if (selPgCtrlMgr)
        selPgCtrlMgr->SetDiffValid(_cond);
}

void SelectionMenuManager::SetSelPgCtrlModValid(bool _cond) {
    if (selPgCtrlMgr)
        selPgCtrlMgr->SetModValid(_cond);
}

void SelectionMenuManager::OnSelPgCtrlsBack() {
    // Update carries on from here: it fades out, asks for the main menu and ends in Close.
    ChangeSelMenuState(SelectionMenuState::Closing);
    PlayMenuClick();
}

void SelectionMenuManager::OpenCampConfirmPanel(CampaignDifficulty _diff, bool _explorer) {
    // Input stays off while the name panel is up; OnConfirmCampExit turns it on again.
    panSelRay->SetInputEnabled(false);
    if (hooks.openCampConfirmPanel)
        hooks.openCampConfirmPanel(_diff, _explorer);
    else
        Log::Error("SelectionMenu: no campaign name panel to open");
}

void SelectionMenuManager::OnConfirmCampExit() {
    panSelRay->SetInputEnabled(true);
    if (selPgCtrlMgr)
        selPgCtrlMgr->alreadyClicked = false;
}

void SelectionMenuManager::OnConfirmCampOk(bool _explorer, CampaignDifficulty _diff,
                                           const std::string& _campName) {
    if (selPgDiffMgr)
        selPgDiffMgr->FadeOutDiffAudio();
    auto* gc = GameControl::instance;
    // The campaign is created before its node is loaded, and both steps read currentPgId; entering
    // GameState::Node sets that back to 2.
    if (gc)
        gc->CreateNewCampaing(_campName, KEZUtility::GetPgNameByIndex(currentPgId), _diff, _explorer);
    ChangeSelMenuState(SelectionMenuState::Closing);
    if (hooks.hideMainMenu)
        hooks.hideMainMenu();
    if (gc)
        gc->LoadNodeSceneFromMenu(KEZUtility::GetPgStartingNode(currentPgId), false);
}

void SelectionMenuManager::ContinueCampWithNewChar() {
    if (hooks.fadeOutMenuMusic)
        hooks.fadeOutMenuMusic();
    ChangeSelMenuState(SelectionMenuState::Closing);
    auto* gc = GameControl::instance;
    if (!gc)
        return;
    // The slot gets its new character before the node load is requested.
    gc->SetCharOnCurrentSlot(KEZUtility::GetPgNameByIndex(currentPgId));
    switch (currentMenuType) {
        case SelectionMenuType::Dead:
        case SelectionMenuType::Final:
            // The check guards against a list shorter than the character index.
            gc->LoadNodeSceneFromMenu(
                currentPgId < static_cast<int>(nodeDeadList.size()) ? nodeDeadList[currentPgId] : "", false);
            break;
        case SelectionMenuType::Selection:
            gc->LoadNodeSceneFromMenu(pgSelectionNode[currentPgId], false);
            break;
        case SelectionMenuType::NewCamp:
            break;
    }
}

// A result of true means the key belongs to this menu, even if the matching control is not
// interactable at the moment; with input off, each key is refused.
bool SelectionMenuManager::OnKey(const std::string& _key) {
    if (!inputEnabled())
        return false;
    if (_key == "Left" || _key == "Right") {
        if (selArrowsMgr && selArrowsMgr->ArrowsInteractable())
            OnArrowClick(_key == "Right");
        return true;
    }
    if (_key == "Return" || _key == "Keypad Enter") {
        if (selPgCtrlMgr && selPgCtrlMgr->ConfirmInteractable())
            selPgCtrlMgr->OnConfirmBtn();
        return true;
    }
    // Back is offered for a new campaign only; in the other types Escape is swallowed.
    if (_key == "Escape") {
        if (selPgCtrlMgr && currentMenuType == SelectionMenuType::NewCamp)
            selPgCtrlMgr->OnBackBtn();
        return true;
    }
    if (_key == "Up" || _key == "Down") {
        // Up and down walk the four difficulties of a new campaign.
        if (selPgDiffMgr && currentMenuType == SelectionMenuType::NewCamp)
            selPgDiffMgr->StepDifficulty(_key == "Down");
        return true;
    }
    return false;
}

}  // namespace fb
