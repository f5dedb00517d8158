#pragma once
// The main menu's six buttons and its fade and zoom into the character selection (and back).
// Continue, load, trophies and options take one press until the menu is shown again.
#include <array>
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Event.h"

namespace fb {

class Button;
class Graphic;
class InputReceiver;
class MenuManager;

class MainMenuManager : public Component {
public:
    const char* TypeName() const override { return "MainMenuManager"; }

    InputReceiver* panMainMenuRay = nullptr;
    bool someBtnPressed = false;
    MenuManager* menuMgr = nullptr;
    float fadeTime = 0.75f;
    float ZoomTime = 0.75f;
    float maxZoom = 1.55f;
    float alphaLimit = 0.25f;
    bool fadingOn = false, fadingOff = false, zoomOut = false;
    float currentZoom = 1;
    float currentAlpha = 1;
    std::vector<Graphic*> mainMenuImages;
    std::vector<Graphic*> mainMenuTexts;
    static constexpr std::array<const char*, 6> kButtonNames = {"ButtonCampaing", "ButtonContinue",
                                                                "ButtonLoad",     "ButtonGameHelp",
                                                                "ButtonThophies", "ButtonOptions"};
    std::array<Button*, 6> buttons{};
    // Keyboard focus: the index of the button that Return presses, -1 before the first arrow key.
    int keyFocus = -1;

    void OnCampaignBtn();
    void OnContinueBtn();
    void OnLoadBtn();
    void OnTrophiesBtn();
    void OnOptionBtn();
    void OnHelpBtn();
    void ApplyAlpha(float _a);
    void OnKey(const std::string& _key);
    // Whether Continue has a campaign to continue (the button is shown only then).
    static bool CanContinue();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update(double _dt) override;

private:
    void OnChangeState();
    void RefreshContinue();
    void MoveFocus(int _step);
    Subscription stateSub;
};

}  // namespace fb
