/*
 * Holds the menu container together: it finds its panels by name on waking, shows and hides them,
 * sounds the click and the music, and hands keys on. OnChangeState opens the main menu, hides it
 * for a node or a load, and shows the black image for the node panels. OpenPanel remembers its
 * panel in traToClose, and SwitchPanel closes that one before it opens the next. PlayMusicAudio
 * and FadeOutMusicAudio set the music's flags, and Update carries out the fade.
 */
#include "menus/MenuManager.h"

#include "menus/NodeOptionPanelManger.h"
#include "menus/NodeQuestionPanelManager.h"

#include "core/GameControl.h"
#include "menus/CampaignConfirmPanel.h"
#include "menus/LangPanelMgr.h"
#include "menus/LoadPanelManager.h"
#include "menus/MainMenuManager.h"
#include "menus/SettingsPanels.h"
#include "menus/TrophiesPanelManager.h"
#include "packs/UpdatingPanelManager.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/device/Log.h"
#include "selection/SelectionMenuManager.h"

namespace fb {

Object* MenuManager::Child(const char* _name) const {
    return gameObject()->Find(_name);
}

void MenuManager::Awake() {
    menuClickSource = gameObject()->GetComponent<AudioSourceComponent>();
    if (!menuClickSource)
        menuClickSource = gameObject()->AddComponent<AudioSourceComponent>();
    menuClickSource->SetOutput("Sfx");
    menuClickSource->SetClipPath(menuClickClip);
    if (Object* canvas = gameObject()->parent())
        menuMusicAudio = canvas->GetComponent<AudioSourceComponent>();
    if (!menuMusicAudio)
        Log::Error("MenuManager: the main canvas has no audio source for the menu music");

    // A panel the container lacks leaves its pointer null, so the methods that use these pointers
    // test them before opening anything.
    mainMenu = Child("MainMenu");
    optionMenu = Child("OptionMenu");
    creditsMenu = Child("CreditsPanel");
    exitPanel = Child("ExitConfirmPanel");
    trophiesMenu = Child("TrophiesPanel");
    if (mainMenu)
        mainMenuMgr = mainMenu->GetComponent<MainMenuManager>();
    stateSub = Subscription(GameControl::OnChangeState,
                            GameControl::OnChangeState.Subscribe([this] { OnChangeState(); }));

    // The container keeps the layout its template gives it: its panels are laid out on the canvas's
    // 1920 x 1080 reference.
    audioPanelGo = Child("AudioPanel");
    videoPanelGo = Child("VideoSettingPanel");
    // The settings panels are set up at once: the stored levels reach the mixer from the start.
    if (audioPanelGo)
        if (auto* a = audioPanelGo->GetComponent<AudioSettingPanelMgr>())
            a->InitAudioSettingPanel();
    if (videoPanelGo)
        if (auto* v = videoPanelGo->GetComponent<VideoSettingPanelManager>())
            v->InitVideoSettingPanel();
    langPanelGo = Child("LangPanel");
    if (langPanelGo)
        langPanelMgr = langPanelGo->GetComponent<LangPanelMgr>();
    // The panel needs the current language, so GameControl must exist before this runs; without it
    // the language panel is found but not set up here.
    if (langPanelMgr && GameControl::instance)
        langPanelMgr->InitLangPanel(this, GameControl::instance->currentLang);
    nodeOptionMenu = Child("NodeOptionPanel");
    if (nodeOptionMenu)
        if (auto* m = nodeOptionMenu->GetComponent<NodeOptionPanelManger>())
            m->InitNodeOptionPanelMgr();
    nodeExitConfirmPanel = Child("NodeExitConfirmPanel");
    nodeQuestionMgr = Child("NodeQuestionPanel");
    nodeBlackImgGo = Child("NodeBlackImg");
    if (Object* c = Child("CampaignConfirmPanel"))
        campConfirmMgr = c->GetComponent<CampaignConfirmPanel>();
    if (Object* l = Child("LoadPanel"))
        loadPanelMgr = l;
    if (Object* s = Child("PacksPanel"))
        shopMgr = s;
}

void MenuManager::OnDestroy() {
    stateSub.Reset();
}

// A null panel is ignored and traToClose keeps the earlier one, so the next SwitchPanel still
// closes the panel opened last.
void MenuManager::OpenPanel(Object* _panel) {
    if (!_panel)
        return;
    _panel->SetActive(true);
    traToClose = _panel;
}

// traToClose is left as it is: when SwitchPanel later closes the same panel again, that only sets
// it inactive a second time.
void MenuManager::ClosePanel(Object* _panel) {
    if (_panel)
        _panel->SetActive(false);
}

void MenuManager::SwitchPanel(Object* _to) {
    ClosePanel(traToClose);
    OpenPanel(_to);
}

// The music call does nothing while the music is already playing, so coming back from a panel does
// not start the tune again.
void MenuManager::OpenMainMenu() {
    PlayMusicAudio();
    OpenPanel(mainMenu);
}

void MenuManager::HideMainMenu() {
    ClosePanel(mainMenu);
}

void MenuManager::OpenLoadPanel() {
    CampaignDifficulty d =
        GameControl::instance ? GameControl::instance->GetLastDiffiCampPlayed() : CampaignDifficulty::Easy;
    if (!loadPanelMgr) {
        Log::Info("MenuManager: the load panel is not in the menus yet (difficulty {})", static_cast<int>(d));
        return;
    }
    // The panel's own manager does the opening when there is one, since it takes the difficulty;
    // otherwise the bare object is shown.
    if (auto* l = loadPanelMgr->GetComponent<LoadPanelManager>())
        l->OpenLoadPanel(d);
    else
        OpenPanel(loadPanelMgr);
}

void MenuManager::OpenTrophiesPanel(const std::string& _lastTrophySeen) {
    if (!trophiesMenu) {
        Log::Info("MenuManager: the trophies panel is not in the menus yet ({})", _lastTrophySeen);
        return;
    }
    if (auto* t = trophiesMenu->GetComponent<TrophiesPanelManager>())
        t->OpenTrophiesPanel(_lastTrophySeen);
    else
        OpenPanel(trophiesMenu);
}

void MenuManager::OpenUpdatingPanel() {
    Object* p = Child("UpdatingPanel");
    if (auto* mgr = p ? p->GetComponent<UpdatingPanelManager>() : nullptr)
        mgr->Open();
    else if (p)
        p->SetActive(true);
    else
        Log::Info("MenuManager: the updating panel is not in the menus");
}

void MenuManager::OpenNodeOptionPanel() {
    if (nodeOptionMenu)
        OpenPanel(nodeOptionMenu);
    else
        Log::Info("MenuManager: the node option panel is not in the menus yet");
}

void MenuManager::OpenNodeExitConfirmPanel() {
    if (nodeExitConfirmPanel)
        OpenPanel(nodeExitConfirmPanel);
    else
        Log::Info("MenuManager: the node exit panel is not in the menus yet");
}

void MenuManager::ShowBlackImg() {
    if (!nodeBlackImgGo)
        return;
    nodeBlackImgGo->SetAsFirstSibling();
    nodeBlackImgGo->SetActive(true);
}

void MenuManager::OpenNodeQuestionPanelOpen(const std::string& _question, bool _onlyYes) {
    // The image is shown before the panel and stays until OnNodeQuestionPanelClose or the Node
    // state hides it.
    ShowBlackImg();
    auto* question = nodeQuestionMgr ? nodeQuestionMgr->GetComponent<NodeQuestionPanelManager>() : nullptr;
    if (question)
        question->OpenNodeQuestionPanel(_question, _onlyYes);
    else
        Log::Info("MenuManager: the question panel is not in the menus yet ({}, only yes {})", _question,
                  _onlyYes);
}

void MenuManager::OnNodeQuestionPanelClose() {
    if (nodeBlackImgGo)
        nodeBlackImgGo->SetActive(false);
}

void MenuManager::OnChangeState() {
    auto* gc = GameControl::instance;
    if (!gc)
        return;
    switch (gc->gameState) {
        case GameState::Menu:
            OpenMainMenu();
            break;
        case GameState::Node: {
            gameObject()->rect.localZ = posZ;
            HideMainMenu();
            // A node entered from any screen (a warp, a test) finds no menu panel over it.
            if (langPanelGo && langPanelGo->activeSelf())
                ClosePanel(langPanelGo);
            if (nodeBlackImgGo)
                nodeBlackImgGo->SetActive(false);
            break;
        }
        case GameState::Loading:
            // The menus step aside while a node loads: the thank-you screen of a node that fails
            // to load lies under them and must take the tap that leaves it, and the node brings
            // its own sound (the menu music is gone by the end of the load's fade).
            HideMainMenu();
            FadeOutMusicAudio();
            if (langPanelGo && langPanelGo->activeSelf())
                ClosePanel(langPanelGo);
            break;
        case GameState::NodeOption:
        case GameState::NodeQuestion:
            // These states bring only the backdrop; the panels themselves are opened through
            // OpenNodeOptionPanel and OpenNodeQuestionPanelOpen.
            ShowBlackImg();
            break;
        case GameState::NodeSave:
            ShowBlackImg();
            OpenLoadPanel();
            break;
        default:
            break;
    }
}

void MenuManager::PlayMenuClickClip() {
    // The clip is short and the source plays it from the start at every click, so a new click cuts
    // the previous one short rather than waiting for it.
    if (menuClickSource)
        menuClickSource->Play();
}

void MenuManager::PlayMusicAudio() {
    // The flag says that music is wanted, not that it can be heard. FadeOutMusicAudio clears it at
    // once, so a call during the fade passes this test, cancels the fade and plays again at full
    // volume.
    if (isPlayingMusicAudio)
        return;
    musicCurrentFadeValue = 1;
    fadingOutMusic = false;
    if (menuMusicAudio) {
        if (auto* s = menuMusicAudio->source())
            s->SetVolume(1);
        menuMusicAudio->Play();
    }
    isPlayingMusicAudio = true;
}

// A repeated call returns at once and so cannot disturb a fade under way: Continue asks for the
// fade, and the Loading state asks again.
void MenuManager::FadeOutMusicAudio() {
    if (!isPlayingMusicAudio)
        return;
    isPlayingMusicAudio = false;
    fadingOutMusic = true;
}

void MenuManager::Update(double _dt) {
    if (!fadingOutMusic)
        return;
    musicCurrentFadeValue -= static_cast<float>(_dt) / musicFadeOutTime;
    auto* s = menuMusicAudio ? menuMusicAudio->source() : nullptr;
    if (s)
        s->SetVolume(musicCurrentFadeValue);
    // The fade ends at 0.1, after about nine tenths of musicFadeOutTime: a setting of 2 s would
    // give about 1.8 s. The rest is cut to 0 before the source stops.
    if (musicCurrentFadeValue <= 0.1f) {
        if (s)
            s->SetVolume(0);
        if (menuMusicAudio)
            menuMusicAudio->Stop();
        fadingOutMusic = false;
    }
}

void MenuManager::OpenFirstScreen(bool _firstRun) {
    auto* gc = GameControl::instance;
    if (!gc)
        return;
    // A first run without a language panel falls through to the ordinary start below.
    if (_firstRun && langPanelMgr) {
        // Over the main menu, which stays in view: the player's first choice is the language.
        gc->ChangeGameState(GameState::Menu);
        // Opened after the change to Menu, because the handler of that state opens the main menu
        // that must lie behind it.
        langPanelMgr->Open();
        return;
    }
    // The pack-update panel closes into the main menu; without it, straight there.
    if (Child("UpdatingPanel")) {
        OpenUpdatingPanel();
        return;
    }
    gc->ChangeGameState(GameState::Menu);
}

// Each key has one receiver: an open language panel comes first, then the campaign confirm panel,
// then the screen that belongs to the current state. In other states the key is dropped.
void MenuManager::OnKey(const std::string& _key) {
    auto* gc = GameControl::instance;
    if (!gc)
        return;
    if (langPanelMgr && langPanelMgr->IsOpen()) {
        langPanelMgr->OnKey(_key);
        return;
    }
    if (campConfirmMgr && campConfirmMgr->gameObject()->activeSelf()) {
        campConfirmMgr->OnKey(_key);
        return;
    }
    if (gc->gameState == GameState::CampaignSelection && selectionMgr) {
        selectionMgr->OnKey(_key);
        return;
    }
    // The state is still Menu while another panel stands in the main menu's place, so the menu
    // must also be active itself to get the key.
    if (gc->gameState == GameState::Menu && mainMenuMgr && mainMenu && mainMenu->activeSelf())
        mainMenuMgr->OnKey(_key);
}

}  // namespace fb
