// The node runtime: builds one node from the subsystems' items in a fixed order, decides the save
// button and the lives shown, reacts to the three kinds of choice, and pauses the node's audio
// while menus are open over it. It lives here, in the composition root, because it names the items
// of every subsystem; the face the others read is core/NodeManager.h.
#include "core/NodeManager.h"

#include <algorithm>

#include "audio/NarrativeManager.h"
#include "audio/SoundscapeMgr.h"
#include "choices/ChoiceButtonMgr.h"
#include "choices/ChoiceTextMgr.h"
#include "choices/ChoicesManager.h"
#include "choices/NodeTrapsManager.h"
#include "core/AssetsBundleLoader.h"
#include "core/GameControl.h"
#include "core/LangManager.h"
#include "game/NarrationChoiceLink.h"
#include "game/NodeItemCleaner.h"
#include "menus/MenuManager.h"
#include "menus/NodeSaveBtnManager.h"
#include "platform/device/Log.h"
#include "platform/object/Object.h"
#include "platform/resources/ResourceArchive.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Templates.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"
#include "playerdata/AchievementsManager.h"
#include "presentation/BackgroundManager.h"
#include "presentation/BookManager.h"
#include "presentation/MainCameraManager.h"
#include "presentation/MainCanvasManager.h"
#include "presentation/NodeAudioLinks.h"
#include "presentation/NodeControlsManager.h"
#include "presentation/ParticlesCameraManager.h"
#include "presentation/VideoPlayerMgr.h"

namespace fb {
namespace {}  // namespace

void NodeManager::Start() {
    stateSub = Subscription(GameControl::OnChangeState,
                            GameControl::OnChangeState.Subscribe([this] { OnChangeState(); }));
    // InitNodeMgr sets the canvas too, so building a node does not depend on Start having run
    // first.
    if (auto* gc = GameControl::instance)
        mainCanvas = gc->mainCanvasGo;
}

// Undoes what this node left on objects that outlive it: the name shown in the controller's panel
// and the handler on the skip button.
void NodeManager::OnDestroy() {
    if (auto* gc = GameControl::instance)
        if (gc->nodeNamePanel)
            if (auto* t = gc->nodeNamePanel->GetComponent<Text>())
                t->SetText("");
    // What was taken from the archives stays valid; the archives themselves are let go.
    bundlesToUnload = {};
    stateSub.Reset();
    // The button is reached through skipSource and not through skipBtn, so a button destroyed
    // earlier gives null here and is left alone.
    if (auto* b = skipSource.get(); b && skipId)
        b->onClick.Unsubscribe(skipId);
}

// Prepares the state shared by both kinds of node, then starts one routine: MovieSequence for a
// movie background, LoadNodeResources for the rest. It returns before the node is built; nodeReady
// is set later by the routine. A null controller or null data leaves everything untouched.
void NodeManager::InitNodeMgr(std::shared_ptr<const NodeData> _nodeData) {
    auto* gc = GameControl::instance;
    if (!gc || !_nodeData)
        return;
    nodeData = _nodeData;
    const NodeData& node = *_nodeData;
    mainCanvas = gc->mainCanvasGo;
    choiceState = ChoiceState::Unselected;

    // skipBound limits the lookup and the subscription to one per manager; a second InitNodeMgr
    // would otherwise add OnSkip to the button again.
    if (!skipBound && mainCanvas)
        if (Object* s = mainCanvas->Find("NodeContainer/SkipBtn")) {
            skipBtn = s->GetComponent<Button>();
            // The button is the persistent canvas's and outlives this node: the binding goes with us.
            if (skipBtn) {
                skipSource = skipBtn;
                skipId = skipBtn->onClick.Subscribe([this] { OnSkip(); });
            }
            skipBound = true;
        }
    // Hidden at the start of the node, because a previous node may have left it showing;
    // ShowSkipButton brings it back where the node needs it.
    if (skipBtn)
        skipBtn->gameObject()->SetActive(false);
    isSkipped = false;

    nodeName = node.nodeName;
    isCircular = node.nodeCircular;
    nodeDeadList.assign(node.nodeDeadList.begin(), node.nodeDeadList.end());
    if (gc->nodeNamePanel)
        if (auto* t = gc->nodeNamePanel->GetComponent<Text>())
            t->SetText(nodeName);

    // Both changes must come before any item is built. ClearingData makes leftovers of the earlier
    // node, such as objects with a NodeItemCleaner, remove themselves; sent later, it would reach
    // the new items as well. Node must then be set because the narration and the save button are
    // only prepared in that state.
    gc->ChangeGameState(GameState::ClearingData);
    gc->ChangeGameState(GameState::Node);

    // The achievement is optional in the node data and is passed as a pointer, null when the node
    // has none.
    if (gc->achsMgr)
        gc->achsMgr->UpdateAchStatusOnNodeStart(
            nodeName, node.kezAchievament ? &*node.kezAchievament : nullptr, node.nodeDead);

    if (node.nodeBackground.isMovie) {
        isMovie = true;
        yetAddedNode = gc->TryAddNodeVisited(nodeName, true);
        // A movie offers no choice to the player, so the first entry of nodeChoices alone names
        // where the story goes. An empty list gives an empty name, which MovieSequence treats as a
        // dead end.
        std::string next = node.nodeChoices.empty() ? std::string() : node.nodeChoices.front().nextNode;
        StartRoutine(MovieSequence(node.nodeBackground.backPath, next));
        return;
    }
    isMovie = false;
    // The shared pointer is passed by value, so the routine itself keeps the node data alive
    // across its waits.
    StartRoutine(LoadNodeResources(_nodeData, node.nodeDead));
}

// Plays the movie, waits for its end and loads the next node. The names are taken by value because
// the routine outlives the call that starts it. A failure on the way is logged, and the sequence
// still reaches the step that leaves this node.
Routine NodeManager::MovieSequence(std::string _movieName, std::string _nextNode) {
    nodeDeadList.clear();
    if (auto* cam = MainCameraManager::Find())
        cam->StartFadeInCam();
    auto video = Templates::LoadAsync("VideoNode");
    while (!video->isDone) co_await NextFrame();
    auto* gc = GameControl::instance;
    VideoPlayerMgr* movie = nullptr;
    // Falls back to the whole canvas when there is no canvas manager to give the node container.
    Object* host = gc && gc->mainCanvasMgr ? gc->mainCanvasMgr->nodeContainer : mainCanvas;
    if (video->result && host) {
        Object* videoGo = Templates::Instantiate(*video->result, host);
        if (videoGo) {
            videoGo->rect.Stretch();  // fitted into the canvas
            movie = videoGo->GetComponent<VideoPlayerMgr>();
        }
    } else {
        Log::Error("NodeManager: movie node {}: the template \"VideoNode\" is missing", nodeName);
    }
    // Filled by the callback of GetVideoClip and handed on to PlayNodeVideo. As a local of the
    // routine, this reference also lasts until the movie is done.
    std::shared_ptr<ResourceArchive> archive;
    std::optional<ArchiveAsset> clip;
    if (gc && gc->assetsLoader)
        clip = gc->assetsLoader->GetVideoClip(
            _movieName, [&archive](std::shared_ptr<ResourceArchive> _a) { archive = std::move(_a); });
    // Playing needs both halves: the template's player and a clip with its bytes. If either is
    // absent, the other branch runs and the videoDone wait, which could then never end, is not
    // entered.
    if (movie && movie->videoPlayer && clip && clip->bytes) {
        movie->videoPlayer->SetClip(VideoClip::FromBytes(clip->bytes, clip->name));
        movie->PlayNodeVideo(archive, false);
        nodeReady = true;
        co_await Until([movie] { return movie->videoDone; });
    } else {
        // A movie that cannot play must not hold the player on a black screen: the story goes on.
        Log::Error("NodeManager: movie node {}: the movie \"{}\" cannot play; going on", nodeName,
                   _movieName);
        nodeReady = true;
        co_await NextFrame();
    }
    // Checked only after the movie, so a movie without a successor is still shown in full before
    // the menu opens.
    if (_nextNode.empty()) {
        Log::Error("NodeManager: movie node {} has no next node; back to the menu", nodeName);
        if (gc)
            gc->ChangeGameState(GameState::Menu);
        co_return;
    }
    if (gc)
        gc->LoadNodeSceneFromMenu(_nextNode, true);
}

// Builds an ordinary node over several frames, waiting for each template in turn, so the game
// state may change between two steps. The items are linked and the controls started only after all
// of them have been created. An item whose template is missing stays null, and the later steps
// test for that.
Routine NodeManager::LoadNodeResources(std::shared_ptr<const NodeData> _nodeData, bool _dead) {
    const NodeData& node = *_nodeData;
    auto* gc = GameControl::instance;
    // Reset before the narration can be loaded, since the wait in step 7 reads this flag and an
    // old true would end it at once.
    narrativeDone = false;
    nodeDeadList.assign(node.nodeDeadList.begin(), node.nodeDeadList.end());
    mainCanvas = gc ? gc->mainCanvasGo : nullptr;
    nodeContainer = gc && gc->mainCanvasMgr ? gc->mainCanvasMgr->nodeContainer : nullptr;
    const bool skipNode = IsSkipNodeName(nodeName);

    // 1. Node controls (not on trophy, final and game-over nodes).
    if (!skipNode) {
        auto req = Templates::LoadAsync("NodeControlsPanel");
        while (!req->isDone) co_await NextFrame();
        if (req->result)
            nodeCtrlsPanel = Templates::Instantiate(*req->result, nodeContainer);
        nodeCtrlsMgr = nodeCtrlsPanel ? nodeCtrlsPanel->GetComponent<NodeControlsManager>() : nullptr;
        if (nodeCtrlsMgr)
            nodeCtrlsMgr->InitNodeCtrlsMgr(node.nodeCircular);
    }
    // 2. Background with its layers.
    {
        auto req = Templates::LoadAsync("NodeBackground");
        while (!req->isDone) co_await NextFrame();
        if (req->result)
            backGround = Templates::Instantiate(*req->result, nodeContainer);
        Image* backImg = backGround ? backGround->GetComponent<Image>() : nullptr;
        // Three cases end in black: no path at all, a picture that cannot be found, and no assets
        // loader for a node that is not a trophy.
        if (node.nodeBackground.backPath.empty()) {
            Log::Error("NESSUNA IMG DI BACKGROUND : background nero ");
            if (backImg)
                backImg->SetColor(Color::Black());
        } else if (backGround) {
            std::optional<Sprite> picture;
            // Trophy pictures are loaded directly by path. Other pictures come from an archive,
            // which is kept in bundlesToUnload until this manager is destroyed.
            if (IsTrophyNodeName(nodeName))
                picture = Sprite::Load(node.nodeBackground.backPath);
            else if (gc && gc->assetsLoader)
                picture = gc->assetsLoader->GetBackgroundSprite(
                    node.nodeBackground.backPath, [this](std::shared_ptr<ResourceArchive> _a) {
                        if (_a)
                            bundlesToUnload.push_back(std::move(_a));
                    });
            if (picture && backImg)
                backImg->SetSprite(*picture);
            else if (backImg)
                backImg->SetColor(Color::Black());  // the lookup has logged what is missing
            // The layers are set up even when the main picture was not found, so they can still
            // appear over the black.
            if (auto* bm = backGround->GetComponent<BackgroundManager>())
                bm->InitBackGround(node.nodeBackground.layers);
        }
    }
    // 3. Book and narration.
    bool narrationStarted = false;
    if (!node.nodeStory.storyText.empty()) {
        auto req = Templates::LoadAsync("Book");
        while (!req->isDone) co_await NextFrame();
        if (req->result)
            book = Templates::Instantiate(*req->result, nodeContainer);
        if (book) {
            book->rect.Stretch();  // fitted into the node container
            bookMgr = book->GetComponent<BookManager>();
            if (bookMgr)
                bookMgr->InitBook(node.nodeStory.storyText);
        }
        // The state is tested again because the player may have left for a menu while the book
        // template was loading. Without a voice path the book stands alone and narrationStarted
        // stays false.
        if (book && gc && gc->gameState == GameState::Node && !node.nodeStory.voicepath.empty()) {
            Object* host = book->Find("NarrativeMgr");
            if (!host)
                host = Object::Create("NarrativeMgr", book);
            narrativeMgr = host->AddComponent<NarrativeManager>();
            // The search flag lives in this manager; the narration reads and writes it through
            // these two functions.
            narrativeMgr->links.isSearchActive = [this] { return isSearchActive; };
            narrativeMgr->links.SetSearchActive = [this](bool _on) { isSearchActive = _on; };
            narrationHold = host->AddComponent<NarrationChoiceLink>(narrativeMgr);
            // The callback only stores its result in a field, so a narration that finishes loading
            // before step 7 is reached is not lost: the wait then ends at once.
            narrativeMgr->InitNarrative([this](bool _done) { narrativeDone = _done; },
                                        node.nodeStory.voicepath);
            narrationStarted = true;
        }
    }
    // 4. Choices.
    if (!skipNode) {
        auto req = Templates::LoadAsync("ChoicesPanel");
        while (!req->isDone) co_await NextFrame();
        if (req->result && mainCanvas) {
            choicesPanel = Templates::Instantiate(*req->result, mainCanvas);
            if (choicesPanel) {
                // Placed while still a child of the main canvas, then moved to the node container.
                // With a centred pivot, a width of 640 at offset 640 covers 320 to 960 units right
                // of the centre.
                RectTransform& r = choicesPanel->rect;
                r.SetLocalScale({1, 1, 1});
                r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
                r.SetSizeDelta({640, 1080});
                r.SetAnchoredPosition({640, 0});
                // The node container covers the canvas, so the panel keeps its place on screen.
                if (nodeContainer)
                    choicesPanel->SetParent(nodeContainer);
                choicesMgr = choicesPanel->GetComponent<ChoicesManager>();
            }
        } else {
            Log::Error("NodeManager: the template \"ChoicesPanel\" is missing");
        }
        if (choicesMgr) {
            // A death node gets its own panel whatever its nodeChoices hold. A node that is
            // neither dead nor has choices leaves the panel without buttons, which the end of this
            // routine handles.
            if (_dead)
                choicesMgr->InitNodeDeadChoicesPanel();
            else if (!node.nodeChoices.empty())
                choicesMgr->InitChoicesPanel(node.nodeCircular, node.nodeChoices);
        }
    }
    // 5. Soundscape: the node's own, or a fallback music when its file gives no sound.
    {
        auto req = Templates::LoadAsync("Soundscape");
        while (!req->isDone) co_await NextFrame();
        if (req->result)
            soundscapeGo = Templates::Instantiate(*req->result, nodeContainer);
        soundscapeMgr = soundscapeGo ? soundscapeGo->GetComponent<SoundscapeMgr>() : nullptr;
        if (soundscapeMgr) {
            if (node.nodeSoundscape.gotSomething)
                soundscapeMgr->InitSoundscape(node.nodeSoundscape);
            else
                soundscapeMgr->InitSoundscape(
                    SoundscapeMgr::FallbackSoundscape(node.nodeSoundscape.nodeCharName));
        } else {
            Log::Error("NodeManager: the template \"Soundscape\" is missing");
        }
    }
    // 6. Save button and lives.
    if (gc && gc->gameState == GameState::Node && !skipNode)
        SetSaveAndLives(node);
    // 7. The narration is waited for only when its loading was started.
    if (narrationStarted) {
        // The narration starts only after it has reported being loaded, so the fade-in below is
        // held back until then too.
        co_await Until([this] { return narrativeDone; });
        if (narrativeMgr)
            narrativeMgr->PlayNarrative();
    }
    // 8. On screen.
    if (auto* cam = MainCameraManager::Find())
        cam->StartFadeInCam();
    // The controls were created first and so lie beneath the items added since; moving them to the
    // last place puts them on top again.
    if (nodeCtrlsPanel && nodeContainer) {
        nodeCtrlsPanel->SetAsLastSibling();
        nodeCtrlsPanel->rect.SetLocalScale({1, 1, 1});
        nodeCtrlsPanel->SetLocalPosition({0, 0});
    }
    // Must come after every item exists and before the controls are started, so that their links
    // are in place when they begin to run.
    LinkItems();
    if (nodeCtrlsMgr)
        nodeCtrlsMgr->SetBookChoicesRefsAndStart(choicesMgr, bookMgr);
    nodeReady = true;
    // The order of the tests matters: game-over, final and trophy nodes have no choices panel, so
    // they must be caught before the test for missing choices, which would log an error for them.
    if (IsGameOverNodeName(nodeName))
        ShowSkipButton();
    else if (IsFinalNodeName(nodeName))
        EndFinalNode();
    else if (IsTrophyNodeName(nodeName))
        ShowSkipButton();
    else if (!choicesMgr || choicesMgr->choiceBtns.empty()) {
        // Nothing to take: rather than a dead screen, the skip button leads back to the menu.
        Log::Error("NodeManager: node {} has no visible choice; offering the way back to the menu", nodeName);
        ShowSkipButton();
    } else if (!nodeCtrlsPanel) {
        // Without node controls there is no choices button: the panel opens by itself.
        choicesMgr->ShowChoicesPanel();
    }
}

// Works out whether saving is allowed and what the lives icon shows. Both results are stored in
// fields before the controls are touched, so they are set even for a node without controls.
void NodeManager::SetSaveAndLives(const NodeData& _node) {
    auto* gc = GameControl::instance;
    if (!gc)
        return;
    // Without saves left the button stays as the node controls set it: not interactable.
    bool save = saveBtnInteractable;
    // With two saves left and three nodes still to go the button is off; with none to go it is on.
    // A death node turns it off in either case.
    if (_node.nodeDead)
        save = false;
    else if (gc->GetSavesLeft() >= 1)
        save = gc->GetNodesLeftForSave() <= 0;
    // Comes last so that it overrides the result above: the Hell difficulty never allows a save
    // here.
    if (gc->GetLastDiffiCampPlayed() == CampaignDifficulty::Hell)
        save = false;
    saveBtnInteractable = save;
    const bool explorer = gc->IsCurrentCampExplorerMode();
    livesText = explorer ? "∞" : std::to_string(gc->GetCurretLifes());
    if (!nodeCtrlsMgr)
        return;
    nodeCtrlsMgr->SetSaveBtnInteractable(save);
    nodeCtrlsMgr->SetIconFateText(livesText);
    nodeCtrlsMgr->SetIconFateTextFont(explorer ? 24 : 20, explorer ? FontStyle::Bold : FontStyle::Normal);
}

void NodeManager::ShowSkipButton() {
    if (!skipBtn)
        return;
    skipBtn->gameObject()->SetActive(true);
    skipBtn->gameObject()->SetAsLastSibling();
}

// Reports the end of the story to the achievements and shows the unlock notice only if the status
// that comes back is Locked. Without an achievements manager the status is NotSetted and no notice
// appears. The skip button is offered in every case.
void NodeManager::EndFinalNode() {
    auto* gc = GameControl::instance;
    ExplorerModeStatus before =
        gc && gc->achsMgr ? gc->achsMgr->OnNodeFinal() : ExplorerModeStatus::NotSetted;
    if (before == ExplorerModeStatus::Locked) {
        Object* parent = backGround ? backGround : nodeContainer;
        if (Object* t = Templates::Instantiate("ExplorerUnlockedText", parent)) {
            t->rect.SetLocalScale({1, 1, 1});
            t->SetLocalPosition({0, -442.5f});
            if (auto* txt = t->GetComponentInChildren<Text>(true))
                txt->SetEnabled(true);
            // Under the background the notice is destroyed together with its parent. Placed
            // directly in the node container it needs a cleaner of its own, or it would remain
            // there for the next node.
            if (!backGround)
                t->AddComponent<NodeItemCleaner>();
        } else {
            Log::Error("NodeManager: the template \"ExplorerUnlockedText\" is missing");
        }
    }
    ShowSkipButton();
}

// Acts once per node: isSkipped is set before the state changes, so a second click is ignored
// until InitNodeMgr clears it.
void NodeManager::OnSkip() {
    if (isSkipped)
        return;
    isSkipped = true;
    auto* gc = GameControl::instance;
    if (!gc)
        return;
    gc->ChangeGameState(GameState::Menu);
    // Leaving a trophy's page goes back to the trophies panel, on that trophy's section.
    if (IsTrophyNodeName(nodeName) && gc->menuMgr)
        gc->menuMgr->OpenTrophiesPanel(nodeName);
}

// Routes a choice by its target. The words "nodeDead" and "final" are commands and not node names,
// so they are tested before the target is used to load a scene. The controller test here also
// covers OnDeathChoice and OnFinalChoice, which use the controller without checking it.
void NodeManager::OnChoicesBtnClicked(int _choiceSelected, const std::string& _nextNode, const std::string&) {
    auto* gc = GameControl::instance;
    if (!gc)
        return;
    if (_nextNode == "nodeDead") {
        OnDeathChoice();
        return;
    }
    if (_nextNode == "final") {
        OnFinalChoice();
        return;
    }
    if (_nextNode.empty()) {
        Log::Error("NodeManager: node {}: choice {} has no next node", nodeName, _choiceSelected);
        gc->ChangeGameState(GameState::Menu);
        return;
    }
    if (!isMovie && !IsTrophyNodeName(nodeName))
        yetAddedNode = gc->TryAddNodeVisited(_nextNode, false);
    gc->LoadNodeSceneFromChoice(isCircular, nodeName, _choiceSelected, _nextNode);
    // These members are used after the scene load was requested, so the code relies on this
    // manager still being alive when that call returns.
    if (book && narrativeMgr)
        narrativeMgr->FadeNarrativeOut();
    if (soundscapeMgr)
        soundscapeMgr->FadeSoundscapeOut();
}

// Ends the game when no lives remain outside explorer mode; otherwise opens the question panel in
// both the main canvas and the menu. Call it only with a controller present.
void NodeManager::OnDeathChoice() {
    auto* gc = GameControl::instance;
    const bool explorer = gc->IsCurrentCampExplorerMode();
    const int lives = gc->GetCurretLifes();
    if (lives <= 0 && !explorer) {
        gc->LoadNodeSceneFromMenu("gameover", false);
        return;
    }
    // An entry of "0" does not count as a name: a list of "0", "0" gives false, while a single
    // other entry gives true. An empty list gives false as well.
    const bool someoneCanTakeOver = std::any_of(nodeDeadList.begin(), nodeDeadList.end(),
                                                [](const std::string& _n) { return _n != "0"; });
    const bool mayChange = someoneCanTakeOver && gc->GetPgUsed() < 2;
    const std::string question = gc->langMgr ? gc->langMgr->getString("question_panel_1") : "";
    // The flag passed is the negation of mayChange: with a usable name in the list and GetPgUsed
    // at 1 it is false, at 2 it is true.
    if (gc->mainCanvasMgr)
        gc->mainCanvasMgr->OpenNodeQuestionPanel(question, !mayChange);
    if (gc->menuMgr)
        gc->menuMgr->OpenNodeQuestionPanelOpen(question, !mayChange);
}

void NodeManager::OnFinalChoice() {
    auto* gc = GameControl::instance;
    const bool explorer = gc->IsCurrentCampExplorerMode();
    const int lives = gc->GetCurretLifes();
    const bool someoneCanTakeOver = std::any_of(nodeDeadList.begin(), nodeDeadList.end(),
                                                [](const std::string& _n) { return _n != "0"; });
    // All three conditions must hold to reach the selection menu. With one life, GetPgUsed at 1
    // and a usable name it opens; with no lives outside explorer mode, or with GetPgUsed at 2, the
    // final node is loaded.
    if ((lives > 0 || explorer) && gc->GetPgUsed() <= 1 && someoneCanTakeOver)
        gc->GoSelectMenuAfterFinal();
    else
        gc->LoadNodeSceneFromMenu("final", false);
}

void NodeManager::SetParticlesCameraActive(bool _on) {
    if (auto* gc = GameControl::instance; gc && gc->particlesCameraMgr)
        gc->particlesCameraMgr->SetPartcilesCameraActive(_on);
}

// Connects the finished items to each other. The handlers hold ComponentRefs and not raw pointers,
// because they can be called after the item they point to has been destroyed; they then do
// nothing.
void NodeManager::LinkItems() {
    auto* gc = GameControl::instance;
    LinkNodeAudio(nodeCtrlsMgr, bookMgr, narrativeMgr, soundscapeMgr);
    if (choicesMgr && nodeCtrlsMgr) {
        ComponentRef<NodeControlsManager> ctrls(nodeCtrlsMgr);
        // The controls and the choices panel take turns: the container of the controls is active
        // while the panel is hidden and inactive while it is shown.
        choicesMgr->panelHidden.Subscribe([ctrls] {
            if (auto* c = ctrls.get())
                c->SetContainerPanelActive(true);
        });
        choicesMgr->panelShown.Subscribe([ctrls] {
            if (auto* c = ctrls.get())
                c->SetContainerPanelActive(false);
        });
    }
    if (!nodeCtrlsMgr)
        return;
    NodeControlsLinks& l = nodeCtrlsMgr->links;
    ComponentRef<ChoicesManager> choices(choicesMgr);
    if (choicesMgr) {
        l.ShowChoicesPanel = [choices] {
            if (auto* c = choices.get())
                c->ShowChoicesPanel();
        };
        l.StopChoiceVoices = [choices] {
            if (auto* c = choices.get())
                c->OnChoiceTextVoicePlaying(-1);
        };
    }
    // The menu links look up the controller when they are called, so they capture nothing and
    // tolerate a menu manager that is absent at that moment.
    l.OpenExitConfirmPanel = [] {
        if (auto* g = GameControl::instance; g && g->menuMgr)
            g->menuMgr->OpenNodeExitConfirmPanel();
    };
    l.OpenNodeOptionsPanel = [] {
        if (auto* g = GameControl::instance; g && g->menuMgr)
            g->menuMgr->OpenNodeOptionPanel();
    };
    if (nodeCtrlsPanel)
        if (auto* save = nodeCtrlsPanel->GetComponentInChildren<NodeSaveBtnManager>(true)) {
            ComponentRef<NodeSaveBtnManager> saveRef(save);
            l.ResetSaveBtnClicked = [saveRef] {
                if (auto* s = saveRef.get())
                    s->alreadyclicked = false;
            };
        }
    (void)gc;
}

// The event carries no state, so it is read from the controller. Only NodeSave pauses the audio
// here; the options and question states just switch off the particles camera.
void NodeManager::OnChangeState() {
    auto* gc = GameControl::instance;
    if (!gc)
        return;
    switch (gc->gameState) {
        case GameState::Menu:
            // The items are only hidden here, not destroyed; their removal is left to ClearingData
            // and to the end of the scene.
            if (nodeContainer)
                for (auto& c : nodeContainer->children()) c->SetActive(false);
            break;
        case GameState::Node:
            // Must run before fromNodeOption is cleared, because ResumeAudio reads it to learn
            // where the player is coming from.
            ResumeAudio();
            fromNodeOption = false;
            break;
        case GameState::NodeOption:
            fromNodeOption = true;
            SetParticlesCameraActive(false);
            break;
        case GameState::NodeQuestion:
            SetParticlesCameraActive(false);
            break;
        case GameState::NodeSave:
            SetParticlesCameraActive(false);
            PauseAudio();
            break;
        default:
            break;
    }
}

// Silences the node for the save menu and records what was stopped in isPausingAudio and
// soundscapePausedByMenu, so that ResumeAudio does not start anything the player had paused.
void NodeManager::PauseAudio() {
    if (narrativeMgr) {
        // PlayPauseNarrative is a toggle, so it is called only while the narration is playing; on
        // a paused one it would start the sound.
        if (narrativeMgr->isPlayingNarrative) {
            narrativeMgr->PlayPauseNarrative();
            isPausingAudio = true;
        }
        if (narrativeMgr->isPausedForChoiceVoice) {
            // The narration stays paused for the menu; the choice voice that held it is stopped.
            isPausingAudio = true;
            narrativeMgr->isPausedForChoiceVoice = false;
        }
        if (choicesMgr)
            for (auto* b : choicesMgr->choiceBtns)
                if (b->textMgr)
                    b->textMgr->StopVoiceClip();
    }
    // A soundscape the player has paused with the node controls stays as it is.
    const bool playerPaused = nodeCtrlsMgr && nodeCtrlsMgr->audioPausePressed;
    // The soundscape call is a toggle as well. The flag keeps a repeated NodeSave from switching
    // the sound back on.
    if (soundscapeMgr && !soundscapePausedByMenu && !playerPaused) {
        soundscapeMgr->PlayPauseSoundscape();
        soundscapePausedByMenu = true;
    }
}

void NodeManager::ResumeAudio() {
    // Entering the Node state without an earlier pause, as when a node starts, finds the flag
    // false and leaves the narration alone.
    if (narrativeMgr && isPausingAudio) {
        isPausingAudio = false;
        narrativeMgr->PlayPauseNarrative();
    }
    if (soundscapeMgr && !fromNodeOption && soundscapePausedByMenu)
        soundscapeMgr->PlayPauseSoundscape();
    soundscapePausedByMenu = false;
}

}  // namespace fb
