/*
 * Keeps the title background and logo in step with the main menu by copying its alpha and zoom
 * each frame while a transition runs. SetMainMenu must come first: until then no state change is
 * heard and Update does nothing. OnChangeState sets the resting looks and switches the copying on
 * and off.
 */
#include "menus/MainScreenManager.h"

#include "core/GameControl.h"
#include "menus/MainMenuManager.h"
#include "platform/object/TemplateContext.h"
#include "platform/ui/Image.h"

namespace fb {

void MainScreenManager::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    _ctx.BindComponent(_p, "backImg", backImg);
    _ctx.BindComponent(_p, "logoImg", logoImg);
}

void MainScreenManager::OnDestroy() {
    stateSub.Reset();
}

// The background does not fade out with the logo: with a limit of 0.25 it keeps about 0.17 at
// alpha 0. At alpha 1 the sum would be about 1.17, which is why the Menu state sets 1 directly.
void MainScreenManager::SetAlpha(float _a) {
    if (backImg)
        backImg->SetAlpha(alphaLimit * 2.f / 3.f + _a);
    if (logoImg)
        logoImg->SetAlpha(_a);
}

void MainScreenManager::SetBackScale(float _s) {
    if (backImg)
        backImg->gameObject()->rect.SetLocalScale({_s, _s, 1});
}

void MainScreenManager::SetMainMenu(MainMenuManager* _mainMenu) {
    mainMenuMgr = _mainMenu;
    if (_mainMenu)
        alphaLimit = _mainMenu->alphaLimit;
    fading = false;
    stateSub = Subscription(GameControl::OnChangeState,
                            GameControl::OnChangeState.Subscribe([this] { OnChangeState(); }));
}

void MainScreenManager::Update(double) {
    if (!mainMenuMgr)
        return;
    if (fading)
        SetAlpha(mainMenuMgr->currentAlpha);
    auto* gc = GameControl::instance;
    // The zoom is followed only on the way to the selection; on the way back the scale stays at 1.
    if (gc && gc->gameState == GameState::TransitionToSelection && mainMenuMgr->currentZoom >= 1) {
        fading = true;
        SetBackScale(mainMenuMgr->currentZoom);
    }
}

void MainScreenManager::OnChangeState() {
    auto* gc = GameControl::instance;
    if (!gc)
        return;
    switch (gc->gameState) {
        case GameState::Menu:
            fading = false;
            SetBackScale(1);
            if (backImg)
                backImg->SetAlpha(1);
            if (logoImg)
                logoImg->SetAlpha(1);
            break;
        case GameState::CampaignSelection:
            SetAlpha(0);
            SetBackScale(1);
            fading = false;
            break;
        case GameState::TransitionToMenu:
            SetBackScale(1);
            fading = true;
            break;
        case GameState::TransitionToSelection:
            fading = true;
            break;
        default:
            break;
    }
}

}  // namespace fb
