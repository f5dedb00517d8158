#pragma once
// The option panel over a node: its back button returns to the state from before the pause.
// Escape opens it from a node and, while it is shown, works as its back button.
#include "core/GameTypes.h"
#include "platform/object/Component.h"
#include "platform/object/Event.h"
#include "platform/object/ObjectRef.h"

namespace fb {

class Button;
class EventSystem;

class NodeOptionPanelManger : public Component {
public:
    const char* TypeName() const override { return "NodeOptionPanelManger"; }
    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;

    Button* closeBtn = nullptr;
    GameState gameStateBeforePause = GameState::Node;
    bool refSetted = false;

    void InitNodeOptionPanelMgr();
    void SetGameStateBeforePause(GameState _state) { gameStateBeforePause = _state; }
    void OnBack();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnKey(const std::string& _key);
    Subscription stateSub;
    // The input dispatcher may go before this panel at shutdown: its event is left alone then.
    ComponentRef<EventSystem> keySource;
    SubscriptionId keyId = 0;
};

}  // namespace fb
