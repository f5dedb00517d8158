/*
 * Keeps one controller alive across scene loads and makes it the meeting point of the managers.
 * Awake settles which instance stays and starts a coroutine that builds the player data, the
 * strings and the main canvas; the canvas then calls back, and the packs, cameras, menus and
 * selection are wired to one another. Moves through the story raise the Loading state, note what
 * comes next and hand a fade to the main camera. Pending flags bridge the time between opening the
 * character selection and the pick, when the costs are booked in the player data. The long tail of
 * methods passes calls on to the player data and gives a neutral value while there is none.
 */
#include "core/GameControl.h"

#include "playerdata/PlayerDataManager.h"

#include "choices/NodeTrapsManager.h"
#include "core/AssetsBundleLoader.h"
#include "core/LangManager.h"
#include "core/NodeManager.h"
#include "menus/CampaignConfirmPanel.h"
#include "menus/MainMenuManager.h"
#include "menus/MainScreenManager.h"
#include "menus/MenuManager.h"
#include "packs/ShopPanelManager.h"
#include "packs/UpdatingPanelManager.h"
#include "platform/audio/Mixer.h"
#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/io/Files.h"
#include "platform/object/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Templates.h"
#include "platform/ui/Text.h"
#include "playerdata/AchievementsManager.h"
#include "playerdata/SaveFailureNotice.h"
#include "playerdata/TrophyNotifierManager.h"
#include "presentation/MainCameraManager.h"
#include "presentation/MainCanvasManager.h"
#include "presentation/ParticlesCameraManager.h"
#include "selection/SelectionMenuManager.h"

namespace fb {

GameControl* GameControl::instance = nullptr;
// Both events are static: a subscription belongs to no particular controller and is not dropped
// when one is destroyed.
ChangedEventHandler GameControl::OnChangeState;
ChangedEventHandler GameControl::OnChangeLanguage;

GameControl::GameControl() = default;
// Repeats the check of OnDestroy, so the static pointer is cleared whichever of the two runs. The
// comparison matters for a duplicate, whose end must not unset the controller that stays.
GameControl::~GameControl() {
    if (instance == this)
        instance = nullptr;
}

void GameControl::Awake() {
    // The public demo is the default; a marker file in the data folder turns it off. StartUp
    // derives the player data's isDevBuild from this flag, and SetMenuMgrRefAndContinue uses it to
    // hide the node name panel, so it has to be settled before the coroutine starts.
    isDemoPublic = true;
    if (Files::Exists(Files::DataPath() + kDeveloperMarker))
        isDemoPublic = false;
    if (instance && instance != this) {
        // The main scene was loaded again: the first controller and all its state stay.
        duplicate = true;
        // Returning here keeps the duplicate from creating a second assets loader or running
        // StartUp again, which would build another set of managers and another canvas.
        Object::Destroy(gameObject());
        return;
    }
    instance = this;
    Object::DontDestroyOnLoad(gameObject());

    Device::SetKeepScreenAwake(true);
    // Created as a child of the controller's object, which has just been marked to survive scene
    // loads.
    Object* loaderGo = Object::Create("AssetsBundleLoaderGo", gameObject());
    assetsLoader = loaderGo->AddComponent<AssetsBundleLoader>();
    gameState = GameState::IntroMovie;  // the one state set without the event
    StartRoutine(StartUp());
}

void GameControl::OnDestroy() {
    if (instance == this)
        instance = nullptr;
}

// A coroutine that waits in one place, for the canvas template. The managers are built in order of
// need: player data first, because the achievements and the save notice hold a reference to it and
// the language is read from it, then the strings, then the canvas. Each co_return on a failure
// leaves what was built so far in place, but the menus are never wired.
Routine GameControl::StartUp() {
    // The group tree is fixed in the engine layer: the app's mixer stands for the mixer resource.
    Log::Info("GC: start-up: audio mixer");
    masterMixer = Mixer::Main();
    if (!masterMixer)
        Log::Error("GC: MasterMixer not available, the game runs without sound");

    Log::Info("GC: start-up: player data");
    PlayerDataOptions opts;
    opts.isDevBuild = !isDemoPublic;
    // The player data is built before the language manager, since it supplies the language. The
    // lambda therefore looks at langMgr on each call: a string asked for too early comes back
    // empty instead of reaching through a null pointer.
    opts.getString = [this](const std::string& _key) {
        return langMgr ? langMgr->getString(_key) : std::string();
    };
    playerDataMgr = std::make_unique<PlayerDataManager>(opts);
    Log::Info("GC: start-up: traps and trophies");
    nodeTrapsMgr = std::make_unique<NodeTrapsManager>();
    achsMgrGo = Object::Create("achsMgrGo", gameObject());
    achsMgr = std::make_unique<AchievementsManager>(*playerDataMgr, opts.getString);
    // The canvas does not exist yet. Capturing this, not the pointer's present value, makes a
    // later unlock use whatever mainCanvasGo holds at that moment.
    achsMgr->OnTrophyUnlocked.Subscribe(
        [this](int32_t, const std::string& _title) { TrophyNotifierManager::Show(mainCanvasGo, _title); });
    saveFailureNotice = std::make_unique<SaveFailureNotice>(*playerDataMgr, opts.getString);
    pauseAudioAtStart = false;
    // Both values are copied from the player data here. OnMainCanvasShown later decides by the
    // second whether to ask for the language.
    currentLang = playerDataMgr->GetCurrentLang();
    firsTimeLangSetted = playerDataMgr->GetIsFirstTimeLangSetted();
    Log::Info("GC: start-up: strings ({})", LangCode(currentLang));
    langMgr = std::make_unique<LangManager>(currentLang);

    Log::Info("GC: start-up: main canvas");
    // The request is polled once per frame, so the loading screen can go on being drawn while the
    // template loads.
    auto request = Templates::LoadAsync("Canvas");
    while (!request->isDone) co_await NextFrame();
    if (!request->result) {
        Log::Error("GC: the main canvas template \"Canvas\" is missing; nothing can be shown");
        co_return;
    }
    mainCanvasGo = Templates::Instantiate(*request->result, nullptr);
    if (!mainCanvasGo)
        co_return;
    Object::DontDestroyOnLoad(mainCanvasGo);
    // The notice was built before there was a canvas to show it on, so it gets the canvas
    // afterwards.
    saveFailureNotice->SetCanvas(mainCanvasGo);
    mainCanvasMgr = mainCanvasGo->GetComponent<MainCanvasManager>();
    if (!mainCanvasMgr) {
        Log::Error("GC: the main canvas has no MainCanvasManager");
        co_return;
    }
    // StartUp ends with this call; the rest of the start-up runs when the canvas hands over its
    // menu container. A missing container or MenuManager is logged, but the chain goes on with
    // null, which is why the later steps test menuMgr.
    mainCanvasMgr->InitMainCanvasMgr([this](Object* _menuContainer) {
        MenuManager* menus = _menuContainer ? _menuContainer->GetComponent<MenuManager>() : nullptr;
        if (!menus)
            Log::Error("GC: the menu container has no MenuManager");
        SetMenuMgrRefAndContinue(menus);
    });
}

// The order counts: menuMgr is stored first because SetUpPacks takes its container from it, and
// the event system is looked up before WireMenusAndSelection subscribes to its keys.
void GameControl::SetMenuMgrRefAndContinue(MenuManager* _menuMgr) {
    menuMgr = _menuMgr;
    Log::Info("GC: start-up: menus, input and cameras");
    SetUpPacks();
    if (Object* es = mainCanvasGo ? mainCanvasGo->Find("EventSystem") : nullptr)
        eventSystem = es->GetComponent<EventSystem>();
    if (auto* cam = MainCameraManager::Find())
        cam->InitCamera([this](ParticlesCameraManager* _p) { SetParticlesCamMgr(_p); });
    // The panel is hidden in the public demo but its pointer is kept, so SetNodeNamePanelActive
    // still works on it.
    nodeNamePanel = mainCanvasGo ? mainCanvasGo->Find("NodeNamePanel") : nullptr;
    if (nodeNamePanel && isDemoPublic)
        nodeNamePanel->SetActive(false);
    WireMenusAndSelection();
}

void GameControl::WireMenusAndSelection() {
    // The selection and the menus meet here: the selection sits below the menus and reaches them
    // only through these hooks; the main canvas below both reaches them through its own.
    SelectionMenuManager* sel = nullptr;
    if (Object* s2 = mainCanvasGo ? mainCanvasGo->Find("ScreensContainer/Screen_2") : nullptr)
        sel = s2->GetComponentInChildren<SelectionMenuManager>();
    if (!sel)
        Log::Error("GC: no selection menu on the selection screen");
    // The same pointer goes to the canvas and to the menus, null included when the selection
    // screen has none. SelectionMenu() later reads it back from the menus.
    if (mainCanvasMgr)
        mainCanvasMgr->selectionMgr = sel;
    MenuManager* menus = menuMgr;
    if (menus)
        menus->selectionMgr = sel;
    // The hooks need both sides, so with either one missing they stay as they were. They capture
    // the plain menus pointer, which relies on the menus and the selection sharing the main
    // canvas's lifetime.
    if (sel && menus) {
        sel->hooks.playMenuClickClip = [menus] { menus->PlayMenuClickClip(); };
        sel->hooks.fadeOutMenuMusic = [menus] { menus->FadeOutMusicAudio(); };
        sel->hooks.hideMainMenu = [menus] { menus->HideMainMenu(); };
        sel->hooks.prepareMainMenuReturn = [menus] {
            // Only a menu that is switched off is prepared: it is activated at alpha 0, so that it
            // can be faded in. One that is already active keeps its present alpha and does not
            // blink out.
            if (menus->mainMenu && !menus->mainMenu->activeSelf()) {
                menus->mainMenu->SetActive(true);
                if (menus->mainMenuMgr)
                    menus->mainMenuMgr->ApplyAlpha(0);
            }
        };
        sel->hooks.openCampConfirmPanel = [menus](CampaignDifficulty _d, bool _explorer) {
            if (menus->campConfirmMgr)
                menus->campConfirmMgr->OpenCampConfirmPanel(_d, _explorer);
        };
    }
    // The event system and the menus live and die with the main canvas; the weak reference keeps a
    // key delivered while the canvas is torn down from reaching a freed menu.
    if (eventSystem && menus)
        eventSystem->keyPressed.Subscribe([ref = ComponentRef<MenuManager>(menus)](const std::string& _key) {
            if (MenuManager* m = ref.get())
                m->OnKey(_key);
        });
}

// Goes through the menus, so the result is null without a MenuManager even when the selection
// screen has a selection. Callers test it each time.
SelectionMenuManager* GameControl::SelectionMenu() const {
    return menuMgr ? menuMgr->selectionMgr : nullptr;
}

// Looks for each panel in the menu container first and instantiates its template only when it is
// not there, so a panel already placed in the canvas is not doubled. Needs menuMgr; without it
// nothing is set up and both panel pointers stay unset.
void GameControl::SetUpPacks() {
    Object* container = menuMgr ? menuMgr->gameObject() : nullptr;
    if (!container)
        return;
    // The packs panel and the updating panel live in the menu container, over the menus.
    Object* packs = container->Find("PacksPanel");
    if (!packs)
        packs = Templates::Instantiate("PacksPanel", container);
    Object* updating = container->Find("UpdatingPanel");
    if (!updating)
        updating = Templates::Instantiate("UpdatingPanel", container);
    shopMgr = packs ? packs->GetComponent<ShopPanelManager>() : nullptr;
    updatingPanelMgr = updating ? updating->GetComponent<UpdatingPanelManager>() : nullptr;
    if (!shopMgr || !updatingPanelMgr) {
        Log::Error("GC: the packs panel or the updating panel is missing; story packs are not checked");
        return;
    }
    // One override is enough to configure the shop again, and both values are passed on, the empty
    // one too. This comes before CheckObbFiles and SetReferences so that they run with the
    // settings from the command line.
    if (!packsServerOverride.empty() || !packsCaOverride.empty())
        shopMgr->Configure(ShopPanelManager::ResolveConfig(packsServerOverride, packsCaOverride));
    shopMgr->CheckObbFiles();
    updatingPanelMgr->shopMgr = shopMgr;
    updatingPanelMgr->setBackBlur = [this](bool _on) {
        if (mainCanvasMgr)
            mainCanvasMgr->SetBackBlurImgVisible(_on);
    };
    // particlesCameraMgr is still unset at this point, as the camera is initialised after
    // SetUpPacks. The lambda reads the member when called, so it picks up the manager once
    // SetParticlesCamMgr has stored it.
    updatingPanelMgr->setMenuEffects = [this](bool _on) {
        if (particlesCameraMgr)
            particlesCameraMgr->SetPartcilesCameraActive(_on);
    };
    shopMgr->SetReferences(updatingPanelMgr);
}

// Has three ways on: the first screen when no language was ever chosen, else the updating panel,
// else straight to the menu. Only the last raises the Menu state here; the other two return before
// it.
void GameControl::OnMainCanvasShown() {
    // The title screen follows the main menu's fade and zoom from now on.
    if (Object* s1 = mainCanvasGo ? mainCanvasGo->Find("ScreensContainer/Screen_1") : nullptr)
        if (auto* screen = s1->GetComponent<MainScreenManager>())
            screen->SetMainMenu(menuMgr ? menuMgr->mainMenuMgr : nullptr);
    // A first start asks for the language first (over the main menu); every other start checks the
    // story packs, whose panel closes into the main menu.
    if (!firsTimeLangSetted && menuMgr) {
        menuMgr->OpenFirstScreen(true);
        return;
    }
    if (updatingPanelMgr) {
        updatingPanelMgr->Open();
        return;
    }
    ChangeGameState(GameState::Menu);
}

void GameControl::SetParticlesCamMgr(ParticlesCameraManager* _partCamMgr) {
    particlesCameraMgr = _partCamMgr;
}

// Until a node manager is stored here, CurrentNodeName gives an empty name and the dead lists
// handed to the selection are empty.
void GameControl::SetNodeMgr(NodeManager* _nodeMgr) {
    nodeMgr = _nodeMgr;
}

// The state is stored before the event is raised, so a subscriber that reads gameState sees the
// new one. The event itself carries no state.
void GameControl::ChangeGameState(GameState _newState) {
    gameState = _newState;
    Log::Info("GC: state {}", GameStateName(_newState));
    OnChangeState.Raise();
}

// Subscribers are told last, after the choice has gone to the player data and the strings have
// been switched. Raised any earlier, the event would have them fetch texts in the old language.
void GameControl::OnChangeLangRequest(CurrentLang _newLang) {
    currentLang = _newLang;
    if (playerDataMgr)
        playerDataMgr->SetCurrentLang(_newLang);
    if (langMgr)
        langMgr->setLanguage(_newLang);
    OnChangeLanguage.Raise();
}

// Sets the controller's copy as well as the player data's, since OnMainCanvasShown looks at the
// copy.
void GameControl::SetFirstTimeLangSetted() {
    firsTimeLangSetted = true;
    if (playerDataMgr)
        playerDataMgr->SetFirstTimeLangSetted();
}

// Takes one of two roads. With "n0001" as next node, circular and choice 2, choice 2 is recorded
// for the current node at once and the camera fades to NodeScene. With "Selection" the choice is
// not recorded yet: the character selection opens, and OnPgSelectedAfterSelection records it after
// the pick.
void GameControl::LoadNodeSceneFromChoice(bool _nodecircular, const std::string& _currentNode,
                                          int _choiceSelected, const std::string& _nextNodeName) {
    ChangeGameState(GameState::Loading);
    // Kept because the node and choice are needed again after the selection, when this call's
    // arguments are gone.
    currentNodeForSel = _currentNode;
    choiceSelectedForSel = _choiceSelected;
    if (_nextNodeName != "Selection") {
        if (_nodecircular)
            SetAlreadySelectedChoices(_currentNode, _choiceSelected);
        // Set before the fade starts, so the name is in place by the time the new scene can ask
        // for it.
        nextNodeName = _nextNodeName;
        if (auto* cam = MainCameraManager::Find())
            cam->FadeAndNext(Color::Black(), 2.5f, "NodeScene");
        return;
    }
    isChangePgOnSelectionPending = true;
    // An ordinary change of character has no dead list, so null goes where the death and final
    // paths pass the address of one.
    if (auto* sel = SelectionMenu())
        sel->SetSelectionMenuType(SelectionMenuType::Selection, nullptr);
    if (auto* cam = MainCameraManager::Find())
        cam->FadeAndSelection(Color::Black(), 2.5f);
    nextNodeName = "Selection";
}

// The fade to black takes 0.5 seconds when coming from a video and 2.5 otherwise, the same length
// as after a choice.
void GameControl::LoadNodeSceneFromMenu(const std::string& _nextNodeName, bool _fromVideo) {
    ChangeGameState(GameState::Loading);
    nextNodeName = _nextNodeName;
    if (auto* cam = MainCameraManager::Find())
        cam->FadeAndNext(Color::Black(), _fromVideo ? 0.5f : 2.5f, "NodeScene");
}

void GameControl::GoSelectMenuAfterDeath() {
    ChangeGameState(GameState::Loading);
    isChangePgOnDeathPending = true;
    // A copy of the node's list, or an empty one without a node manager, so the selection gets a
    // real list either way. It is local: its address holds only while SetSelectionMenuType runs.
    std::vector<std::string> deadList = nodeMgr ? nodeMgr->nodeDeadList : std::vector<std::string>{};
    if (auto* sel = SelectionMenu())
        sel->SetSelectionMenuType(SelectionMenuType::Dead, &deadList);
    if (auto* cam = MainCameraManager::Find())
        cam->FadeAndSelection(Color::Black(), 2.5f);
}

// Follows the same steps as after a death, but raises its flag before the state change, so that
// subscribers to the Loading state already see that a final is pending.
void GameControl::GoSelectMenuAfterFinal() {
    isNodeFinalPending = true;
    ChangeGameState(GameState::Loading);
    std::vector<std::string> deadList = nodeMgr ? nodeMgr->nodeDeadList : std::vector<std::string>{};
    if (auto* sel = SelectionMenu())
        sel->SetSelectionMenuType(SelectionMenuType::Final, &deadList);
    if (auto* cam = MainCameraManager::Find())
        cam->FadeAndSelection(Color::Black(), 2.5f);
}

// Completes what LoadNodeSceneFromChoice put off: the new character is counted and the remembered
// choice is recorded under the node it was made on. The flag is cleared first, so it falls even
// without player data.
void GameControl::OnPgSelectedAfterSelection() {
    isChangePgOnSelectionPending = false;
    if (!playerDataMgr)
        return;
    playerDataMgr->IncreasePgUsed();
    playerDataMgr->SetAlreadySelectedChoices(currentNodeForSel, choiceSelectedForSel);
}

// Counts the new character but takes no life; of the three follow-ups only the one after a final
// does that.
void GameControl::OnPgSelectedAfterDeath() {
    isChangePgOnDeathPending = false;
    if (playerDataMgr)
        playerDataMgr->IncreasePgUsed();
}

// The life is charged here, once a character has been picked, not when the final is reached.
void GameControl::OnPgSelectedAfterFinal() {
    isNodeFinalPending = false;
    if (!playerDataMgr)
        return;
    playerDataMgr->OnLostOneLife();
    playerDataMgr->IncreasePgUsed();
}

void GameControl::FadeAndNext(Color _fadeTo, float _seconds, const std::string& _nextScene, bool _fadeMusic,
                              bool /*_external*/) {
    if (auto* cam = MainCameraManager::Find())
        cam->FadeAndNext(_fadeTo, _seconds, _nextScene, _fadeMusic);
}

// Finds the panel and fills in the version text without changing its visibility.
// SetversionPanelActive has no effect until this has found the panel.
void GameControl::ActivateVersionPanel() {
    if (!menuMgr || !playerDataMgr)
        return;
    versionPanel = menuMgr->gameObject()->Find("VersionPanel");
    if (!versionPanel)
        return;
    if (auto* t = versionPanel->GetComponentInChildren<Text>(true))
        t->SetText(playerDataMgr->versionStr);
}

void GameControl::SetversionPanelActive(bool _cond) {
    if (versionPanel)
        versionPanel->SetActive(_cond);
}

void GameControl::SetNodeNamePanelActive(bool _cond) {
    if (nodeNamePanel)
        nodeNamePanel->SetActive(_cond);
}

// Empty when no node manager has been stored, so callers need no null test of their own.
std::string GameControl::CurrentNodeName() const {
    return nodeMgr ? nodeMgr->nodeName : std::string();
}

// ------------------------------------------------------------------ forwarded to the player data

#define FB_PD(expr, fallback)       \
    do {                            \
        if (!playerDataMgr)         \
            return fallback;        \
        return playerDataMgr->expr; \
    } while (0)

void GameControl::SaveAudioSetting(float _master, float _music, float _voice, float _efx) {
    if (playerDataMgr)
        playerDataMgr->SaveAudioSetting(_master, _music, _voice, _efx);
}
// An empty vector stands for both no player data and no stored settings; either is logged, and the
// caller still gets the empty vector to deal with.
std::vector<float> GameControl::GetAudioSetting() {
    auto v = playerDataMgr ? playerDataMgr->GetAudioSetting() : std::vector<float>{};
    if (v.empty())
        Log::Error("GC: No AudioSetting Data");
    return v;
}
void GameControl::ResetAudioPrefsToDefault() {
    if (playerDataMgr)
        playerDataMgr->ResetAudioPrefsToDefault();
}
void GameControl::SaveVideoPreferences(bool _videoEfxDisabled, TextSize _textSize) {
    if (playerDataMgr)
        playerDataMgr->SaveVideoPreferences(_videoEfxDisabled, _textSize);
}
std::vector<float> GameControl::GetVideoPreferences() {
    // FB_PD returns from the method in both branches, so nothing placed after it would run. A
    // fallback in braces works as long as it holds no comma: the preprocessor would split {1, 2}
    // into two arguments.
    FB_PD(GetVideoPreferences(), {});
}
bool GameControl::GetVideoEfxDisabled() {
    FB_PD(GetVideoEfxDisabled(), false);
}
TextSize GameControl::GetCurrentTextSize() {
    FB_PD(GetCurrentTextSize(), TextSize::Medium);
}
void GameControl::ResetVideoPrefsToDefault() {
    if (playerDataMgr)
        playerDataMgr->ResetVideoPrefsToDefault();
}
CampaignDifficulty GameControl::GetLastDiffiCampPlayed() {
    // Without player data the answer is Easy, which a caller cannot tell from a campaign really
    // played on Easy.
    FB_PD(GetLastDiffCampPlayed(), CampaignDifficulty::Easy);
}
std::vector<int32_t> GameControl::GetDifficultyInfos(int _diffIndex) {
    FB_PD(GetDifficultyInfos(_diffIndex), {});
}
CampaignDifficulty GameControl::GetCurrentDifficulty() {
    FB_PD(GetCurrentDifficulty(), CampaignDifficulty::Easy);
}
bool GameControl::IsCurrentCampExplorerMode() {
    FB_PD(IsCurrentCampExplorerMode(), false);
}
CampaignDifficulty GameControl::GetCampDiffFromCampIndex(int _campIndex) {
    FB_PD(GetCampDiffFromCampIndex(_campIndex), CampaignDifficulty::Easy);
}
// Written out instead of using FB_PD so that a missing result is logged whichever way it arose: no
// player data, or player data with nothing to give.
std::optional<std::vector<int32_t>> GameControl::GetCurrentCampSlotsPanelDataInts() {
    auto v = playerDataMgr ? playerDataMgr->GetCurrentCampSlotsPanelDataInts() : std::nullopt;
    if (!v)
        Log::Error("GC: No slots PANEL Data nella campagna corrente  ===> qualcosa non va...");
    return v;
}
std::optional<std::vector<std::vector<std::string>>> GameControl::GetCurrentCampSlotsDataStrings() {
    FB_PD(GetCurrentCampSlotDataStrings(), std::nullopt);
}
bool GameControl::GotAnyCampData() {
    FB_PD(GotAnyCampData(), false);
}
int GameControl::GetCampCount() {
    FB_PD(GetCampCount(), 0);
}
std::string GameControl::GetCampNameByIndex(int _index) {
    FB_PD(GetCampNameByIndex(_index), "");
}
bool GameControl::GotCampDataForDiff(CampaignDifficulty _diff) {
    FB_PD(GotDiffCampData(_diff), false);
}
std::vector<std::vector<std::string>> GameControl::GetCampDataStringsByDiff(CampaignDifficulty _diff) {
    // This test also covers a missing player data manager, for which GotAnyCampData answers false.
    // The call below uses the pointer unchecked and depends on it.
    if (!GotAnyCampData())
        return {};
    return playerDataMgr->GetCampDataStringByDiff(_diff);
}
std::optional<std::vector<int32_t>> GameControl::GetSlotsPanelDataInts(int _campaignIndex) {
    FB_PD(GetSlotsPanelDataInts(_campaignIndex), std::nullopt);
}
std::optional<std::vector<std::vector<std::string>>> GameControl::GetAllSlotsDataStrings(int _campaignIndex) {
    FB_PD(GetAllSlotDataStrings(_campaignIndex), std::nullopt);
}
void GameControl::RenameCamp(int _campId, const std::string& _newName) {
    if (playerDataMgr)
        playerDataMgr->RenameCamp(_campId, _newName);
}
void GameControl::DeleteCamp(int _campIndex) {
    if (playerDataMgr)
        playerDataMgr->DeleteCamp(_campIndex);
}
void GameControl::CreateNewCampaing(const std::string& _campName, const std::string& _charName,
                                    CampaignDifficulty _diff, bool _isExplorerMode) {
    if (playerDataMgr)
        playerDataMgr->CreateNewCampaing(_campName, _charName, _diff, _isExplorerMode);
}
void GameControl::SetCurrentSlotData(int _currentCampaignIndex, int _currentSlotIndex) {
    if (playerDataMgr)
        playerDataMgr->SetCurrentSlotData(_currentCampaignIndex, _currentSlotIndex);
}
void GameControl::CreateNewSlot() {
    if (playerDataMgr)
        playerDataMgr->CreateNewSlot();
}
void GameControl::OverwriteSlot(int _slotIndex) {
    if (playerDataMgr)
        playerDataMgr->OverwriteSlot(_slotIndex);
}
void GameControl::SetCharOnCurrentSlot(const std::string& _charName) {
    if (playerDataMgr)
        playerDataMgr->SetCharOnCurrentSlot(_charName);
}
int GameControl::GetCurrentPg() {
    FB_PD(GetCurrentPg(), 0);
}
int GameControl::GetPgUsed() {
    FB_PD(GetPgUsed(), 0);
}
int GameControl::GetCurrentMaxLifes() {
    FB_PD(GetCurrentMaxLifes(), 0);
}
int GameControl::GetCurretLifes() {
    FB_PD(GetCurretLifes(), 0);
}
void GameControl::OnLostOneLife() {
    if (playerDataMgr)
        playerDataMgr->OnLostOneLife();
}
ExplorerModeStatus GameControl::GetExplorerModeStatus() {
    FB_PD(GetExplorerModeStatus(), ExplorerModeStatus::NotSetted);
}
void GameControl::UnlockExplorerStatus() {
    if (playerDataMgr)
        playerDataMgr->UnlockExplorerStatus();
}
bool GameControl::TryAddNodeVisited(const std::string& _nodeName, bool _isVideo) {
    // Also false without player data, so a false here does not prove that the node was visited
    // before.
    FB_PD(TryAddNodeVisited(_nodeName, _isVideo), false);
}
int GameControl::GetSavesLeft() {
    // Zero without player data, which reads as no saves left.
    FB_PD(GetSavesLeft(), 0);
}
void GameControl::DecrementSavesLeft() {
    if (playerDataMgr)
        playerDataMgr->DecrementSavesLeft();
}
void GameControl::ResetNodesLeftForSave() {
    if (playerDataMgr)
        playerDataMgr->ResetNodesLeftForSave();
}
int GameControl::GetNodesLeftForSave() {
    FB_PD(GetNodesLeftForSave(), 0);
}
std::string GameControl::GetPreviousVisitedNode() {
    FB_PD(GetPreviousVisitedNode(), "");
}
bool GameControl::IsNodeYetVisited(const std::string& _nodeName) {
    FB_PD(IsNodeYetVisited(_nodeName), false);
}
std::vector<std::string> GameControl::GetVisitedNodes() {
    FB_PD(GetVisitedNodes(), {});
}
std::vector<std::string> GameControl::GetVisitedNodesNames() {
    FB_PD(GetVisitedNodesNames(), {});
}
std::string GameControl::GetCurrentSlotLastVisitedNode() {
    FB_PD(GetCurrentSlotLastVisitedNode(), "");
}
std::optional<std::vector<int32_t>> GameControl::GetAlreadySelectedChoices(const std::string& _nodeName) {
    // Absent and empty are different answers: nullopt is what comes back without player data,
    // while an empty list can only come from the player data itself.
    FB_PD(GetAlreadySelectedChoices(_nodeName), std::nullopt);
}
std::optional<std::vector<int32_t>> GameControl::GetAlreadySelectedChoices() {
    // Asks for the node now loaded; with no node manager that is the empty name.
    return GetAlreadySelectedChoices(CurrentNodeName());
}
void GameControl::SetAlreadySelectedChoices(const std::string& _nodeName, int _choiceID) {
    if (playerDataMgr)
        playerDataMgr->SetAlreadySelectedChoices(_nodeName, _choiceID);
}
const std::vector<TrophyData>& GameControl::GetTrophiesData() {
    // The method returns a reference, so the fallback must outlive the call. A static empty list
    // does; a temporary, as FB_PD would give with {}, would leave the caller with a dangling
    // reference.
    static const std::vector<TrophyData> none;
    return playerDataMgr ? playerDataMgr->GetTrophiesData() : none;
}
bool GameControl::isTrophyUnlocked(int _trophyIndex) {
    FB_PD(isTrophyUnlocked(_trophyIndex), false);
}
void GameControl::UnlockTrophyAndSave(int _trophyIndex) {
    if (playerDataMgr)
        playerDataMgr->UnlockTrophyAndSave(_trophyIndex);
}
void GameControl::UnSeenTrophyAndSave(int _trophyIndex) {
    if (playerDataMgr)
        playerDataMgr->UnSeenTrophyAndSave(_trophyIndex);
    // The trophies panel rebuilds its rows itself after marking one seen.
}

#undef FB_PD

}  // namespace fb
