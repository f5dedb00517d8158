#pragma once
// The persistent main canvas: the node container every node is built in, the main and selection
// screens, the menu container, the blurred backdrop behind panels and the thank-you screen. It
// follows the game state and, at start-up, loads the menus and hands over to the first screen once
// the boot loader lets it show.
#include <functional>
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Event.h"

namespace fb {

class Image;
class InputReceiver;
class SelectionMenuManager;
struct Sprite;

class MainCanvasManager : public Component {
public:
    const char* TypeName() const override { return "MainCanvasManager"; }

    Object* nodeContainer = nullptr;
    InputReceiver* nodeContainerRay = nullptr;
    Object* screen1 = nullptr;
    Object* screen2 = nullptr;
    Object* backGroundS1 = nullptr;
    Object* backGroundS2 = nullptr;
    Object* backGroundThx = nullptr;
    std::string backgroundNameS1 = "Sprites/013";
    Object* menuContainerGo = nullptr;
    Object* panelBlurImgGo = nullptr;
    Image* backBlurImg = nullptr;
    SelectionMenuManager* selectionMgr = nullptr;
    bool isReadyToShow = false;
    bool canShow = false;
    // The fade-in of the title and the main menu has begun.
    bool isShowing = false;

    void InitMainCanvasMgr(std::function<void(Object*)> _menuMgrRefSetter);
    void SetBackBlurImgVisible(bool _cond);
    void ShowThxPanel();
    void HideThxPanel();
    void OnSkipButton();
    void OpenNodeQuestionPanel(const std::string& _question, bool _onlyYes);
    void OnNodeQuestionPanelYes();
    void OnNodeQuestionPanelNo();

protected:
    void OnDestroy() override;

private:
    void OnChangeState();
    void SetNodeInput(bool _on);
    Routine CanvasLoading(std::function<void(Object*)> _menuMgrRefSetter);
    Routine Showing();
    Subscription stateSub;
};

}  // namespace fb
