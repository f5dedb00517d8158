/*
 * Builds the background of a node from its list of layers and takes it down again on ClearingData.
 * InitBackGround first fits its own rectangle, then instantiates one template per layer and passes
 * each layer on to that widget's NodeLayerManager. The state subscription made in Awake lasts
 * until ClearingData or OnDestroy.
 */
#include "presentation/BackgroundManager.h"

#include "core/GameControl.h"
#include "platform/device/Log.h"
#include "platform/object/Object.h"
#include "platform/object/TemplateContext.h"
#include "platform/ui/Templates.h"
#include "presentation/NodeLayerManager.h"

namespace fb {

void BackgroundManager::Awake() {
    stateSub = Subscription(GameControl::OnChangeState,
                            GameControl::OnChangeState.Subscribe([this] { OnChangeState(); }));
}

void BackgroundManager::OnDestroy() {
    stateSub.Reset();
}

void BackgroundManager::OnChangeState() {
    if (!GameControl::instance || GameControl::instance->gameState != GameState::ClearingData)
        return;
    // The subscription goes first, so that a further state change cannot ask for the destruction a
    // second time.
    stateSub.Reset();
    Object::Destroy(gameObject());
}

void BackgroundManager::InitBackGround(const std::vector<NodeLayer>& _layers) {
    RectTransform& r = object().rect;
    r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r.SetPivot({0.5f, 0.5f});
    r.SetLocalScale({1, 1, 1});
    r.SetAnchoredPosition({0, 0});
    r.localZ = valueZ;
    r.SetSizeDelta({1920, 1080});
    for (size_t i = 0; i < _layers.size(); ++i) {
        const NodeLayer& layer = _layers[i];
        // A layer without a kind is left out but keeps its number, so the names match the node file.
        if (layer.layerType.empty())
            continue;
        // The index counts skipped layers too: kinds "layer", "" and "smoke" give "nodeLayer_0"
        // from NodeLayer and "nodeLayer_2" from NodeLayerParticle.
        Object* go = Templates::Instantiate(layer.layerType == "layer" ? "NodeLayer" : "NodeLayerParticle",
                                            gameObject());
        if (!go)
            continue;
        go->name = "nodeLayer_" + std::to_string(i);
        // A widget without the manager keeps its place and name but receives no layer data.
        if (auto* mgr = go->GetComponent<NodeLayerManager>())
            mgr->InitNodeLayer(layer);
        else
            Log::Error("BackgroundManager: the layer template of \"{}\" has no NodeLayerManager", go->name);
    }
}

void BackgroundManager::ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) {
    _ctx.Read(_props, "valueZ", valueZ);
}

}  // namespace fb
