#include "packs/VersionPanelManager.h"

#include "core/GameControl.h"
#include "platform/device/Log.h"
#include "platform/object/Object.h"

namespace fb {

void VersionPanelManager::Awake() {
    versionTextGo.Set(object().Find("Text"));
    if (!versionTextGo.get())
        Log::Error("VersionPanelManager: no child Text under {}", object().name);
    stateSub = Subscription(GameControl::OnChangeState,
                            GameControl::OnChangeState.Subscribe([this] { OnChangeState(); }));
    // The menu may be built after the state it has to follow was set (a warp straight into a node).
    OnChangeState();
}

void VersionPanelManager::OnChangeState() {
    Object* text = versionTextGo.get();
    if (!text || !GameControl::instance)
        return;
    switch (GameControl::instance->gameState) {
        case GameState::IntroMovie:
        case GameState::Node:
            text->SetActive(false);
            break;
        case GameState::Menu:
            text->SetActive(true);
            break;
        default:
            break;
    }
}

void VersionPanelManager::OnDestroy() {
    stateSub.Reset();
}

}  // namespace fb
