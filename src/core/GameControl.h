#pragma once
// The one object that lives for the whole run: owner of the shared services (player data, traps,
// trophies, strings, resource lookup), of the top-level game state and of the scene changes.
// This header is the face every subsystem calls through `instance`; it names the services only by
// declaration. The body, which builds and wires the subsystems, is the composition root's
// (game/GameControl.cpp), so that no subsystem includes another one upward through the controller.
// Every change of state goes through ChangeGameState, which raises OnChangeState exactly once, also
// when the new state equals the old one; handlers read gameState.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "platform/object/Component.h"
#include "platform/object/Event.h"
#include "platform/object/Geometry.h"
#include "platform/object/ObjectRef.h"

namespace fb {

class AchievementsManager;
class PlayerDataManager;
struct TrophyData;
class SaveFailureNotice;
class AssetsBundleLoader;
class EventSystem;
class LangManager;
class MainCanvasManager;
class MenuManager;
class Mixer;
class NodeManager;
class NodeTrapsManager;
class ParticlesCameraManager;
class SelectionMenuManager;
class ShopPanelManager;
class UpdatingPanelManager;

using ChangedEventHandler = Event<>;

class GameControl : public Component {
public:
    static GameControl* instance;
    static ChangedEventHandler OnChangeState;
    static ChangedEventHandler OnChangeLanguage;
    // The marker file of developer mode, in the persistent data folder.
    static constexpr const char* kDeveloperMarker = "/special.txt";

    GameControl();
    ~GameControl() override;
    const char* TypeName() const override { return "GameControl"; }

    GameState gameState = GameState::IntroMovie;
    CurrentLang currentLang = CurrentLang::eng;
    bool firsTimeLangSetted = false;
    bool isDemoPublic = true;
    bool pauseAudioAtStart = false;
    bool isNodeFinalPending = false;
    bool isChangePgOnDeathPending = false;
    bool isChangePgOnSelectionPending = false;
    std::string nextNodeName;
    std::string currentNodeForSel;
    int choiceSelectedForSel = 0;

    std::unique_ptr<PlayerDataManager> playerDataMgr;
    std::unique_ptr<NodeTrapsManager> nodeTrapsMgr;
    std::unique_ptr<AchievementsManager> achsMgr;          // on the child "achsMgrGo"
    std::unique_ptr<SaveFailureNotice> saveFailureNotice;  // tells the player when a save cannot be written
    Object* achsMgrGo = nullptr;
    std::unique_ptr<LangManager> langMgr;
    AssetsBundleLoader* assetsLoader = nullptr;
    Mixer* masterMixer = nullptr;
    Object* mainCanvasGo = nullptr;
    MainCanvasManager* mainCanvasMgr = nullptr;
    MenuManager* menuMgr = nullptr;
    // The node manager dies with its node scene, and a node that fails to load starts none: a weak
    // reference reads as null then instead of pointing at the manager of the previous node.
    ComponentRef<NodeManager> nodeMgr;
    ParticlesCameraManager* particlesCameraMgr = nullptr;
    EventSystem* eventSystem = nullptr;
    Object* versionPanel = nullptr;
    // The story-pack server given on the command line, over the built-in configuration.
    ShopPanelManager* shopMgr = nullptr;
    UpdatingPanelManager* updatingPanelMgr = nullptr;
    std::string packsServerOverride;
    std::string packsCaOverride;
    Object* nodeNamePanel = nullptr;

    // --- own operations
    void ChangeGameState(GameState _newState);
    void OnChangeLangRequest(CurrentLang _newLang);
    void SetFirstTimeLangSetted();
    void LoadNodeSceneFromChoice(bool _nodecircular, const std::string& _currentNode, int _choiceSelected,
                                 const std::string& _nextNodeName);
    void LoadNodeSceneFromMenu(const std::string& _nextNodeName, bool _fromVideo);
    void GoSelectMenuAfterDeath();
    void GoSelectMenuAfterFinal();
    void OnPgSelectedAfterSelection();
    void OnPgSelectedAfterDeath();
    void OnPgSelectedAfterFinal();
    void FadeAndNext(Color _fadeTo, float _seconds, const std::string& _nextScene, bool _fadeMusic,
                     bool _external);
    void SetMenuMgrRefAndContinue(MenuManager* _menuMgr);
    void SetParticlesCamMgr(ParticlesCameraManager* _partCamMgr);
    void SetNodeMgr(NodeManager* _nodeMgr);
    void ActivateVersionPanel();
    // The main canvas has faded in: the first screen opens (the pack update check, or the menu).
    void OnMainCanvasShown();
    void SetversionPanelActive(bool _cond);
    void SetNodeNamePanelActive(bool _cond);
    void SetPauseAudioAtStart(bool _cond) { pauseAudioAtStart = _cond; }

    // --- forwarded to the player data
    void SaveAudioSetting(float _master, float _music, float _voice, float _efx);
    std::vector<float> GetAudioSetting();
    void ResetAudioPrefsToDefault();
    void SaveVideoPreferences(bool _videoEfxDisabled, TextSize _textSize);
    std::vector<float> GetVideoPreferences();
    bool GetVideoEfxDisabled();
    TextSize GetCurrentTextSize();
    void ResetVideoPrefsToDefault();
    CampaignDifficulty GetLastDiffiCampPlayed();
    std::vector<int32_t> GetDifficultyInfos(int _diffIndex);
    CampaignDifficulty GetCurrentDifficulty();
    bool IsCurrentCampExplorerMode();
    CampaignDifficulty GetCampDiffFromCampIndex(int _campIndex);
    std::optional<std::vector<int32_t>> GetCurrentCampSlotsPanelDataInts();
    std::optional<std::vector<std::vector<std::string>>> GetCurrentCampSlotsDataStrings();
    bool GotAnyCampData();
    int GetCampCount();
    std::string GetCampNameByIndex(int _index);
    bool GotCampDataForDiff(CampaignDifficulty _diff);
    std::vector<std::vector<std::string>> GetCampDataStringsByDiff(CampaignDifficulty _diff);
    std::optional<std::vector<int32_t>> GetSlotsPanelDataInts(int _campaignIndex);
    std::optional<std::vector<std::vector<std::string>>> GetAllSlotsDataStrings(int _campaignIndex);
    void RenameCamp(int _campId, const std::string& _newName);
    void DeleteCamp(int _campIndex);
    void CreateNewCampaing(const std::string& _campName, const std::string& _charName,
                           CampaignDifficulty _diff, bool _isExplorerMode);
    void SetCurrentSlotData(int _currentCampaignIndex, int _currentSlotIndex);
    void CreateNewSlot();
    void OverwriteSlot(int _slotIndex);
    void SetCharOnCurrentSlot(const std::string& _charName);
    int GetCurrentPg();
    int GetPgUsed();
    int GetCurrentMaxLifes();
    int GetCurretLifes();
    void OnLostOneLife();
    ExplorerModeStatus GetExplorerModeStatus();
    void UnlockExplorerStatus();
    bool TryAddNodeVisited(const std::string& _nodeName, bool _isVideo);
    int GetSavesLeft();
    void DecrementSavesLeft();
    void ResetNodesLeftForSave();
    int GetNodesLeftForSave();
    std::string GetPreviousVisitedNode();
    bool IsNodeYetVisited(const std::string& _nodeName);
    std::vector<std::string> GetVisitedNodes();
    std::vector<std::string> GetVisitedNodesNames();
    std::string GetCurrentSlotLastVisitedNode();
    std::optional<std::vector<int32_t>> GetAlreadySelectedChoices(const std::string& _nodeName);
    std::optional<std::vector<int32_t>> GetAlreadySelectedChoices();
    void SetAlreadySelectedChoices(const std::string& _nodeName, int _choiceID);
    const std::vector<TrophyData>& GetTrophiesData();
    bool isTrophyUnlocked(int _trophyIndex);
    void UnlockTrophyAndSave(int _trophyIndex);
    void UnSeenTrophyAndSave(int _trophyIndex);

    // The node name of the current node manager, or "" without one.
    std::string CurrentNodeName() const;

    // The selection screen's manager, once the main canvas has it.
    SelectionMenuManager* SelectionMenu() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine StartUp();
    void WireMenusAndSelection();
    void SetUpPacks();
    bool duplicate = false;
};

}  // namespace fb
