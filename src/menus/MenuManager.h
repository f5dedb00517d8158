#pragma once
// The menu container of the main canvas: every menu and panel lives under it. The manager finds
// the panels by name, switches between them and follows the game state; over a node it places its
// dark backdrop behind the in-node panels.
#include <string>

#include "platform/object/Component.h"
#include "platform/object/Event.h"
#include "platform/object/Object.h"

namespace fb {

class NodeOptionPanelManger;
class NodeQuestionPanelManager;

class MenuManager : public Component {
public:
    const char* TypeName() const override { return "MenuManager"; }
    Object* versionPanel() const { return gameObject()->Find("VersionPanel"); }

    float posZ = -250;
    Object* nodeOptionMenu = nullptr;
    Object* nodeExitConfirmPanel = nullptr;
    NodeQuestionPanelManager* nodeQuestionMgr = nullptr;
    Object* nodeBlackImgGo = nullptr;
    Object* traToClose = nullptr;

    void OpenPanel(Object* _panel);
    void ClosePanel(Object* _panel);
    void SwitchPanel(Object* _to);
    void OpenNodeOptionPanel();
    void OpenNodeExitConfirmPanel();
    void OpenNodeQuestionPanelOpen(const std::string& _question, bool _onlyYes);
    void OnNodeQuestionPanelClose();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnChangeState();
    void ShowBackdrop();
    Subscription stateSub;
};

}  // namespace fb
