#include "menus/MenuManager.h"

#include "core/GameControl.h"
#include "menus/NodeOptionPanelManger.h"
#include "menus/NodeQuestionPanelManager.h"

namespace fb {

void MenuManager::Awake() {
    stateSub = Subscription(GameControl::OnChangeState, GameControl::OnChangeState.Subscribe([this] { OnChangeState(); }));
    nodeOptionMenu = gameObject()->Find("NodeOptionPanel");
    if (nodeOptionMenu)
        if (auto* m = nodeOptionMenu->GetComponent<NodeOptionPanelManger>()) m->InitNodeOptionPanelMgr();
    nodeExitConfirmPanel = gameObject()->Find("NodeExitConfirmPanel");
    if (Object* q = gameObject()->Find("NodeQuestionPanel")) nodeQuestionMgr = q->GetComponent<NodeQuestionPanelManager>();
    nodeBlackImgGo = gameObject()->Find("NodeBlackImg");
}

void MenuManager::OnDestroy() { stateSub.Reset(); }

void MenuManager::OpenPanel(Object* _panel) {
    if (!_panel) return;
    _panel->SetActive(true);
    traToClose = _panel;
}

void MenuManager::ClosePanel(Object* _panel) {
    if (_panel) _panel->SetActive(false);
}

void MenuManager::SwitchPanel(Object* _to) {
    ClosePanel(traToClose);
    OpenPanel(_to);
}

void MenuManager::OpenNodeOptionPanel() { SwitchPanel(nodeOptionMenu); }
void MenuManager::OpenNodeExitConfirmPanel() { SwitchPanel(nodeExitConfirmPanel); }

void MenuManager::ShowBackdrop() {
    if (!nodeBlackImgGo) return;
    nodeBlackImgGo->SetAsFirstSibling();
    nodeBlackImgGo->SetActive(true);
}

void MenuManager::OpenNodeQuestionPanelOpen(const std::string& _question, bool _onlyYes) {
    ShowBackdrop();
    if (nodeQuestionMgr) nodeQuestionMgr->OpenNodeQuestionPanel(_question, _onlyYes);
}

void MenuManager::OnNodeQuestionPanelClose() {
    if (nodeBlackImgGo) nodeBlackImgGo->SetActive(false);
}

void MenuManager::OnChangeState() {
    auto* gc = GameControl::instance;
    if (!gc) return;
    switch (gc->gameState) {
        case GameState::Node:
            gameObject()->rect.localZ = posZ;
            if (nodeBlackImgGo) nodeBlackImgGo->SetActive(false);
            break;
        case GameState::NodeOption:
        case GameState::NodeQuestion:
        case GameState::NodeSave: ShowBackdrop(); break;
        default: break;
    }
}

}  // namespace fb
