/*
 * Stores one layer description, then hands the work to a coroutine chosen by the layer's type
 * text; both coroutines read that stored copy and reuse the depth computed at the start. The
 * picture path receives a sprite together with the archive it came from, and holds the archive in
 * assetToUnload. The particle path spans many frames, so it keeps its effect in an ObjectRef and
 * looks it up again after waiting. CleanUp ends the state subscription and unloads the archive,
 * either on the ClearingData state or on destruction, whichever comes first.
 */
#include "presentation/NodeLayerManager.h"

#include "core/AssetsBundleLoader.h"
#include "core/GameControl.h"
#include "platform/device/Log.h"
#include "platform/object/Object.h"
#include "platform/particles/ParticleEffects.h"
#include "platform/particles/UIParticlesDepthMask.h"
#include "platform/resources/ResourceArchive.h"
#include "platform/ui/Image.h"
#include "platform/ui/Templates.h"
#include "presentation/ParticleSizerManager.h"

namespace fb {
namespace {

// Used for log texts; gives an empty name when there is no GameControl, so logging needs no check
// of its own.
std::string CurrentNode() {
    return GameControl::instance ? GameControl::instance->CurrentNodeName() : std::string();
}

}  // namespace

void NodeLayerManager::InitNodeLayer(const NodeLayer& _layer) {
    nodeLayer.emplace(_layer);
    layerImg = gameObject()->GetComponent<Image>();
    // Layer 3 gets depth -30. The routines write the same value again when they lay out the rect.
    layerZ = static_cast<float>(_layer.layerId) * -10.0f;
    object().rect.localZ = layerZ;
    // The match is exact. Any other type starts no routine, but the depth is set and the state
    // subscription is made all the same.
    if (_layer.layerType == "layer")
        StartRoutine(PictureSequence());
    else if (_layer.layerType == "particles")
        StartRoutine(ParticleSequence());
    stateSub = Subscription(GameControl::OnChangeState,
                            GameControl::OnChangeState.Subscribe([this] { OnChangeState(); }));
}

Routine NodeLayerManager::PictureSequence() {
    const NodeLayer& layer = *nodeLayer;
    std::optional<Sprite> picture;
    if (layer.path.empty()) {
        Log::Error(
            "RILEVATO LAYER CON TYPE nullo o mancante. il layer non viene mostrato (node \"{}\", layer {})",
            CurrentNode(), layer.layerId);
    } else if (GameControl::instance && GameControl::instance->assetsLoader) {
        // The callback moves the archive into assetToUnload, which keeps it held after this
        // routine ends, until CleanUp.
        picture = GameControl::instance->assetsLoader->GetLayerSprite(
            layer.path,
            [this](std::shared_ptr<ResourceArchive> _archive) { assetToUnload = std::move(_archive); });
        if (!picture)
            Log::Error(
                "RILEVATO LAYER CON RISORSA MANCANTE O PATH ERRATO. il layer non viene mostrato (node "
                "\"{}\", "
                "picture \"{}\")",
                CurrentNode(), layer.path);
    }
    // An empty path, a failed load and an absent loader all end here; the last one writes no log
    // line. Disabling the Image keeps a widget without a sprite from being drawn.
    if (!picture) {
        if (layerImg)
            layerImg->SetEnabled(false);
        co_return;
    }
    if (layerImg) {
        layerImg->SetEnabled(true);
        layerImg->SetSprite(*picture);
        layerImg->SetPreserveAspect(true);
    }
    RectTransform& r = object().rect;
    r.SetLocalScale({1, 1, 0});
    r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r.SetPivot({0.5f, 0.5f});
    r.SetAnchoredPosition({static_cast<float>(layer.offsetX), static_cast<float>(layer.offsetY)});
    r.localZ = layerZ;
    r.SetSizeDelta({1920, 1080});
    if (auto* mask = gameObject()->GetComponent<UIParticlesDepthMask>()) {
        mask->alphaThreshold = 0.9f;
        mask->SetEnabled(true);
    }
    co_await NextFrame();
}

Routine NodeLayerManager::ParticleSequence() {
    const NodeLayer& layer = *nodeLayer;
    // Checked before the load, so a player with effects off does not pay for loading one.
    if (layer.particleEfx.empty() || (GameControl::instance && GameControl::instance->GetVideoEfxDisabled()))
        co_return;
    const std::string path = std::string(ParticleEffects::kFolder) + layer.particleEfx;
    auto request = ParticleEffects::LoadAsync(path);
    while (!request->isDone) co_await NextFrame();
    if (!request->result) {
        Log::Error("Particle layer: effect \"{}\" missing, the layer stays empty (node \"{}\")", path,
                   CurrentNode());
        co_return;
    }
    Object* effect = Templates::Instantiate(*request->result, gameObject());
    if (!effect)
        co_return;
    effect->rect.SetLocalScale({1, 1, 1});
    layerParticleGo.Set(effect);
    RectTransform& r = object().rect;
    r.SetLocalScale({1, 1, 0});
    r.SetAnchoredPosition({0, 0});
    r.localZ = layerZ;
    r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r.SetPivot({0.5f, 0.5f});
    co_await Seconds(kParticleSettleSeconds);
    // The effect can be destroyed during the wait, so it is fetched again through the ObjectRef
    // instead of using the earlier pointer.
    if (Object* e = layerParticleGo.get())
        ParticleSizerManager::InitEffect(*e);
}

void NodeLayerManager::OnChangeState() {
    if (GameControl::instance && GameControl::instance->gameState == GameState::ClearingData)
        CleanUp();
}

void NodeLayerManager::CleanUp() {
    // May run twice, on the state change and again in OnDestroy. The second run finds
    // assetToUnload empty and does not call Unload again.
    stateSub.Reset();
    if (assetToUnload)
        assetToUnload->Unload();
    assetToUnload.reset();
}

void NodeLayerManager::OnDestroy() {
    CleanUp();
}

}  // namespace fb
