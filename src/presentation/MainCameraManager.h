#pragma once
// The main camera: fits the cameras around the 16:9 picture and draws the full-screen colour fades
// between scenes. The fade is a colour that moves linearly towards its target by elapsed frame time.
#include <functional>
#include <string>

#include "platform/object/Component.h"
#include "platform/object/Geometry.h"

namespace fb {

class Camera;
class ParticlesCameraManager;
class ScreenOverlay;

class MainCameraManager : public Component {
public:
    const char* TypeName() const override { return "MainCameraManager"; }
    // The manager on the main camera of the running game, or null.
    static MainCameraManager* Find();

    float fadeInDuration = 0.5f;
    Color fadeInFrom = Color::Black();
    Color currentScreenOverlayColor{0, 0, 0, 0};
    Color targetcreenOverlayColor{0, 0, 0, 0};
    Color deltaColor{0, 0, 0, 0};
    int fadeGUIDepth = -1000;
    Object* camBandeGo = nullptr;
    Object* camParticlesContainerGo = nullptr;
    Object* camParticlesGo = nullptr;

    void InitCamera(std::function<void(ParticlesCameraManager*)> _partCamMgrRef);
    void FitCameras(int _screenWidth, int _screenHeight);
    void SetScreenOverlayColor(Color _color);
    void StartFade(Color _target, float _seconds);
    void StartFadeInCam();
    void StartFadeOutAfterFirstMovie();
    void FadeAndNext(Color _fadeTo, float _seconds, const std::string& _nextScene, bool _fadeMusic = false);
    void FadeAndSelection(Color _fadeTo, float _seconds);
    bool IsFading() const { return !(currentScreenOverlayColor == targetcreenOverlayColor); }

protected:
    void Awake() override;
    void LateUpdate(double _dt) override;

private:
    Routine FadeAndNextRoutine(Color _fadeTo, float _seconds, std::string _nextScene);
    Routine FadeAndSelectionRoutine(Color _fadeTo, float _seconds);
    void ApplyOverlay();
    bool CanvasNeedsCamera() const;
    ScreenOverlay* overlay = nullptr;
    int fittedW = 0, fittedH = 0;
};

}  // namespace fb
