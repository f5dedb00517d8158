/*
 * Runs once at Start: NodeFeederLogic reads and judges the node, then a NodeManager is added to
 * this same object and given the data. Any outcome but StartNode logs its failure line and creates
 * no manager.
 */
#include "game/NodeFeeder.h"

#include "core/GameControl.h"
#include "core/NodeFeederLogic.h"
#include "core/NodeManager.h"
#include "platform/device/Log.h"
#include "platform/object/Object.h"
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
        if (gc->mainCanvasMgr)
            gc->mainCanvasMgr->ShowThxPanel();
        return;
    }
    nodeData = result.node;
    nodeMgr = gameObject()->AddComponent<NodeManager>();
    // Done before InitNodeMgr, which changes the game state, so the controller has been given the
    // new manager by the time listeners run.
    gc->SetNodeMgr(nodeMgr);
    Log::Info("NodeFeeder: read node {} ({} choices)", nodeData->nodeName, nodeData->nodeChoices.size());
    nodeMgr->InitNodeMgr(nodeData);
}

}  // namespace fb
