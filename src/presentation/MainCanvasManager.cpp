/*
 * Brings the canvas up in stages, then follows the game state. InitMainCanvasMgr subscribes to
 * state changes and starts CanvasLoading, which waits for the background sprite and the menu
 * template and then starts Showing. Showing raises isReadyToShow and holds until canShow is set
 * from outside this class, so the two flags form a handshake. From then on the work is
 * event-driven: state changes toggle the screen backgrounds and the node's input, and the question
 * panel's answers lead to another node or to the menus.
 */
#include "presentation/MainCanvasManager.h"

#include "choices/NodeTrapsManager.h"
#include "core/GameControl.h"
#include "platform/device/Log.h"
#include "platform/object/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputReceiver.h"
#include "platform/ui/Templates.h"
#include "presentation/MainCameraManager.h"

namespace fb {

// The setter is moved into the loading routine and runs once the menu container has been dealt
// with, so callers must not count on the menus being there when this returns.
void MainCanvasManager::InitMainCanvasMgr(std::function<void(Object*)> _menuMgrRefSetter) {
    nodeContainer = gameObject()->Find("NodeContainer");
    if (nodeContainer) {
        nodeContainerRay = nodeContainer->GetComponent<InputReceiver>();
        if (!nodeContainerRay)
            nodeContainerRay = nodeContainer->AddComponent<InputReceiver>();
    } else {
        Log::Error("MainCanvas: no NodeContainer");
    }
    // The handler captures a raw this, so the subscription is kept in a member that OnDestroy can
    // reset.
    stateSub = Subscription(GameControl::OnChangeState,
                            GameControl::OnChangeState.Subscribe([this] { OnChangeState(); }));
    panelBlurImgGo = gameObject()->Find("PanelBlurImage");
    if (panelBlurImgGo)
        backBlurImg = panelBlurImgGo->GetComponent<Image>();
    StartRoutine(CanvasLoading(std::move(_menuMgrRefSetter)));
}

void MainCanvasManager::OnDestroy() {
    stateSub.Reset();
}

// The setter is taken by value because the routine outlives the call that started it; a reference
// parameter could dangle after the first co_await.
Routine MainCanvasManager::CanvasLoading(std::function<void(Object*)> _menuMgrRefSetter) {
    screen1 = gameObject()->Find("ScreensContainer/Screen_1");
    screen2 = gameObject()->Find("ScreensContainer/Screen_2");
    backGroundS1 = screen1 ? screen1->Find("Background") : nullptr;
    // Alpha 0 keeps the background unseen while its sprite loads; Showing sets it back to 1.
    if (backGroundS1)
        if (auto* img = backGroundS1->GetComponent<Image>())
            img->SetAlpha(0);
    backGroundThx = screen1 ? screen1->Find("BackgroundThx") : nullptr;
    if (backGroundThx)
        if (auto* b = backGroundThx->GetComponent<Button>())
            b->onClick.Subscribe([this] { HideThxPanel(); });

    auto picture = Sprite::LoadAsync(backgroundNameS1);
    while (!picture->isDone) co_await NextFrame();
    if (backGroundS1)
        if (auto* img = backGroundS1->GetComponent<Image>()) {
            if (picture->result)
                img->SetSprite(*picture->result);
            else
                Log::Error("MainCanvas: picture {} missing", backgroundNameS1);
        }
    backGroundS2 = screen2 ? screen2->Find("Background") : nullptr;

    auto menus = Templates::LoadAsync("MenuContainer");
    while (!menus->isDone) co_await NextFrame();
    // If the template is missing, menuContainerGo stays null and start-up goes on. The setter
    // below is still called, so it has to accept null.
    if (menus->result)
        menuContainerGo = Templates::Instantiate(*menus->result, gameObject());
    if (!menuContainerGo)
        Log::Error("MainCanvas: the menu container template \"MenuContainer\" is missing");
    // The menus sit above this folder: the controller takes their manager from the container.
    if (_menuMgrRefSetter)
        _menuMgrRefSetter(menuContainerGo);
    StartRoutine(Showing());
}

Routine MainCanvasManager::Showing() {
    co_await EndOfFrame();
    auto* gc = GameControl::instance;
    if (gc)
        gc->ActivateVersionPanel();
    if (backGroundS1)
        if (auto* img = backGroundS1->GetComponent<Image>())
            img->SetAlpha(1);
    isReadyToShow = true;
    Log::Info("MainCanvas: start-up: ready, waiting for the loading screen");
    co_await Until([this] { return canShow; });
    Log::Info("MainCanvas: start-up: showing");
    // Set before the fade and the callback, so code reached from either of them already sees
    // isShowing as true.
    isShowing = true;
    if (auto* cam = MainCameraManager::Find())
        cam->StartFadeInCam();
    // The menus sit above this folder: the controller opens their first screen.
    if (gc)
        gc->OnMainCanvasShown();
}

// The event brings no argument, so the state is read from GameControl. The three overlay states
// only cut the node's input and leave the backgrounds as they were; states not listed change
// nothing.
void MainCanvasManager::OnChangeState() {
    auto* gc = GameControl::instance;
    if (!gc)
        return;
    switch (gc->gameState) {
        case GameState::Menu:
            if (backGroundS1)
                backGroundS1->SetActive(true);
            if (backGroundS2)
                backGroundS2->SetActive(true);
            break;
        case GameState::Node:
            SetNodeInput(true);
            if (backGroundS1)
                backGroundS1->SetActive(false);
            if (backGroundS2)
                backGroundS2->SetActive(false);
            break;
        case GameState::NodeOption:
        case GameState::NodeSave:
        case GameState::NodeQuestion:
            SetNodeInput(false);
            break;
        default:
            break;
    }
}

void MainCanvasManager::SetNodeInput(bool _on) {
    if (nodeContainerRay)
        nodeContainerRay->SetInputEnabled(_on);
}

void MainCanvasManager::SetBackBlurImgVisible(bool _cond) {
    if (panelBlurImgGo)
        panelBlurImgGo->SetActive(_cond);
}

// ClearingData is also the state on which NodeControlsManager destroys its own object, so a node's
// controls go away as this panel comes up.
void MainCanvasManager::ShowThxPanel() {
    if (GameControl::instance)
        GameControl::instance->ChangeGameState(GameState::ClearingData);
    if (backGroundThx)
        backGroundThx->SetActive(true);
    if (auto* cam = MainCameraManager::Find())
        cam->StartFadeInCam();
}

void MainCanvasManager::HideThxPanel() {
    if (backGroundThx)
        backGroundThx->SetActive(false);
    if (GameControl::instance)
        GameControl::instance->ChangeGameState(GameState::Menu);
}

void MainCanvasManager::OnSkipButton() {
    if (GameControl::instance)
        GameControl::instance->ChangeGameState(GameState::Menu);
}

void MainCanvasManager::OpenNodeQuestionPanel(const std::string& _question, bool _onlyYes) {
    // The panel itself belongs to the menus, which open it beside this; the node is held off here.
    (void)_question;
    (void)_onlyYes;
    SetNodeInput(false);
}

// Both node names are read before OnLostOneLife, so the destination rests on the state from before
// the life was taken.
void MainCanvasManager::OnNodeQuestionPanelYes() {
    SetNodeInput(true);
    auto* gc = GameControl::instance;
    if (!gc)
        return;
    const std::string node = gc->CurrentNodeName();
    std::string destination = gc->GetPreviousVisitedNode();
    gc->OnLostOneLife();
    // A trap's solution replaces the previous node even when it is empty. With previous node "A"
    // and solution "B" the destination is "B"; with an empty solution it is empty, and the menu
    // branch below runs.
    if (gc->nodeTrapsMgr && gc->nodeTrapsMgr->isNodeTrap(node))
        destination = gc->nodeTrapsMgr->GetTrapSolution(node);
    if (destination.empty()) {
        // A trap without a usable solution, or no node before this one: never a node without a name.
        Log::Error("MainCanvas: going back from {} has no destination; back to the menu", node);
        // Menu is set last so that it is the state that stays.
        gc->ChangeGameState(GameState::Node);
        gc->ChangeGameState(GameState::Menu);
        return;
    }
    gc->TryAddNodeVisited(destination, false);
    gc->LoadNodeSceneFromMenu(destination, false);
}

// Gives the node its input back before leaving; unlike the Yes answer, this handler does not call
// OnLostOneLife.
void MainCanvasManager::OnNodeQuestionPanelNo() {
    SetNodeInput(true);
    if (auto* gc = GameControl::instance)
        gc->GoSelectMenuAfterDeath();
}

}  // namespace fb
