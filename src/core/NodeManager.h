#pragma once
// The manager of the node being played, created by the node feeder for every node scene and
// registered with the controller. This header is what the rest of the game reads of the current
// node (its name, kind, choice lock and items); the body that builds the node from the subsystems'
// items lives in the composition root (game/NodeManager.cpp), because it names them all.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "core/NodeData.h"
#include "platform/object/Component.h"
#include "platform/object/Event.h"
#include "platform/object/ObjectRef.h"

namespace fb {

class Button;
class BookManager;
class ChoicesManager;
class NodeControlsManager;
class NarrativeManager;
class NodeNarration;
class Object;
class ResourceArchive;
class SoundscapeMgr;

class NodeManager : public Component {
public:
    const char* TypeName() const override { return "NodeManager"; }

    // Kinds of node, by name.
    static bool IsTrophyNodeName(const std::string& _name) { return _name.rfind("t_", 0) == 0; }
    static bool IsFinalNodeName(const std::string& _name) { return _name == "final"; }
    static bool IsGameOverNodeName(const std::string& _name) { return _name == "gameOver"; }
    // Trophy, final and game-over nodes: no node controls, no choices, a skip button.
    static bool IsSkipNodeName(const std::string& _name) {
        return IsTrophyNodeName(_name) || IsFinalNodeName(_name) || IsGameOverNodeName(_name);
    }

    void InitNodeMgr(std::shared_ptr<const NodeData> _nodeData);
    void OnChoicesBtnClicked(int _choiceSelected, const std::string& _nextNode,
                             const std::string& _DebugWhoCallMe);
    void ChangeChoiceState(ChoiceState _newChoiceState) { choiceState = _newChoiceState; }
    void SetAlreadySaved() { alreadySaved = true; }
    // The particle camera, switched by the choices panel; reached through the controller.
    void SetParticlesCameraActive(bool _on);

    std::string nodeName;
    bool isCircular = false;
    bool isMovie = false;
    bool yetAddedNode = false;
    std::vector<std::string> nodeDeadList;
    ChoiceState choiceState = ChoiceState::Unselected;
    bool isSkipped = false;
    bool isPausingAudio = false;
    bool fromNodeOption = false;
    bool alreadySaved = false;
    bool isSearchActive = false;
    bool narrativeDone = false;
    // The save button and lives indicator as the node's rules set them (the node controls show them).
    bool saveBtnInteractable = false;
    std::string livesText;
    // True once the node is on screen: its items built, the camera fading in.
    bool nodeReady = false;

    Object* mainCanvas = nullptr;
    Object* nodeContainer = nullptr;
    Object* backGround = nullptr;
    Object* book = nullptr;
    Object* choicesPanel = nullptr;
    Object* soundscapeGo = nullptr;
    Object* nodeCtrlsPanel = nullptr;
    Button* skipBtn = nullptr;
    ChoicesManager* choicesMgr = nullptr;
    NodeControlsManager* nodeCtrlsMgr = nullptr;
    BookManager* bookMgr = nullptr;
    NarrativeManager* narrativeMgr = nullptr;
    SoundscapeMgr* soundscapeMgr = nullptr;
    // The node's narration behind the choices' face; null when the node has none.
    NodeNarration* narrationHold = nullptr;
    std::vector<std::shared_ptr<ResourceArchive>> bundlesToUnload;

    std::shared_ptr<const NodeData> nodeData;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Routine LoadNodeResources(std::shared_ptr<const NodeData> _nodeData, bool _dead);
    Routine MovieSequence(std::string _movieName, std::string _nextNode);
    void OnChangeState();
    void OnSkip();
    void OnDeathChoice();
    void OnFinalChoice();
    void PauseAudio();
    void ResumeAudio();
    void SetSaveAndLives(const NodeData& _node);
    void ShowSkipButton();
    void LinkItems();
    void EndFinalNode();
    Subscription stateSub;
    bool skipBound = false;
    ComponentRef<Button> skipSource;
    SubscriptionId skipId = 0;
    // The soundscape's play control toggles: only a pause made for a menu is undone on return.
    bool soundscapePausedByMenu = false;
};

}  // namespace fb
