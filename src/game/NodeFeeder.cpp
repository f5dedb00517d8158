#include "game/NodeFeeder.h"

#include "core/GameControl.h"
#include "core/NodeFeederLogic.h"
#include "core/NodeManager.h"
#include "platform/object/Object.h"
#include "platform/ui/Text.h"
#include "platform/device/Log.h"
#include "presentation/MainCameraManager.h"
#include "presentation/MainCanvasManager.h"

namespace fb {

void NodeFeeder::Start() {
    auto* gc = GameControl::instance;
    if (!gc) {
        Log::Error("NodeFeeder: no game controller");
        return;
    }
    nodeName = gc->nextNodeName;
    auto result = NodeFeederLogic::Feed(nodeName, gc->currentLang);
    if (result.outcome != NodeFeederLogic::Outcome::StartNode) {
        Log::Error("{}", result.failureLine);
        if (gc->mainCanvasMgr) gc->mainCanvasMgr->ShowThxPanel();
        return;
    }
    nodeData = result.node;
    nodeMgr = gameObject()->AddComponent<NodeManager>();
    nodeMgr->nodeName = nodeData->nodeName;
    nodeMgr->isCircular = nodeData->nodeCircular;
    nodeMgr->isMovie = nodeData->nodeBackground.isMovie;
    nodeMgr->nodeDeadList.assign(nodeData->nodeDeadList.begin(), nodeData->nodeDeadList.end());
    gc->SetNodeMgr(nodeMgr);
    // Shown only in developer mode: the panel is hidden otherwise.
    if (gc->nodeNamePanel)
        if (auto* t = gc->nodeNamePanel->GetComponent<Text>()) t->SetText(nodeMgr->nodeName);
    Log::Info("NodeFeeder: read node {} ({} choices)", nodeData->nodeName, nodeData->nodeChoices.size());
    // Playing the node comes with the node runtime; until then the read node leads back to the menu.
    gc->ChangeGameState(GameState::Menu);
    if (auto* cam = MainCameraManager::Find()) cam->StartFadeInCam();
}

}  // namespace fb
