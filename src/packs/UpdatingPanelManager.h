#pragma once
// The panel that opens at every start once the language is set: it runs the start-of-game pack
// check with a "checking" text whose dots cycle, then closes by itself when nothing is needed, asks
// for the download when something is, or, when no server answers, says so and closes after two dot
// cycles (2.5 s). Closing always leads to the game state Menu.
#include <functional>
#include <string>

#include "platform/object/Component.h"

namespace fb {

class Button;
class ShopPanelManager;
class Text;

class UpdatingPanelManager : public Component {
public:
    const char* TypeName() const override { return "UpdatingPanelManager"; }

    Object* containerPanelGo = nullptr;
    Text* infoText = nullptr;
    Text* checkingText = nullptr;
    Text* cantCheckText1 = nullptr;
    Text* cantCheckText2 = nullptr;
    Object* exitBtnGo = nullptr;
    Object* retryBtnGo = nullptr;
    ShopPanelManager* shopMgr = nullptr;
    bool canClose = false;
    bool canUpdate = false;
    bool firstCycleDone = false;
    bool isUpdateReqChecked = false;
    float checkingCurrTime = 0;
    std::string checkingStr;
    // The menu effects and the blurred backdrop are the main screen's; whoever opens the panel says
    // how to switch them (the particles camera off while a download is asked for).
    std::function<void(bool)> setMenuEffects;
    std::function<void(bool)> setBackBlur;

    // Shows the panel and starts its sequence (the menu manager's OpenUpdatingPanel).
    void Open();
    void OnDowloadRequired();
    void OnNoDowloadRequired();
    void UpdateTextOnDownload();
    void SetExitBtnActive(bool _cond);
    void OnDownloadComplete();
    void OnCloseBtnClick();
    // A check or a download failed: the message, a retry and a way out.
    void OnFailure(const std::string& _message, bool _noNetwork);

protected:
    void Update(double _dt) override;

private:
    void Bind();
    void ShowNoNetwork();
    bool bound = false;
};

}  // namespace fb
