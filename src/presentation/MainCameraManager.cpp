/*
 * Keeps one main camera alive across scenes, fits the cameras and the main canvas to the window,
 * and runs the colour fades. A fade is held in three colours: the current one, the target and the
 * change per second. StartFade sets the last two, LateUpdate moves the current one, and
 * ApplyOverlay copies it to the ScreenOverlay. FadeAndNext and FadeAndSelection build on this with
 * routines that wait out the fade before they change scene or game state.
 */
#include "presentation/MainCameraManager.h"

#include <cmath>

#include "core/GameControl.h"
#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Templates.h"
#include "presentation/CameraFit.h"
#include "presentation/ParticlesCameraManager.h"

namespace fb {

MainCameraManager* MainCameraManager::Find() {
    for (Object* r : World::Current().AllRoots())
        if (auto* m = r->GetComponentInChildren<MainCameraManager>(true))
            return m;
    return nullptr;
}

void MainCameraManager::Awake() {
    // The main scene loaded again brings a second camera: the first one and its fade stay.
    for (Object* r : World::Current().PersistentScene().Roots()) {
        auto* other = r->GetComponentInChildren<MainCameraManager>(true);
        if (other && other != this) {
            // The duplicate leaves before it creates an overlay or starts a fade of its own.
            Object::Destroy(gameObject());
            return;
        }
    }
    Object::DontDestroyOnLoad(gameObject());
    overlay = gameObject()->GetComponent<ScreenOverlay>();
    if (!overlay)
        overlay = gameObject()->AddComponent<ScreenOverlay>();
    overlay->depth = fadeGUIDepth;
    // The start colour must be set before StartFade, which works out its speed from the current
    // colour. Only the alpha differs here: with the default values it falls from 1 to 0 in 0.5 s,
    // a change of -2 per second.
    SetScreenOverlayColor(fadeInFrom);
    StartFade(Color{fadeInFrom.r, fadeInFrom.g, fadeInFrom.b, 0}, fadeInDuration);
}

void MainCameraManager::InitCamera(std::function<void(ParticlesCameraManager*)> _partCamMgrRef) {
    // The particles camera is created once. A later call just fits the cameras again and does not
    // call _partCamMgrRef.
    if (!camParticlesContainerGo) {
        camParticlesContainerGo = Templates::Instantiate("CameraParticlesContainer");
        if (camParticlesContainerGo) {
            Object::DontDestroyOnLoad(camParticlesContainerGo);
            camParticlesGo = camParticlesContainerGo->Find("CameraParticles");
            if (auto* mgr = camParticlesContainerGo->GetComponent<ParticlesCameraManager>()) {
                // The caller gets the manager before its init runs, so that whatever the init sets
                // off can already find it through the caller.
                if (_partCamMgrRef)
                    _partCamMgrRef(mgr);
                mgr->InitParticleCamMgr();
            }
        }
    }
    FitCameras(Device::ScreenWidth(), Device::ScreenHeight());
}

void MainCameraManager::FitCameras(int _w, int _h) {
    // Stored before anything can return early; otherwise LateUpdate would see a changed size and
    // refit on every frame while there is no main canvas.
    fittedW = _w;
    fittedH = _h;
    CameraFit fit = ComputeCameraFit(_w, _h);
    auto* cam = gameObject()->GetComponent<Camera>();
    if (cam) {
        cam->viewport = fit.viewport;
        cam->orthographicSize = fit.orthographicSize;
    }
    if (auto* pcam = camParticlesGo ? camParticlesGo->GetComponent<Camera>() : nullptr) {
        pcam->viewport = fit.viewport;
        pcam->orthographicSize = fit.orthographicSize;
    }
    Object* canvasGo = GameControl::instance ? GameControl::instance->mainCanvasGo : nullptr;
    if (!canvasGo)
        return;
    if (auto* scaler = canvasGo->GetComponent<CanvasScaler>())
        scaler->matchWidthOrHeight = fit.canvasMatch;
    // The screen is drawn through this camera, so that its fitted viewport (with the black bands)
    // frames the picture; a camera canvas without a camera would cover the whole window, stretched.
    if (auto* canvas = canvasGo->GetComponent<Canvas>(); canvas && canvas->worldCamera.get() != cam) {
        canvas->worldCamera.Set(cam);
        canvas->Refresh();
    }
}

// Tells LateUpdate that the main canvas is drawn through a camera but has none, as with a newly
// made canvas. A canvas in another render mode does not count, since it would ask for a refit
// every frame.
bool MainCameraManager::CanvasNeedsCamera() const {
    Object* canvasGo = GameControl::instance ? GameControl::instance->mainCanvasGo : nullptr;
    auto* canvas = canvasGo ? canvasGo->GetComponent<Canvas>() : nullptr;
    return canvas && canvas->renderMode == Canvas::RenderMode::ScreenSpaceCamera &&
           !canvas->worldCamera.get();
}

// Making the target equal to the current colour also ends a fade in progress, as IsFading compares
// the two.
void MainCameraManager::SetScreenOverlayColor(Color _color) {
    currentScreenOverlayColor = _color;
    targetcreenOverlayColor = _color;
    deltaColor = {0, 0, 0, 0};
    ApplyOverlay();
}

void MainCameraManager::StartFade(Color _target, float _seconds) {
    // A duration of zero or less would break the division below, so the target is shown at once.
    if (_seconds <= 0) {
        SetScreenOverlayColor(_target);
        return;
    }
    targetcreenOverlayColor = _target;
    deltaColor = {(_target.r - currentScreenOverlayColor.r) / _seconds,
                  (_target.g - currentScreenOverlayColor.g) / _seconds,
                  (_target.b - currentScreenOverlayColor.b) / _seconds,
                  (_target.a - currentScreenOverlayColor.a) / _seconds};
}

void MainCameraManager::StartFadeInCam() {
    SetScreenOverlayColor(Color::Black());
    StartFade(Color{0, 0, 0, 0}, 0.5f);
}

void MainCameraManager::StartFadeOutAfterFirstMovie() {
    SetScreenOverlayColor(Color::White());
    StartFade(Color{1, 1, 1, 0}, 0.5f);
}

void MainCameraManager::LateUpdate(double _dt) {
    // Follow the window: a resize refits the cameras (and a new main canvas gets this camera).
    if (Device::ScreenWidth() != fittedW || Device::ScreenHeight() != fittedH || CanvasNeedsCamera())
        FitCameras(Device::ScreenWidth(), Device::ScreenHeight());
    if (!IsFading())
        return;
    float step = static_cast<float>(_dt);
    // The alpha alone decides when a fade ends. With 0.03 left and a step of 0.04 the colour goes
    // straight to the target, so it cannot overshoot. A fade between two colours of equal alpha
    // has no alpha speed and therefore jumps to its target on the next frame.
    float remaining = std::fabs(targetcreenOverlayColor.a - currentScreenOverlayColor.a);
    if (remaining < std::fabs(deltaColor.a * step) || deltaColor.a == 0) {
        currentScreenOverlayColor = targetcreenOverlayColor;
        deltaColor = {0, 0, 0, 0};
    } else {
        currentScreenOverlayColor.r += deltaColor.r * step;
        currentScreenOverlayColor.g += deltaColor.g * step;
        currentScreenOverlayColor.b += deltaColor.b * step;
        currentScreenOverlayColor.a += deltaColor.a * step;
    }
    ApplyOverlay();
}

void MainCameraManager::ApplyOverlay() {
    if (overlay)
        overlay->color = currentScreenOverlayColor;
}

void MainCameraManager::FadeAndNext(Color _fadeTo, float _seconds, const std::string& _nextScene,
                                    bool /*_fadeMusic*/) {
    StartRoutine(FadeAndNextRoutine(_fadeTo, _seconds, _nextScene));
}

void MainCameraManager::FadeAndSelection(Color _fadeTo, float _seconds) {
    StartRoutine(FadeAndSelectionRoutine(_fadeTo, _seconds));
}

// The scene name is taken by value, because the routine still needs it after the wait, when the
// caller's string may be gone.
Routine MainCameraManager::FadeAndNextRoutine(Color _fadeTo, float _seconds, std::string _nextScene) {
    // Starts from the target's own colour at alpha 0, so that only the opacity grows and no tint
    // of an earlier overlay mixes in.
    SetScreenOverlayColor(Color{_fadeTo.r, _fadeTo.g, _fadeTo.b, 0});
    StartFade(_fadeTo, _seconds);
    co_await Seconds(_seconds);
    // With an empty name no scene is loaded and the overlay stays at the colour it reached.
    if (!_nextScene.empty())
        World::Current().LoadSceneAsync(_nextScene);
}

Routine MainCameraManager::FadeAndSelectionRoutine(Color _fadeTo, float _seconds) {
    SetScreenOverlayColor(Color{_fadeTo.r, _fadeTo.g, _fadeTo.b, 0});
    StartFade(_fadeTo, _seconds);
    co_await Seconds(_seconds);
    // Puts the overlay at full black before the states change and starts clearing it over half a
    // second, whatever colour _fadeTo was.
    StartFadeInCam();
    if (GameControl::instance) {
        // The order counts: CampaignSelection is entered from Menu, and both changes happen
        // without a wait between them.
        GameControl::instance->ChangeGameState(GameState::Menu);
        GameControl::instance->ChangeGameState(GameState::CampaignSelection);
    }
}

}  // namespace fb
