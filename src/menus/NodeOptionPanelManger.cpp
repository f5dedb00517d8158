#include "menus/NodeOptionPanelManger.h"

#include "core/GameControl.h"
#include "core/NodeManager.h"
#include "menus/MenuManager.h"
#include "platform/object/TemplateContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace fb {

void NodeOptionPanelManger::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    _ctx.BindComponent(_p, "closeBtn", closeBtn);
}

void NodeOptionPanelManger::InitNodeOptionPanelMgr() {
    auto* gc = GameControl::instance;
    if (gc)
        gameStateBeforePause = gc->gameState;
    stateSub = Subscription(GameControl::OnChangeState, GameControl::OnChangeState.Subscribe([this] {
        auto* g = GameControl::instance;
        if (g && g->gameState == GameState::Node)
            gameStateBeforePause = GameState::Node;
    }));
    // The panel starts hidden, so Escape is listened for from here rather than while it is shown.
    if (auto* es = EventSystem::Current()) {
        keySource = es;
        keyId = es->keyPressed.Subscribe([this](const std::string& _k) { OnKey(_k); });
    }
}

void NodeOptionPanelManger::OnEnable() {
    if (refSetted || !closeBtn)
        return;
    refSetted = true;
    closeBtn->onClick.Subscribe([this] { OnBack(); });
    // The audio and video settings are reachable over a node; they return here.
    auto open = [this](const char* _btn, Object* MenuManager::*_panel) {
        Object* o = gameObject()->Find(_btn);
        auto* b = o ? o->GetComponent<Button>() : nullptr;
        if (!b)
            return;
        b->onClick.Subscribe([_panel] {
            auto* gc = GameControl::instance;
            if (!gc || !gc->menuMgr || !(gc->menuMgr->*_panel))
                return;
            gc->menuMgr->PlayMenuClickClip();
            gc->menuMgr->SwitchPanel(gc->menuMgr->*_panel);
        });
    };
    open("AudioBtn", &MenuManager::audioPanelGo);
    open("VideoBtn", &MenuManager::videoPanelGo);
}

void NodeOptionPanelManger::OnDestroy() {
    stateSub.Reset();
    if (auto* es = keySource.get(); es && keyId)
        es->keyPressed.Unsubscribe(keyId);
}

void NodeOptionPanelManger::OnBack() {
    if (auto* gc = GameControl::instance)
        gc->ChangeGameState(gameStateBeforePause);
    gameObject()->SetActive(false);
}

void NodeOptionPanelManger::OnKey(const std::string& _key) {
    auto* gc = GameControl::instance;
    if (_key != "Escape" || !gc)
        return;
    if (gameObject()->activeInHierarchy()) {
        OnBack();
        return;
    }
    // Only from a node that is being read: not while a choice is being taken or another panel is up.
    auto* node = gc->nodeMgr.get();
    if (gc->gameState != GameState::Node || !node || !node->nodeReady ||
        node->choiceState != ChoiceState::Unselected)
        return;
    gc->ChangeGameState(GameState::NodeOption);
    if (gc->menuMgr)
        gc->menuMgr->OpenNodeOptionPanel();
}

}  // namespace fb
