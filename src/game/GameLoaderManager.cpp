/*
 * Keeps a loading screen alive across the change from the boot scene to the main one and animates
 * it meanwhile. Awake subscribes to scene loads and starts the load. When the main scene arrives,
 * a second routine waits for its canvas, lets it show and destroys the loader. Update does nothing
 * until LoadMain sets isLoading.
 */
#include "game/GameLoaderManager.h"

#include <algorithm>

#include "core/GameControl.h"
#include "platform/device/Device.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/CameraFit.h"
#include "presentation/MainCanvasManager.h"

namespace fb {

const char* GameLoaderManager::DotsFor(float _t) {
    if (_t >= 0.25f && _t < 0.5f)
        return " .";
    if (_t >= 0.5f && _t < 0.75f)
        return " . . ";
    if (_t >= 0.75f && _t < 1.0f)
        return " . . .";
    return "";
}

void GameLoaderManager::Awake() {
    if (loaderCameraGo)
        Object::DontDestroyOnLoad(loaderCameraGo);
    if (loadeCanvasGo)
        Object::DontDestroyOnLoad(loadeCanvasGo);
    // Subscribed before the load is started, so the main scene's event cannot be missed.
    sceneSub = World::Current().sceneLoaded.Subscribe([this](const SceneInfo& _s) { OnSceneLoaded(_s); });
    StartRoutine(LoadMain());
}

void GameLoaderManager::OnDestroy() {
    if (sceneSub)
        World::Current().sceneLoaded.Unsubscribe(sceneSub);
    sceneSub = 0;
}

void GameLoaderManager::FitCamera() {
    CameraFit fit = ComputeCameraFit(Device::ScreenWidth(), Device::ScreenHeight());
    if (loadeCanvasGo)
        if (auto* scaler = loadeCanvasGo->GetComponent<CanvasScaler>())
            scaler->matchWidthOrHeight = fit.canvasMatch;
    if (loaderCameraGo)
        if (auto* cam = loaderCameraGo->GetComponent<Camera>()) {
            cam->viewport = fit.viewport;
            cam->orthographicSize = fit.orthographicSize;
        }
}

Routine GameLoaderManager::LoadMain() {
    FitCamera();
    // Lets the frame with the fitted camera finish before the load begins.
    co_await EndOfFrame();
    isLoading = true;
    World::Current().LoadSceneAsync(kMainSceneIndex);
}

void GameLoaderManager::OnSceneLoaded(const SceneInfo& _scene) {
    if (_scene.buildIndex == kMainSceneIndex)
        StartRoutine(HandOver());
}

Routine GameLoaderManager::HandOver() {
    co_await Until([] { return GameControl::instance != nullptr; });
    co_await Until([] { return GameControl::instance && GameControl::instance->mainCanvasMgr != nullptr; });
    co_await Until([] {
        auto* gc = GameControl::instance;
        return gc && gc->mainCanvasMgr && gc->mainCanvasMgr->isReadyToShow;
    });
    // Read without null checks because the last wait has just found both pointers set.
    GameControl::instance->mainCanvasMgr->canShow = true;
    // The loader lives on its canvas (so that it outlives the boot scene); all three go now.
    if (loadeCanvasGo)
        Object::Destroy(loadeCanvasGo);
    if (loaderCameraGo)
        Object::Destroy(loaderCameraGo);
    Object::Destroy(gameObject());
}

void GameLoaderManager::Update(double _dt) {
    if (!isLoading)
        return;
    loadingCurrTime += static_cast<float>(_dt);
    imgCurrTime += static_cast<float>(_dt);
    if (!isImgFullColor && loadingImg) {
        Color c = loadingImg->color();
        // The step is the total elapsed time over imgTime, added again each frame, so the
        // brightening speeds up: from black at a steady 60 frames a second, full colour comes
        // after 122 frames, about two seconds and not 125.
        float step = imgCurrTime / imgTime;
        c = {std::min(1.0f, c.r + step), std::min(1.0f, c.g + step), std::min(1.0f, c.b + step), 1};
        loadingImg->SetColor(c);
        if (c.r >= 1)
            isImgFullColor = true;
    }
    if (loadingText)
        loadingText->SetText(loadingStr + DotsFor(loadingCurrTime));
    if (loadingCurrTime >= 1.25f)
        loadingCurrTime = 0;
}

}  // namespace fb
