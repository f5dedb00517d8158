#pragma once
// The player's saved data: campaigns with their slots and visited nodes, preferences, video options,
// the explorer-mode status and the trophies. The in-memory PlayerData is the one copy the game works
// on; every operation that changes it writes the affected file before it returns, so there is no
// separate save step and nothing to flush at exit.
//
// The operations on the current campaign and its working slot expect a campaign with a working slot;
// without one they log an error and return a neutral value (0, false, "", nothing), never crash.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "platform/object/Event.h"
#include "playerdata/PlayerData.h"
#include "playerdata/SaveFailure.h"
#include "playerdata/SaveFileStore.h"
#include "playerdata/SaveScrambler.h"
#include "playerdata/StringLookup.h"

namespace fb {

struct PlayerDataOptions {
    bool isDevBuild = false;  // the controller's developer mode: the version text gets "_Dev"
    char16_t scrambleKey = SaveScrambler::kDefaultKey;
    // The string table, when there is one; used for the name of a placeholder campaign. The table
    // is created after the player data at start-up, so built-in names stand in without it.
    StringLookup getString;
};

class PlayerDataManager {
public:
    static constexpr const char* kVersion = "1.0.1";
    static constexpr const char* gameDataFilePath = "/KEZ_data.kez";
    static constexpr const char* gamePrefsFilePath = "/prefs.kez";
    static constexpr const char* videoOptionFilePath = "/videoOptions.kez";
    static constexpr const char* extraDataFilePath = "/extraOptions.kez";
    static constexpr const char* trophiesDataFilePath = "/trophies.kez";
    static constexpr int32_t kDefaultTrophyCount = 20;
    // The record of a deletion in progress (see README.md); finished at the next start.
    static constexpr const char* campaignJournalFilePath = "/KEZ_data.journal";
    // Gaps in the campaign files that the list may still name as placeholders, at most.
    static constexpr int32_t kMaxPlaceholders = 64;

    // "/<index>.kez"
    static std::string CampaignFilePath(int32_t _campIndex);

    // Loads every save file, creating those that are missing.
    explicit PlayerDataManager(PlayerDataOptions _options = {});

    const std::string versionStr;
    const PlayerData& GetPlayerData() const { return playerData; }

    // Raised at the first write that fails after writes that worked (or after the start); the
    // game goes on from memory. While writes keep failing it is not raised again.
    Event<const SaveFailure&> OnSaveFailed;
    // The failure of the writes now failing, including those made while loading, before anyone
    // could subscribe; nothing once a write works again.
    const std::optional<SaveFailure>& CurrentSaveFailure() const { return saveFailure; }

    // --- files ---
    void LoadPlayerData();
    // The scrambling, both ways. Text that is not valid UTF-8 gives "" and an error line.
    std::string EncriptMsg(const std::string& _text) const;
    bool SaveGenericPlayerData();
    bool SaveCampDataToDisk(int32_t _campIndex, bool _withGeneric);
    bool SavePlayerPreference();
    bool SaveVideoPreferencesToDisk();
    bool SaveExtraOptionsToDisk();
    bool SaveTrophiesDataToDisk();
    void CreateDefaultTrophies();

    // --- preferences ---
    void SaveAudioSetting(float _master, float _music, float _voice, float _efx);
    std::vector<float> GetAudioSetting() const;  // master, music, voice, efx
    void ResetAudioPrefsToDefault();
    void SaveVideoPreferences(bool _videoEfxDisabled, TextSize _textSize);
    std::vector<float> GetVideoPreferences() const;  // 1 disabled / -1 enabled, then the text size
    bool GetVideoEfxDisabled() const;
    void ResetVideoPrefsToDefault();
    TextSize GetCurrentTextSize() const;
    void SetCurrentLang(CurrentLang _lang);
    CurrentLang GetCurrentLang() const;
    bool GetIsFirstTimeLangSetted() const;
    void SetFirstTimeLangSetted();
    ExplorerModeStatus GetExplorerModeStatus() const;
    void UnlockExplorerStatus();

    // --- trophies ---
    const std::vector<TrophyData>& GetTrophiesData() const;
    // False for a position outside the stored list.
    bool isTrophyUnlocked(int32_t _trophyIndex) const;
    // A trophy number below 20 that a short trophies file lacks is added (with the entries before
    // it) so that it can still be won; any other position outside the list is refused and logged.
    void UnlockTrophyAndSave(int32_t _trophyIndex);
    // A position outside the list is refused and logged.
    void UnSeenTrophyAndSave(int32_t _trophyIndex);

    // --- campaigns ---
    void CreateNewCampaing(const std::string& _campName, const std::string& _charName,
                           CampaignDifficulty _diff, bool _isExplorerMode);
    bool GotAnyCampData() const;
    int32_t GetCampCount() const;
    bool GotDiffCampData(CampaignDifficulty _diff) const;
    CampaignDifficulty GetLastDiffCampPlayed() const;
    CampaignDifficulty GetCurrentDifficulty() const;
    CampaignDifficulty GetCampDiffFromCampIndex(int32_t _campIndex) const;
    bool IsCurrentCampExplorerMode() const;
    std::string GetCampNameByIndex(int32_t _index) const;
    void RenameCamp(int32_t _campId, const std::string& _newName);
    void DeleteCamp(int32_t _campIndex);
    int32_t GetSavesLeft() const;
    void DecrementSavesLeft();
    // Panel lives, saved slots, saves, node changes between saves; 0, 0, 0, 0 outside 0-3.
    std::vector<int32_t> GetDifficultyInfos(int32_t _diffIndex) const;
    int32_t GetCurrentPg() const;
    // A campaign with no working slot: its file was missing at start. It can be shown, renamed and
    // deleted; it cannot be played or saved into.
    bool IsPlaceholderCamp(int32_t _campIndex) const;
    int32_t GetCurrentCampIndex() const { return playerData.lastCampaignPlayedIndex; }

    // --- slots (the working slot of the current campaign unless an index is given) ---
    void CreateNewSlot();
    void OverwriteSlot(int32_t _slotIndex);
    void SetCurrentSlotData(int32_t _currentCampaignIndex, int32_t _currentSlotIndex);
    void SetCharOnCurrentSlot(const std::string& _charName);
    std::string GetCurrentSlotLastVisitedNode() const;
    std::string GetPreviousVisitedNode() const;
    bool TryAddNodeVisited(const std::string& _nodeName, bool _isVideo);
    bool IsNodeYetVisited(const std::string& _nodeName) const;
    std::vector<std::string> GetVisitedNodes() const;
    std::vector<std::string> GetVisitedNodesNames() const;
    std::optional<std::vector<int32_t>> GetAlreadySelectedChoices(const std::string& _nodeName) const;
    // A node that is not in the visited list yet (the first node of a new working slot is never
    // recorded by the node runtime) is added to it with the choice, without moving the last and
    // previous nodes or the save counter.
    void SetAlreadySelectedChoices(const std::string& _nodeName, int32_t _choiceID);
    int32_t GetCurretLifes() const;
    int32_t GetCurrentMaxLifes() const;
    void OnLostOneLife();
    int32_t GetNodesLeftForSave() const;
    void ResetNodesLeftForSave();
    int32_t GetPgUsed() const;
    void IncreasePgUsed();

    // --- display data (dates in the current language) ---
    std::vector<std::string> GetCampaignDataStrings(int32_t _campIndex) const;
    std::vector<std::vector<std::string>> GetCampDataStringByDiff(CampaignDifficulty _diff) const;
    std::optional<std::vector<std::string>> GetSlotDataStrings(int32_t _campIndex, int32_t _slotIndex) const;
    std::optional<std::vector<std::vector<std::string>>> GetCurrentCampSlotDataStrings() const;
    std::optional<std::vector<std::vector<std::string>>> GetAllSlotDataStrings(int32_t _campIndex) const;
    std::optional<std::vector<int32_t>> GetCurrentCampSlotsPanelDataInts() const;  // totalSlots, savesLeft
    std::optional<std::vector<int32_t>> GetSlotsPanelDataInts(int32_t _campIndex) const;

private:
    CampaignData* CurrentCamp(const char* _op);
    const CampaignData* CurrentCamp(const char* _op) const;
    SlotData* WorkingSlot(const char* _op);
    const SlotData* WorkingSlot(const char* _op) const;
    const CampaignData* CampAt(int32_t _campIndex, const char* _op) const;
    void WriteCurrentCamp();
    SlotData MakeSlotFrom(const SlotData& _from, CampaignDifficulty _diff, int32_t _nodesLeft) const;
    CampaignData MakePlaceholderCamp() const;
    std::string PlaceholderName() const;

    std::string GenericText() const;
    void ListWritten();
    void NoteSaveFailure(SaveFailure::What _what, const std::string& _campName);
    SaveFileStore::ReadOutcome ReadSave(const std::string& _fileName, const SaveFileStore::Accept& _accept,
                                        SaveFailure::What _what);
    // Writes one file and keeps the failure state; every save goes through here.
    bool Persist(const std::string& _fileName, const std::string& _json, SaveFailure::What _what,
                 const std::string& _campName = {});

    // A deletion of campaign `index` of `count`, with the current index after it and the length and
    // CRC of every campaign file from `index` on at the moment it began.
    struct Deletion {
        int32_t index = 0;
        int32_t count = 0;
        int32_t current = 0;
        std::vector<std::optional<SaveFileStore::Fingerprint>> files;
    };
    static std::string JournalText(const Deletion& _d);
    static std::optional<Deletion> ParseJournal(const std::string& _text);
    // Moves the files as the deletion says; each step is skipped when already done, so that a
    // deletion cut short at any point is finished by running it again.
    void ApplyDeletion(const Deletion& _d);
    void FinishJournalAtStart();

    // Loading steps.
    enum class GenericState { Missing, Read, Rebuilt };
    GenericState LoadGeneric(CampDataGenericInfo& _info);
    // The number of campaigns, from the list's count checked against the campaign files present;
    // campaign files beyond it are kept aside so that no new campaign is written over them.
    int32_t ReconcileCampaignCount(int32_t _listed);
    std::vector<int32_t> LoadCampaigns(int32_t _count);  // the indexes of the placeholders
    void LoadPreferences();
    void LoadVideoOptions();
    void LoadExtraOptions();
    bool LoadTrophies();
    void KeepAsideBeforeFirstStart();

    PlayerDataOptions options;
    SaveFileStore store;
    PlayerData playerData;
    std::optional<SaveFailure> saveFailure;
    std::optional<Deletion> pendingDeletion;  // recorded, its campaign list not yet written
    // By campaign index; a cached text is used only for a slot equal to the one it was made from.
    std::map<int32_t, SaveJson::SlotTexts> slotTexts;
};

}  // namespace fb
