#pragma once
// The character selection screen (the selection screen of the main canvas): which characters may
// be chosen for the occasion it was opened for (a new campaign, a death, a final node, a story
// hand-over), the character shown, the menu's fade, and the two ways out (create a campaign;
// continue the campaign with another character). Its sub-panels follow it through the two
// class-level events and read its fields.
//
// What it needs of the menus above it (click sound, menu music, main menu, the campaign name panel)
// and of the packs (is a character's story installed) comes through `hooks`, set by the composition
// root; an unset hook is skipped.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "core/SelectionTypes.h"
#include "platform/object/Component.h"
#include "platform/object/Event.h"
#include "selection/AlphaGroup.h"

namespace fb {

class AudioSourceComponent;
class Image;
class InputReceiver;
class SelPgArrowManager;
class SelPgBriefPanelManager;
class SelPgControlPanManager;
class SelPgDiffOverPanManager;
class SelPgDiffPanelManager;
class SelPgGameModePanManager;
class SelPgInfoPanelManager;

struct SelectionHooks {
    std::function<void()> playMenuClickClip;
    std::function<void()> fadeOutMenuMusic;
    std::function<void()> hideMainMenu;
    // Shows the main menu again, fully transparent, so that it can fade back in after back.
    std::function<void()> prepareMainMenuReturn;
    std::function<void(CampaignDifficulty, bool)> openCampConfirmPanel;
    // Whether the device has a network connection, and whether a character's narrative pack for the
    // current language is installed. Without the first a character counts as reachable.
    std::function<bool()> hasNetwork;
    std::function<bool(int)> narrativePackInstalled;
};

class SelectionMenuManager : public Component {
public:
    const char* TypeName() const override { return "SelectionMenuManager"; }
    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;

    static Event<> OnChangeSelMenuState;
    static Event<> OnChangeSelMenuType;

    SelectionMenuType currentMenuType = SelectionMenuType::NewCamp;
    SelectionMenuState selMenuState = SelectionMenuState::Opening;
    int32_t currentPgId = 2;
    std::vector<int32_t> selectablePgIndexes;
    std::vector<std::string> nodeDeadList;
    std::array<std::string, 4> pgSelectionNode = {"n0099", "n0131", "n0048", "n0134"};
    float currentAlpha = 0;
    float fadeTime = 0.75f;
    bool fadingOn = false;
    bool fadingOff = false;

    std::array<std::string, 4> panelsClipPaths = {
        "sfx/Interface/9_4_ostrel_mouse_over", "sfx/Interface/9_1_soryal_mouse_over",
        "sfx/Interface/9_3_ferrik_mouse_over", "sfx/Interface/9_2_hemvar_mouse_over"};
    AudioSourceComponent* panelAudio = nullptr;
    std::vector<Image*> pgImages;  // set in the template, by character index
    Image* selMenuBackImg = nullptr;
    Object* pgSelLockImageGo = nullptr;
    Image* pgSelLockImg = nullptr;
    InputReceiver* panSelRay = nullptr;

    SelPgBriefPanelManager* selPgBriefMgr = nullptr;
    SelPgInfoPanelManager* selPgInfoMgr = nullptr;
    SelPgArrowManager* selArrowsMgr = nullptr;
    SelPgDiffPanelManager* selPgDiffMgr = nullptr;
    SelPgDiffOverPanManager* selPgDiffOverMgr = nullptr;
    SelPgGameModePanManager* selPgGameModeMgr = nullptr;
    SelPgControlPanManager* selPgCtrlMgr = nullptr;

    SelectionHooks hooks;

    void SetSelectionMenuType(SelectionMenuType _type, const std::vector<std::string>* _deadList);
    void ChangeSelMenuState(SelectionMenuState _newState);
    void OnArrowClick(bool _right);
    void SetSelPgCtrlDiffValid(bool _cond);
    void SetSelPgCtrlModValid(bool _cond);
    void OnSelPgCtrlsBack();
    void OpenCampConfirmPanel(CampaignDifficulty _diff, bool _explorer);
    void OnConfirmCampOk(bool _explorer, CampaignDifficulty _diff, const std::string& _campName);
    void OnConfirmCampExit();
    void ContinueCampWithNewChar();

    bool IsPgAvailable(int _pg) const;
    bool IsSelectable(int _pg) const;
    bool inputEnabled() const;
    void PlayMenuClick() const;
    // Keys while the selection is the screen shown: Left/Right step, Return confirms, Escape backs.
    // True when the key was taken.
    bool OnKey(const std::string& _key);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update(double _dt) override;

private:
    void OnGameStateChanged();
    void ApplyAlpha(float _a);
    void SetPortraitAlpha(int _pg, float _a);
    void SetPgValid(bool _cond);
    Subscription stateSub;
};

}  // namespace fb
