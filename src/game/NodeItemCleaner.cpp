/*
 * Listens to game state changes from Awake on and destroys its own object when one finds the
 * controller in ClearingData.
 */
#include "game/NodeItemCleaner.h"

#include "core/GameControl.h"
#include "platform/object/Object.h"

namespace fb {

void NodeItemCleaner::Awake() {
    stateSub = Subscription(GameControl::OnChangeState, GameControl::OnChangeState.Subscribe([this] {
        auto* gc = GameControl::instance;
        if (!gc || gc->gameState != GameState::ClearingData)
            return;
        stateSub.Reset();
        Object::Destroy(gameObject());
    }));
}

}  // namespace fb
