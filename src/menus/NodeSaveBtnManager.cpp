/*
 * Turns a click on the Button beside it into a change to GameState::NodeSave.
 */
#include "menus/NodeSaveBtnManager.h"

#include "core/GameControl.h"
#include "core/NodeManager.h"
#include "platform/object/Object.h"
#include "platform/ui/Button.h"

namespace fb {

void NodeSaveBtnManager::Start() {
    if (auto* b = gameObject()->GetComponent<Button>())
        b->onClick.Subscribe([this] { OnSaveBtnClick(); });
}

void NodeSaveBtnManager::OnSaveBtnClick() {
    auto* gc = GameControl::instance;
    // Refused clicks leave alreadyclicked false, so pressing during a choice does not use up the
    // one request.
    if (!gc || gc->gameState != GameState::Node || alreadyclicked)
        return;
    auto* node = gc->nodeMgr.get();
    if (node && node->choiceState != ChoiceState::Unselected)
        return;
    alreadyclicked = true;
    gc->ChangeGameState(GameState::NodeSave);
}

}  // namespace fb
