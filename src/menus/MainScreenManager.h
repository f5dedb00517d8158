#pragma once
// The title screen's background and logo, fading and zooming in step with the main menu.
#include "platform/object/Component.h"
#include "platform/object/Event.h"

namespace fb {

class Image;
class MainMenuManager;

class MainScreenManager : public Component {
public:
    const char* TypeName() const override { return "MainScreenManager"; }
    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;

    Image* backImg = nullptr;
    Image* logoImg = nullptr;
    bool fading = false;
    float alphaLimit = 0;
    MainMenuManager* mainMenuMgr = nullptr;

    void SetAlpha(float _a);
    // The main menu is ready: follow it from now on.
    void SetMainMenu(MainMenuManager* _mainMenu);

protected:
    void OnDestroy() override;
    void Update(double _dt) override;

private:
    void OnChangeState();
    void SetBackScale(float _s);
    Subscription stateSub;
};

}  // namespace fb
