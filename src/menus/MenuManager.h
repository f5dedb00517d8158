#pragma once
// The controller of the menu container: finds the menus and panels by name and switches between
// them, follows the game states, plays the menu music (on the main canvas's audio source) and the
// click sound (on the container's). The panel opened last is the one the next switch closes.
// Panels that are not in the container yet are looked up by the same names; opening one that is
// missing logs and shows nothing.
#include <string>

#include "platform/object/Component.h"
#include "platform/object/Event.h"
#include "platform/object/Object.h"

namespace fb {

class AudioSourceComponent;
class CampaignConfirmPanel;
class LangPanelMgr;
class MainMenuManager;
class SelectionMenuManager;

class MenuManager : public Component {
public:
    const char* TypeName() const override { return "MenuManager"; }

    float posZ = -250;
    Object* loadPanelMgr = nullptr;
    Object* audioPanelGo = nullptr;
    Object* videoPanelGo = nullptr;
    Object* langPanelGo = nullptr;
    Object* nodeOptionMenu = nullptr;
    Object* nodeExitConfirmPanel = nullptr;
    Object* nodeQuestionMgr = nullptr;
    Object* nodeBlackImgGo = nullptr;
    Object* mainMenu = nullptr;
    Object* trophiesMenu = nullptr;
    Object* optionMenu = nullptr;
    Object* creditsMenu = nullptr;
    Object* exitPanel = nullptr;
    Object* shopMgr = nullptr;
    Object* traToClose = nullptr;
    AudioSourceComponent* menuClickSource = nullptr;
    std::string menuClickClip = "sfx/Interface/1_click_menu_v1";
    AudioSourceComponent* menuMusicAudio = nullptr;
    bool isPlayingMusicAudio = false;
    float musicFadeOutTime = 2.5f;
    float musicCurrentFadeValue = 1;
    bool fadingOutMusic = false;

    MainMenuManager* mainMenuMgr = nullptr;
    LangPanelMgr* langPanelMgr = nullptr;
    CampaignConfirmPanel* campConfirmMgr = nullptr;
    // Set by the composition root: the selection screen, which keys go to while it is shown.
    SelectionMenuManager* selectionMgr = nullptr;

    void OpenPanel(Object* _panel);
    void ClosePanel(Object* _panel);
    void SwitchPanel(Object* _to);
    void OpenMainMenu();
    void HideMainMenu();
    void OpenLoadPanel();
    void OpenTrophiesPanel(const std::string& _lastTrophySeen);
    void OpenUpdatingPanel();
    void OpenNodeOptionPanel();
    void OpenNodeExitConfirmPanel();
    void OpenNodeQuestionPanelOpen(const std::string& _question, bool _onlyYes);
    void OnNodeQuestionPanelClose();
    void PlayMenuClickClip();
    void PlayMusicAudio();
    void FadeOutMusicAudio();
    Object* GetShopMgr() const { return shopMgr; }
    Object* versionPanel() const { return gameObject()->Find("VersionPanel"); }

    // The first screen after start-up: the language panel on a first run (over the main menu), the
    // pack-update panel otherwise; without that panel the main menu at once.
    void OpenFirstScreen(bool _firstRun);
    // Keys no widget took: to the open panel, the selection or the main menu.
    void OnKey(const std::string& _key);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update(double _dt) override;

private:
    void OnChangeState();
    void ShowBlackImg();
    Object* Child(const char* _name) const;
    Subscription stateSub;
};

}  // namespace fb
