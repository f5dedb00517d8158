/*
 * Turns the two answers of a confirmation into game state changes through GameControl, then hides
 * its own object. Without a GameControl an answer only hides the panel.
 */
#include "menus/NodeExitConfirmPanelManager.h"

#include "core/GameControl.h"
#include "platform/object/TemplateContext.h"
#include "platform/ui/Button.h"

namespace fb {

void NodeExitConfirmPanelManager::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    _ctx.BindComponent(_p, "yesBtnGo", yesBtnGo);
    _ctx.BindComponent(_p, "noBtnGo", noBtnGo);
}

void NodeExitConfirmPanelManager::OnEnable() {
    // Hiding and showing the panel enables it again; without this flag a second opening would
    // subscribe twice, and one click on yes would run OnYes two times.
    if (refSetted)
        return;
    refSetted = true;
    if (yesBtnGo)
        yesBtnGo->onClick.Subscribe([this] { OnYes(); });
    if (noBtnGo)
        noBtnGo->onClick.Subscribe([this] { OnNo(); });
}

void NodeExitConfirmPanelManager::OnYes() {
    if (auto* gc = GameControl::instance) {
        // Node first, so that the node's audio is resumed before its items are hidden.
        gc->ChangeGameState(GameState::Node);
        gc->ChangeGameState(GameState::Menu);
    }
    gameObject()->SetActive(false);
}

void NodeExitConfirmPanelManager::OnNo() {
    if (auto* gc = GameControl::instance)
        gc->ChangeGameState(GameState::Node);
    gameObject()->SetActive(false);
}

}  // namespace fb
