/*
 * Builds a node's choice buttons, keeps one of them active at a time and passes the taken choice
 * on to the node manager. One of the two Init methods has to run first: through Place it finds the
 * container and the node manager, then it fills choiceBtns and leaves the panel hidden. Later
 * steps work on currrentShowedChoiceIndex, a position in choiceBtns and not in the node's own list
 * of choices. Once the node's choiceState is Selected, hiding and switching do nothing, so the
 * taken button stays in place until the closing wait ends.
 */
#include "choices/ChoicesManager.h"

#include "choices/ChoiceButtonMgr.h"
#include "choices/ChoiceEvaluation.h"
#include "choices/ChoiceIconMgr.h"
#include "choices/ChoiceTextMgr.h"
#include "core/GameControl.h"
#include "core/KEZUtility.h"
#include "core/NodeNarration.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/device/Log.h"
#include "platform/object/TemplateContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Templates.h"

namespace fb {

// Static, so one event serves every panel. A handler count above zero tells the code below that
// something wants the play (true) and pause (false) signals; opening then starts the death clip
// instead of the click sound.
Event<bool> ChoicesManager::OnDeadAnimPlayPause;

void ChoicesManager::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    _ctx.BindComponent(_p, "prevBtn", prevBtn);
    _ctx.BindComponent(_p, "nextBtn", nextBtn);
    _ctx.BindComponent(_p, "backBtn", backBtn);
    _ctx.BindComponent(_p, "clickSource", clickSource);
    _ctx.Read(_p, "closingChoiceAnimTime", closingChoiceAnimTime);
}

void ChoicesManager::OnEnable() {
    // Subscribed once and kept through OnDisable, unlike the keys, so a disabled panel still
    // destroys itself when the game data is cleared.
    if (!stateSubscribed) {
        stateSubscribed = true;
        stateSub = Subscription(GameControl::OnChangeState, GameControl::OnChangeState.Subscribe([this] {
            auto* gc = GameControl::instance;
            if (!gc || gc->gameState != GameState::ClearingData)
                return;
            stateSub.Reset();
            ListenKeys(false);
            Object::Destroy(gameObject());
        }));
    }
    ListenKeys(true);
}

void ChoicesManager::OnDisable() {
    ListenKeys(false);
}

void ChoicesManager::ListenKeys(bool _on) {
    // Any earlier subscription goes first, so enabling twice in a row leaves one handler and a key
    // press does not act twice. A keyId of 0 means that nothing is subscribed.
    if (auto* es = keySource.get(); es && keyId)
        es->keyPressed.Unsubscribe(keyId);
    keySource = nullptr;
    keyId = 0;
    if (!_on)
        return;
    if (auto* es = EventSystem::Current()) {
        keySource = es;
        keyId = es->keyPressed.Subscribe([this](const std::string& _k) { OnKey(_k); });
    }
}

void ChoicesManager::Place() {
    // Depth only: the node runtime has laid the panel out on screen already.
    gameObject()->rect.localZ = choicesZ;
    nodeMgr = GameControl::instance ? GameControl::instance->nodeMgr.get() : nullptr;
    panelContainer = gameObject()->Find("PanelContainer");
    // The fallback keeps panelContainer non-null, which both Init methods rely on when they parent
    // buttons to it and hide it.
    if (!panelContainer) {
        Log::Error("ChoicesManager: the panel has no PanelContainer");
        panelContainer = gameObject();
    }
    choiceBtns.clear();
}

// The handlers are added on the first call only; a second one would make each click act twice.
// With _arrows false the arrows are hidden and get no handlers.
void ChoicesManager::BindButtons(bool _arrows) {
    if (bound)
        return;
    bound = true;
    if (backBtn)
        backBtn->onClick.Subscribe([this] { HideChoicesPanel(); });
    if (_arrows) {
        if (prevBtn)
            prevBtn->onClick.Subscribe([this] { SwitchChoice(-1); });
        if (nextBtn)
            nextBtn->onClick.Subscribe([this] { SwitchChoice(+1); });
    }
    if (prevBtn)
        prevBtn->gameObject()->SetActive(_arrows);
    if (nextBtn)
        nextBtn->gameObject()->SetActive(_arrows);
}

void ChoicesManager::InitChoicesPanel(bool _nodeCircular, const std::vector<NodeChoice>& _choices) {
    Place();
    visibleChoices.clear();
    excludedChoices.clear();
    if (!_choices.empty()) {
        auto* gc = GameControl::instance;
        std::vector<int> taken;
        // Choices already taken matter only on a circular node; for other nodes the evaluation
        // gets an empty list.
        if (_nodeCircular && gc)
            if (auto t = gc->GetAlreadySelectedChoices())
                taken.assign(t->begin(), t->end());
        auto visited = [gc](const std::string& _n) { return gc && gc->IsNodeYetVisited(_n); };
        auto r = ChoiceEvaluation::Evaluate(_choices, _nodeCircular, taken, visited);
        for (auto& e : r.errors) Log::Error("Choices: node {}: {}", nodeMgr ? nodeMgr->nodeName : "?", e);
        visibleChoices = std::move(r.visibleChoices);
        excludedChoices = std::move(r.excludedChoices);
    }
    std::string offered;
    for (int n : visibleChoices) offered += " " + std::to_string(n);
    Log::Info("Choices: node {} offers{}", nodeMgr ? nodeMgr->nodeName : "?",
              offered.empty() ? " nothing" : offered);
    // visibleChoices holds indices into _choices, while i is the button's position. With
    // visibleChoices {0, 2}, the second button is ChoiceBtn_2, shows _choices[2] and is
    // initialised with position 1.
    for (size_t i = 0; i < visibleChoices.size(); ++i) {
        const NodeChoice& choice = _choices[static_cast<size_t>(visibleChoices[i])];
        Object* btn = Templates::Instantiate("ChoiceButton", panelContainer);
        if (!btn) {
            Log::Error("ChoicesManager: the template \"ChoiceButton\" is missing");
            break;
        }
        btn->name = "ChoiceBtn_" + std::to_string(i + 1);
        btn->rect.SetLocalScale({2.5f, 2.5f, 1});
        auto* mgr = btn->GetComponent<ChoiceButtonMgr>();
        if (!mgr) {
            Log::Error("ChoicesManager: the template \"ChoiceButton\" has no ChoiceButtonMgr");
            Object::Destroy(btn);
            break;
        }
        choiceBtns.push_back(mgr);
        mgr->InitChoiceButton(ChoiceBtnType::Normal, &choice, static_cast<int32_t>(i));
        btn->SetActive(false);
    }
    // The container is hidden before the first button is activated, so that button appears only
    // when ShowChoicesPanel activates the container.
    panelContainer->SetActive(false);
    if (!choiceBtns.empty()) {
        currrentShowedChoiceIndex = 0;
        choiceBtns[0]->gameObject()->SetActive(true);
    }
    BindButtons(choiceBtns.size() >= 2);
}

void ChoicesManager::InitNodeDeadChoicesPanel() {
    isNodeDead = true;
    Place();
    Object* btn = Templates::Instantiate("ChoiceButtonDead", panelContainer);
    if (btn) {
        btn->name = "ChoiceDeadBtn";
        btn->rect.SetLocalScale({2.5f, 2.5f, 1});
        if (auto* mgr = btn->GetComponent<ChoiceButtonMgr>()) {
            choiceBtns.push_back(mgr);
            // The death button stands for no NodeChoice and has no position among the choices,
            // hence the null pointer and -1.
            mgr->InitChoiceButton(ChoiceBtnType::Dead, nullptr, -1);
        } else {
            Log::Error("ChoicesManager: the template \"ChoiceButtonDead\" has no ChoiceButtonMgr");
        }
        btn->SetActive(false);
    } else {
        Log::Error("ChoicesManager: the template \"ChoiceButtonDead\" is missing");
    }
    panelContainer->SetActive(false);
    currrentShowedChoiceIndex = 0;
    if (!choiceBtns.empty())
        choiceBtns[0]->gameObject()->SetActive(true);
    BindButtons(false);
}

// The result of the first load is stored whatever it is, so a later request for the same path does
// not load again.
AudioClip ChoicesManager::SharedClip(const std::string& _path) {
    auto it = clips.find(_path);
    if (it == clips.end())
        it = clips.emplace(_path, AudioClip::FromResource(_path)).first;
    return it->second;
}

bool ChoicesManager::IsPanelShown() const {
    return panelContainer && panelContainer->activeInHierarchy();
}

// Null when the index lies outside choiceBtns, as it does for an empty list; callers have to
// check.
ChoiceButtonMgr* ChoicesManager::ShownButton() const {
    if (currrentShowedChoiceIndex < 0 || currrentShowedChoiceIndex >= static_cast<int>(choiceBtns.size()))
        return nullptr;
    return choiceBtns[static_cast<size_t>(currrentShowedChoiceIndex)];
}

void ChoicesManager::PlayClick() {
    if (clickSource)
        clickSource->Play();
}

void ChoicesManager::ShowChoicesPanel() {
    if (nodeMgr)
        nodeMgr->SetParticlesCameraActive(false);
    if (panelContainer)
        panelContainer->SetActive(true);
    // Raised after the container is activated, while panelHidden is raised before it is
    // deactivated: handlers of either event run with the container still switched on.
    panelShown.Raise();
    if (OnDeadAnimPlayPause.HandlerCount() > 0) {
        if (!choiceBtns.empty())
            choiceBtns[0]->PlayDeathChoiceClip();
        OnDeadAnimPlayPause.Raise(true);
    } else {
        PlayClick();
    }
}

void ChoicesManager::HideChoicesPanel() {
    if (Locked())
        return;
    if (OnDeadAnimPlayPause.HandlerCount() > 0)
        OnDeadAnimPlayPause.Raise(false);
    PlayClick();
    if (nodeMgr)
        nodeMgr->SetParticlesCameraActive(true);
    panelHidden.Raise();
    if (panelContainer)
        panelContainer->SetActive(false);
}

void ChoicesManager::SwitchChoice(int _step) {
    if (Locked() || choiceBtns.empty())
        return;
    PlayClick();
    // -1 matches no position, so every choice voice stops. The narration that a voice may have
    // been holding is then released, before the button that owns the voice is hidden.
    OnChoiceTextVoicePlaying(-1);
    if (nodeMgr && nodeMgr->narrationHold)
        nodeMgr->narrationHold->UnpauseNarrativeForChoiceVoice();
    if (auto* cur = ShownButton())
        cur->gameObject()->SetActive(false);
    // The index has to wrap at both ends. With three buttons, -1 from position 0 must give 2,
    // whereas the % operator would leave -1 and ShownButton would return null. With one button the
    // index stays 0.
    const int count = static_cast<int>(choiceBtns.size());
    currrentShowedChoiceIndex = static_cast<int>(KEZUtility::MathMod(
        static_cast<float>(currrentShowedChoiceIndex + _step), static_cast<float>(count)));
    if (auto* now = ShownButton())
        now->gameObject()->SetActive(true);
}

// _nextNode is taken by value because the routine suspends before using it; a reference could
// outlive the caller's string.
Routine ChoicesManager::OnChoicesBtnClickedSequence(int _choiceSelectedGlobalId,
                                                    int /*_choiceSelectedRealtiveId*/, std::string _nextNode,
                                                    int _animIndex, std::string /*_DebugWhoCallMe*/) {
    OnChoiceTextVoicePlaying(-1);
    // Only animation 1 waits for closingChoiceAnimTime, 3.5 seconds unless the template sets
    // another value. Other indices, or a time of 0 or less, go on at the next frame.
    if (_animIndex == 1 && closingChoiceAnimTime > 0)
        co_await Seconds(closingChoiceAnimTime);
    else
        co_await NextFrame();
    if (nodeMgr)
        nodeMgr->OnChoicesBtnClicked(_choiceSelectedGlobalId, _nextNode, "ChoicesManager");
}

// The argument is compared with positions in choiceBtns: 1 spares the second button's voice and
// stops the others.
void ChoicesManager::OnChoiceTextVoicePlaying(int _choiceGlobalId) {
    for (size_t i = 0; i < choiceBtns.size(); ++i)
        if (static_cast<int>(i) != _choiceGlobalId && choiceBtns[i]->textMgr)
            choiceBtns[i]->textMgr->StopVoiceClip();
}

void ChoicesManager::OnKey(const std::string& _key) {
    auto* gc = GameControl::instance;
    if (!gc || gc->gameState != GameState::Node || !panelContainer)
        return;
    // While the panel is hidden, Enter only opens it and the press ends here, so taking a choice
    // needs a second press.
    if (!IsPanelShown()) {
        if (_key == "Return" || _key == "Enter" || _key == "Keypad Enter")
            ShowChoicesPanel();
        return;
    }
    if (_key == "Left")
        SwitchChoice(-1);
    else if (_key == "Right")
        SwitchChoice(+1);
    else if (_key == "Return" || _key == "Enter" || _key == "Keypad Enter") {
        // Enter calls the icon's own click method, chosen by button type because the death button
        // has no choice data.
        if (auto* b = ShownButton(); b && b->iconMgr) {
            if (b->btnType == ChoiceBtnType::Dead)
                b->iconMgr->ChoiceDeadBtnClick();
            else
                b->iconMgr->ChoiceBtnIconClick();
        }
    }
}

}  // namespace fb
