/*
 * Loads the menu effects one after another in a coroutine, places them, and from then on switches
 * them and the particle camera by game state. InitParticleCamMgr starts that work once. The state
 * subscription is made only after the effects exist, so the end of the coroutine catches up with a
 * state that changed meanwhile. isEfxDisabled is a cached copy of the player's setting, refreshed
 * by SetEfxActivationByPlayerPref, and most of the switching goes by that copy.
 */
#include "presentation/ParticlesCameraManager.h"

#include "core/GameControl.h"
#include "platform/device/Log.h"
#include "platform/object/Object.h"
#include "platform/particles/ParticleEffects.h"
#include "platform/ui/Templates.h"
#include "presentation/MainCanvasManager.h"
#include "presentation/ParticleSizerManager.h"

namespace fb {
namespace {

// Builds a menu effect under _parent at (x, y) with depth _z; null when it cannot be read.
Object* PlaceMenuEffect(const TemplateAsset& _asset, Object* _parent, float _x, float _y, float _z,
                        bool _centre) {
    Object* effect = Templates::Instantiate(_asset, _parent);
    if (!effect)
        return nullptr;
    RectTransform& r = effect->rect;
    r.SetLocalScale({1, 1, 0});
    // When not centred, the effect keeps the anchors and pivot from its template, and the position
    // is applied on top of those.
    if (_centre) {
        r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        r.SetPivot({0.5f, 0.5f});
    }
    effect->SetLocalPosition({_x, _y});
    r.localZ = _z;
    // Done after the effect has its parent, because the sizer looks for the root canvas starting
    // from its own object to work out the factor.
    if (auto* sizer = effect->GetComponentInChildren<ParticleSizerManager>(true))
        sizer->InitParticle();
    return effect;
}

}  // namespace

void ParticlesCameraManager::InitParticleCamMgr() {
    // started blocks a second call while the loads are still running; refSetted turns true only
    // when everything is in place.
    if (refSetted || started)
        return;
    started = true;
    StartRoutine(MenuEffects());
}

Routine ParticlesCameraManager::MenuEffects() {
    cameraParticlesGo.Set(object().Find("CameraParticles"));
    // These pointers are used again after each wait below, so the canvas and its two screens must
    // outlive this routine.
    MainCanvasManager* canvas = GameControl::instance ? GameControl::instance->mainCanvasMgr : nullptr;
    Object* menuGo = canvas ? canvas->menuContainerGo : nullptr;
    Object* selGo = canvas ? canvas->screen2 : nullptr;

    mainMenuParticlesGos.clear();
    auto fog = ParticleEffects::LoadAsync(kFogMainMenu);
    while (!fog->isDone) co_await NextFrame();
    // A failed load or an absent screen skips just this effect; the routine carries on with the
    // next one.
    if (fog->result && menuGo)
        if (Object* e = PlaceMenuEffect(*fog->result, menuGo, 0, 0, 500, true))
            mainMenuParticlesGos.emplace_back(e);

    selMenuParticlesGos.clear();
    auto dust = ParticleEffects::LoadAsync(kDustSelMenu);
    while (!dust->isDone) co_await NextFrame();
    if (dust->result && selGo)
        if (Object* e = PlaceMenuEffect(*dust->result, selGo, 0, -250, 1000, false)) {
            // Moves the dust ahead of the screen's other children in sibling order. The fog added
            // next is not moved.
            e->SetAsFirstSibling();
            selMenuParticlesGos.emplace_back(e);
        }

    auto selFog = ParticleEffects::LoadAsync(kFogSelMenu);
    while (!selFog->isDone) co_await NextFrame();
    if (selFog->result && selGo)
        if (Object* e = PlaceMenuEffect(*selFog->result, selGo, 0, 0, 500, true))
            selMenuParticlesGos.emplace_back(e);

    if (!menuGo || !selGo)
        Log::Error("ParticlesCameraManager: no menu or selection screen for the menu effects");
    // Has to follow the loading, since it acts on the effects in the two lists.
    SetEfxActivationByPlayerPref();
    // Outside the Menu state the call above only refreshes the flag, so the new effects are hidden
    // here in that case too.
    if (isEfxDisabled)
        HideMenuEffects();
    stateSub = Subscription(GameControl::OnChangeState,
                            GameControl::OnChangeState.Subscribe([this] { OnChangeState(); }));
    refSetted = true;
    // A game that left the menu while the effects were loading (a warp straight into a node) gets
    // what those state changes would have done.
    if (GameControl::instance && GameControl::instance->gameState != GameState::Menu) {
        // Stands in for the missed Loading state, which hides the selection effects; OnChangeState
        // then applies the current one. In Node, for example, that hides the main menu fog and
        // turns the camera on.
        SetSelMenuParticlesGosActivation(false);
        OnChangeState();
    }
}

void ParticlesCameraManager::SetEfxActivationByPlayerPref() {
    // Without a GameControl the effects count as enabled.
    isEfxDisabled = GameControl::instance && GameControl::instance->GetVideoEfxDisabled();
    if (!GameControl::instance || GameControl::instance->gameState != GameState::Menu)
        return;
    SetMainMenuParticlesGosActivation(!isEfxDisabled);
    if (isEfxDisabled) {
        HideMenuEffects();
    } else {
        // Works only because isEfxDisabled is already false here; the setter ignores calls while
        // effects are off. The main menu is what shows first, so the selection effects start
        // hidden.
        SetSelMenuParticlesGosActivation(false);
        if (Object* cam = cameraParticlesGo.get())
            cam->SetActive(true);
    }
}

void ParticlesCameraManager::SetPartcilesCameraActive(bool _cond) {
    if (isEfxDisabled)
        return;
    if (Object* cam = cameraParticlesGo.get())
        cam->SetActive(_cond);
}

void ParticlesCameraManager::SetSelMenuParticlesGosActivation(bool _cond) {
    // With effects off this can neither show nor hide, which is why hiding them goes through
    // HideMenuEffects.
    if (isEfxDisabled)
        return;
    for (auto& e : selMenuParticlesGos)
        if (Object* o = e.get())
            o->SetActive(_cond);
}

// Unlike the selection setter, this does not look at isEfxDisabled: passing true shows the fog
// whatever the setting, so callers must check it first.
void ParticlesCameraManager::SetMainMenuParticlesGosActivation(bool _cond) {
    for (auto& e : mainMenuParticlesGos)
        if (Object* o = e.get())
            o->SetActive(_cond);
}

void ParticlesCameraManager::HideMenuEffects() {
    for (auto* list : {&mainMenuParticlesGos, &selMenuParticlesGos})
        for (auto& e : *list)
            if (Object* o = e.get())
                o->SetActive(false);
}

void ParticlesCameraManager::OnChangeState() {
    if (!GameControl::instance)
        return;
    if (isEfxDisabled) {
        // Effects built before the setting was read, or left on by a screen, must not show on the
        // menu of a player who turned them off.
        if (GameControl::instance->gameState == GameState::Menu)
            HideMenuEffects();
        return;
    }
    switch (GameControl::instance->gameState) {
        case GameState::Menu:
            SetMainMenuParticlesGosActivation(true);
            SetPartcilesCameraActive(true);
            break;
        // The main menu fog is left on while loading and goes off when the state becomes Node.
        case GameState::Loading:
            SetSelMenuParticlesGosActivation(false);
            break;
        case GameState::Node:
            SetMainMenuParticlesGosActivation(false);
            SetPartcilesCameraActive(true);
            break;
        default:
            break;
    }
}

void ParticlesCameraManager::OnDestroy() {
    // The callback captures this, so it must not stay subscribed once the component is gone.
    stateSub.Reset();
}

}  // namespace fb
