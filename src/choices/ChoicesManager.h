#pragma once
// The node's choices panel: evaluates which choices the player may see, builds one button per
// visible choice (or the single death button), shows them one at a time with wrapping arrows, and
// hands a taken choice to the node manager after its click animation. Keyboard: Left and Right
// move between the choices, Enter opens the panel and then takes the choice shown.
#include <map>
#include <string>
#include <vector>

#include "core/NodeChoice.h"
#include "core/NodeManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/object/Component.h"
#include "platform/object/Event.h"
#include "platform/object/ObjectRef.h"

namespace fb {

class AudioSourceComponent;
class Button;
class ChoiceButtonMgr;
class EventSystem;

class ChoicesManager : public Component {
public:
    const char* TypeName() const override { return "ChoicesManager"; }
    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;

    static Event<bool> OnDeadAnimPlayPause;

    float choicesZ = -100;
    float closingChoiceAnimTime = 3.5f;
    Button* prevBtn = nullptr;
    Button* nextBtn = nullptr;
    Button* backBtn = nullptr;
    Object* panelContainer = nullptr;
    NodeManager* nodeMgr = nullptr;
    std::vector<ChoiceButtonMgr*> choiceBtns;
    int currrentShowedChoiceIndex = 0;
    std::vector<int> visibleChoices;
    std::vector<int> excludedChoices;
    bool isNodeDead = false;
    // Raised when the panel opens and when it closes without a choice, so that the node controls
    // step aside and come back, whoever opened it (their button or the keyboard).
    Event<> panelShown;
    Event<> panelHidden;

    void InitChoicesPanel(bool _nodeCircular, const std::vector<NodeChoice>& _choices);
    void InitNodeDeadChoicesPanel();
    void ShowChoicesPanel();
    void HideChoicesPanel();
    void SwitchChoice(int _step);
    Routine OnChoicesBtnClickedSequence(int _choiceSelectedGlobalId, int _choiceSelectedRealtiveId,
                                        std::string _nextNode, int _animIndex, std::string _DebugWhoCallMe);
    void OnChoiceTextVoicePlaying(int _choiceGlobalId);
    bool IsPanelShown() const;
    // A clip of the built-in store, decoded once per panel and shared by its buttons.
    AudioClip SharedClip(const std::string& _path);
    ChoiceButtonMgr* ShownButton() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Place();
    void BindButtons(bool _arrows);
    void PlayClick();
    void OnKey(const std::string& _key);
    bool Locked() const { return nodeMgr && nodeMgr->choiceState == ChoiceState::Selected; }
    AudioSourceComponent* clickSource = nullptr;
    void ListenKeys(bool _on);
    Subscription stateSub;
    // The input dispatcher may go before this panel at shutdown: its event is left alone then.
    ComponentRef<EventSystem> keySource;
    SubscriptionId keyId = 0;
    std::map<std::string, AudioClip> clips;
    bool bound = false;
    bool stateSubscribed = false;
};

}  // namespace fb
