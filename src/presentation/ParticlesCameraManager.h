#pragma once
// The camera that draws particles ("CameraParticles", a child of this widget) and the three menu
// effects: fog on the main menu, dust and fog on the selection screen. It shows and hides the
// effects and the camera with the game state (Menu, Loading, Node), with the panels that cover a
// node (SetPartcilesCameraActive) and with the player's video-effects setting. With effects off the
// camera is left as it is, and the menu effects are hidden whenever the menu is entered.
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Event.h"
#include "platform/object/ObjectRef.h"

namespace fb {

class ParticlesCameraManager : public Component {
public:
    const char* TypeName() const override { return "ParticlesCameraManager"; }

    static constexpr const char* kFogMainMenu = "Particles/Menu/FogMainMenu";
    static constexpr const char* kDustSelMenu = "Particles/Menu/DustSelMenu";
    static constexpr const char* kFogSelMenu = "Particles/Menu/FogSelMenu";

    ObjectRef cameraParticlesGo;
    std::vector<ObjectRef> mainMenuParticlesGos;
    std::vector<ObjectRef> selMenuParticlesGos;
    bool isEfxDisabled = false;
    bool refSetted = false;

    void InitParticleCamMgr();
    void SetPartcilesCameraActive(bool _cond);
    void SetEfxActivationByPlayerPref();
    void SetSelMenuParticlesGosActivation(bool _cond);
    void SetMainMenuParticlesGosActivation(bool _cond);

protected:
    void OnDestroy() override;

private:
    Routine MenuEffects();
    void OnChangeState();
    // Every menu effect off, whatever the setting guards say.
    void HideMenuEffects();
    bool started = false;
    Subscription stateSub;
};

}  // namespace fb
