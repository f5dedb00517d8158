/*
 * Wires the main menu's six buttons to their actions, walks them with the keyboard and animates
 * the passage to and from the character selection. OnChangeState sets the look and the fade flags
 * for a new game state, and Update works the flags off frame by frame until it asks for the next
 * state. Button handlers act in the Menu state alone, and all but the campaign button also heed
 * someBtnPressed. MainScreenManager reads currentAlpha and currentZoom to move the background in
 * step.
 */
#include "menus/MainMenuManager.h"

#include "core/GameControl.h"
#include "core/KEZUtility.h"
#include "menus/ButtonMenuCustomManager.h"
#include "menus/MenuManager.h"
#include "platform/device/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputReceiver.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"

namespace fb {

void MainMenuManager::Awake() {
    panMainMenuRay = gameObject()->GetComponent<InputReceiver>();
    if (!panMainMenuRay)
        panMainMenuRay = gameObject()->AddComponent<InputReceiver>();
    menuMgr = gameObject()->GetComponentInParent<MenuManager>();
    // The index ties each name in kButtonNames to its slot in buttons. A missing button leaves its
    // slot null, so every later use of a slot tests it first.
    for (size_t i = 0; i < kButtonNames.size(); ++i) {
        // The buttons sit in the menu's own layout group ("Buttons") or right under it.
        Object* b = gameObject()->Find(std::string("Buttons/") + kButtonNames[i]);
        if (!b)
            b = gameObject()->Find(kButtonNames[i]);
        if (!b) {
            Log::Error("MainMenu: no button {}", kButtonNames[i]);
            continue;
        }
        buttons[i] = b->GetComponent<Button>();
        if (auto* img = b->GetComponent<Image>())
            mainMenuImages.push_back(img);
        if (Object* inner = b->Find("BtnImage")) {
            if (auto* img = inner->GetComponent<Image>())
                mainMenuImages.push_back(img);
            std::vector<Text*> texts;  // the text and its outline copy
            inner->GetComponentsInChildren<Text>(texts, true);
            mainMenuTexts.insert(mainMenuTexts.end(), texts.begin(), texts.end());
        }
    }
    // The handler pointer is captured by value because the click comes after this lambda's own
    // arguments are gone. The numbers below are positions in kButtonNames; reordering that array
    // would also upset RefreshContinue, which uses 1 and 2.
    auto bind = [this](int _i, void (MainMenuManager::*_fn)()) {
        if (buttons[_i])
            buttons[_i]->onClick.Subscribe([this, _fn] { (this->*_fn)(); });
    };
    bind(0, &MainMenuManager::OnCampaignBtn);
    bind(1, &MainMenuManager::OnContinueBtn);
    bind(2, &MainMenuManager::OnLoadBtn);
    bind(3, &MainMenuManager::OnHelpBtn);
    bind(4, &MainMenuManager::OnTrophiesBtn);
    bind(5, &MainMenuManager::OnOptionBtn);
    stateSub = Subscription(GameControl::OnChangeState,
                            GameControl::OnChangeState.Subscribe([this] { OnChangeState(); }));
}

void MainMenuManager::OnDestroy() {
    stateSub.Reset();
}

void MainMenuManager::OnEnable() {
    someBtnPressed = false;
    RefreshContinue();
}

bool MainMenuManager::CanContinue() {
    auto* gc = GameControl::instance;
    if (!gc)
        return false;
    auto slots = gc->GetCurrentCampSlotsDataStrings();
    return slots && !slots->empty();
}

void MainMenuManager::RefreshContinue() {
    // Continue is offered only with a campaign to continue; load only with a campaign at all.
    if (buttons[1])
        buttons[1]->gameObject()->SetActive(CanContinue());
    if (buttons[2])
        buttons[2]->interactable = GameControl::instance && GameControl::instance->GotAnyCampData();
    // The stack closes over a hidden continue at once, not at the end of the frame: a tap in the
    // same frame must find the buttons where they are drawn.
    LayoutGroup::RebuildAll(gameObject());
}

// The value is not clamped, so the last step of a fade may pass its end: 0.95 plus a 0.15 s frame
// over 0.75 s gives 1.15. OnChangeState applies the exact 0 or 1.
void MainMenuManager::ApplyAlpha(float _a) {
    currentAlpha = _a;
    for (auto* g : mainMenuImages) g->SetAlpha(_a);
    for (auto* g : mainMenuTexts) g->SetAlpha(_a);
}

void MainMenuManager::Update(double _dt) {
    float dt = static_cast<float>(_dt);
    auto* gc = GameControl::instance;
    if (fadingOn) {
        ApplyAlpha(currentAlpha + dt / fadeTime);
        if (currentAlpha >= 0.99f) {
            fadingOn = false;
            if (gc)
                gc->ChangeGameState(GameState::Menu);
        }
    }
    // With the default values alpha falls from 1 to the limit of 0.25 in about 0.56 s. The zoom
    // starts there, while the fade runs on to its end at about 0.74 s.
    if (fadingOff) {
        ApplyAlpha(currentAlpha - dt / fadeTime);
        if (currentAlpha <= alphaLimit)
            zoomOut = true;
        if (currentAlpha <= 0.01f)
            fadingOff = false;
    }
    // Tested after the fade, so the zoom begins in the very frame that reaches the limit. Going
    // from 1 to 1.55 takes about 0.41 s, longer than the rest of the fade, so the zoom is what
    // ends the transition.
    if (zoomOut) {
        currentZoom += dt / ZoomTime;
        if (currentZoom >= maxZoom) {
            zoomOut = false;
            if (gc)
                gc->ChangeGameState(GameState::CampaignSelection);
        }
    }
}

// Sets the starting point of each transition and the resting look at either end. Menu alone
// switches input on; both transitions and the selection switch it off, and other states leave the
// menu as it was.
void MainMenuManager::OnChangeState() {
    auto* gc = GameControl::instance;
    if (!gc)
        return;
    switch (gc->gameState) {
        case GameState::Menu:
            currentZoom = 1;
            panMainMenuRay->SetInputEnabled(true);
            ApplyAlpha(1);
            // Opened again by the menu manager: shown anew, whether or not it was hidden meanwhile.
            someBtnPressed = false;
            RefreshContinue();
            break;
        case GameState::TransitionToSelection:
            currentZoom = 1;
            panMainMenuRay->SetInputEnabled(false);
            ApplyAlpha(1);
            fadingOff = true;
            fadingOn = false;
            break;
        case GameState::CampaignSelection:
            currentZoom = 1;
            panMainMenuRay->SetInputEnabled(false);
            ApplyAlpha(0);
            // Stops whatever Update was still running, so no leftover fade or zoom can alter the
            // hidden menu or ask for another state.
            fadingOn = fadingOff = zoomOut = false;
            break;
        case GameState::TransitionToMenu:
            panMainMenuRay->SetInputEnabled(false);
            ApplyAlpha(0);
            fadingOn = true;
            fadingOff = false;
            break;
        default:
            break;
    }
}

void MainMenuManager::OnCampaignBtn() {
    auto* gc = GameControl::instance;
    if (!gc || gc->gameState != GameState::Menu)
        return;
    if (menuMgr)
        menuMgr->PlayMenuClickClip();
    gc->ChangeGameState(GameState::TransitionToSelection);
}

void MainMenuManager::OnContinueBtn() {
    auto* gc = GameControl::instance;
    if (!gc || gc->gameState != GameState::Menu || someBtnPressed || !CanContinue())
        return;
    // Raised before the load is asked for, so a second tap cannot start another one while the
    // state is still Menu.
    someBtnPressed = true;
    if (menuMgr) {
        menuMgr->PlayMenuClickClip();
        menuMgr->FadeOutMusicAudio();
    }
    // A working slot that has not yet recorded a node (its first node is left through no choice)
    // is still at its character's start.
    std::string node = gc->GetCurrentSlotLastVisitedNode();
    if (node.empty())
        node = KEZUtility::GetPgStartingNode(gc->GetCurrentPg());
    gc->LoadNodeSceneFromMenu(node, false);
}

void MainMenuManager::OnLoadBtn() {
    auto* gc = GameControl::instance;
    if (!gc || gc->gameState != GameState::Menu || someBtnPressed || !gc->GotAnyCampData())
        return;
    // The load panel resets the guard when it is closed; until it is in the menus nothing opens,
    // so the guard stays down.
    if (menuMgr && menuMgr->loadPanelMgr)
        someBtnPressed = true;
    if (menuMgr) {
        menuMgr->PlayMenuClickClip();
        menuMgr->OpenLoadPanel();
    }
}

void MainMenuManager::OnTrophiesBtn() {
    auto* gc = GameControl::instance;
    if (!gc || gc->gameState != GameState::Menu || someBtnPressed)
        return;
    // Raised only when there is a panel to open: without one OpenTrophiesPanel just logs, and the
    // menu would stay in view with its guard up.
    if (menuMgr && menuMgr->trophiesMenu)
        someBtnPressed = true;
    if (menuMgr) {
        menuMgr->PlayMenuClickClip();
        menuMgr->OpenTrophiesPanel("fromMenu");
    }
}

void MainMenuManager::OnOptionBtn() {
    auto* gc = GameControl::instance;
    if (!gc || gc->gameState != GameState::Menu || someBtnPressed)
        return;
    if (!menuMgr)
        return;
    menuMgr->PlayMenuClickClip();
    if (!menuMgr->optionMenu) {
        Log::Info("MainMenu: the options menu is not in the menus yet");
        return;
    }
    someBtnPressed = true;
    menuMgr->SwitchPanel(menuMgr->optionMenu);
}

void MainMenuManager::OnHelpBtn() {
    auto* gc = GameControl::instance;
    if (!gc || gc->gameState != GameState::Menu || someBtnPressed || !menuMgr)
        return;
    menuMgr->PlayMenuClickClip();
    if (Object* help = menuMgr->gameObject()->Find("HelpPanel")) {
        someBtnPressed = true;
        menuMgr->SwitchPanel(help);
    } else {
        Log::Info("MainMenu: the help panel is not in the menus yet");
    }
}

void MainMenuManager::MoveFocus(int _step) {
    // Walks the buttons that are shown, wrapping round, and gives the focused one its over look.
    int n = static_cast<int>(buttons.size());
    // Before the first arrow key the start is chosen so that one step lands on an end of the row:
    // Down goes from -1 to 0, Up from 0 to (0 - 1 + 6) % 6 = 5. Adding n keeps the remainder from
    // going negative.
    int i = keyFocus < 0 ? (_step > 0 ? -1 : 0) : keyFocus;
    // At most one full round, so the loop ends even when no button is shown. A hidden Continue is
    // passed over: from 0 the step goes through 1 to 2.
    for (int tries = 0; tries < n; ++tries) {
        i = (i + _step + n) % n;
        if (buttons[i] && buttons[i]->gameObject()->activeInHierarchy())
            break;
    }
    keyFocus = i;
    for (int k = 0; k < n; ++k)
        if (buttons[k])
            if (auto* look = buttons[k]->gameObject()->GetComponent<ButtonMenuCustomManager>())
                look->SetOver(k == keyFocus);
}

// Keys are ignored while the menu's input is off, as during the transitions. Return tests again
// that the focused button is shown, because Continue may have been hidden since the focus reached
// it.
void MainMenuManager::OnKey(const std::string& _key) {
    if (!panMainMenuRay->IsInputEnabled())
        return;
    if (_key == "Up" || _key == "Left")
        MoveFocus(-1);
    else if (_key == "Down" || _key == "Right" || _key == "Tab")
        MoveFocus(1);
    else if ((_key == "Return" || _key == "Keypad Enter") && keyFocus >= 0 && buttons[keyFocus] &&
             buttons[keyFocus]->gameObject()->activeInHierarchy())
        buttons[keyFocus]->Press();
}

}  // namespace fb
