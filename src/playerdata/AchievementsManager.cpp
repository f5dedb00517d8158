/*
 * Turns node starts and campaign endings into trophies. Both paths find a trophy number, ask the
 * player data whether it is already won, and pass new ones to UnlockNotSteamAchievement, which
 * stores the trophy and then announces it. Which trophies are won is not kept here, so each check
 * goes to the player data.
 */
#include "playerdata/AchievementsManager.h"

#include <charconv>
#include <utility>

#include "platform/device/Log.h"

namespace fb {

AchievementsManager::AchievementsManager(PlayerDataManager& _playerData, StringLookup _getString)
    : playerData(_playerData), getString(std::move(_getString)) {
    UpdateNotSteamAchsList();
}

// Builds the same entries whatever has been won. References to single entries taken from
// achsNotSteam() do not survive a call.
void AchievementsManager::UpdateNotSteamAchsList() {
    achsList.clear();
    achsList.reserve(achsNotKezCount);
    for (int32_t i = 0; i < achsNotKezCount; ++i) {
        const std::string n = std::to_string(i);
        achsList.emplace_back("t_" + n, false, kTrophyIconPath, kTrophyIconPath, "kez_ach_title_" + n,
                              "kez_ach_desc_" + n);
    }
}

int32_t AchievementsManager::GetNotSteamAchIndexByName(const std::string& _achName) {
    int32_t index = -1;
    // Skips two characters without looking at them.
    if (_achName.size() > 2) {
        const char* first = _achName.data() + 2;
        const char* last = _achName.data() + _achName.size();
        auto res = std::from_chars(first, last, index);
        // The whole rest must be digits: "t_7a" stops at the "a" and is an error. "t_-3" does
        // parse as -3, so callers check the range.
        if (res.ec == std::errc() && res.ptr == last)
            return index;
    }
    Log::Error(
        "SteamAchievementsManager.GetNotSteamAchIndexByName _achName : {} :: ERRORE CONVERSIONE INDICE ::",
        _achName);
    return -1;
}

bool AchievementsManager::IsNotSteamAchievementUnlocked(int32_t _achIndex) const {
    return playerData.isTrophyUnlocked(_achIndex);
}

void AchievementsManager::UpdateAchStatusOnNodeStart(const std::string& _nodeName,
                                                     const KezAchievement* _kezAchievament,
                                                     bool /*_nodeDead*/) {
    if (!_kezAchievament)
        return;
    const int32_t index = GetNotSteamAchIndexByName(_kezAchievament->achName);
    if (_kezAchievament->isAchSteam)
        return;
    if (index < 0 || index >= achsNotKezCount) {
        Log::Error(
            "AchievementsManager: node {} carries the trophy {}, which is not one of the {} trophies; "
            "nothing won",
            _nodeName, _kezAchievament->achName, achsNotKezCount);
        return;
    }
    // Keeps a replayed node from saving and announcing the trophy again.
    if (IsNotSteamAchievementUnlocked(index))
        return;
    UnlockNotSteamAchievement(index, _kezAchievament->achTitle);
}

ExplorerModeStatus AchievementsManager::TryUnlockExplorer() {
    const ExplorerModeStatus before = playerData.GetExplorerModeStatus();
    if (before == ExplorerModeStatus::Locked)
        playerData.UnlockExplorerStatus();
    return before;
}

ExplorerModeStatus AchievementsManager::OnNodeFinal() {
    // Done for every ending, before the early returns below.
    const ExplorerModeStatus before = TryUnlockExplorer();
    if (!playerData.IsCurrentCampExplorerMode())
        return before;
    const int32_t pg = playerData.GetCurrentPg();
    if (pg < 0)
        return before;  // already logged by the player data
    // The character's number is used directly as the trophy number: 3 wins trophy 3, titled by
    // "kez_ach_title_3". An empty lookup gives an empty title, since calling it would throw.
    if (!IsNotSteamAchievementUnlocked(pg)) {
        const std::string key = "kez_ach_title_" + std::to_string(pg);
        UnlockNotSteamAchievement(pg, getString ? getString(key) : std::string());
    }
    return before;
}

// Does not check whether the trophy is already won; the callers here do that first.
void AchievementsManager::UnlockNotSteamAchievement(int32_t _achIndex, const std::string& _title) {
    if (_achIndex < 0 || _achIndex >= achsNotKezCount) {
        Log::Error("AchievementsManager.UnlockNotSteamAchievement: there is no trophy {}; nothing won",
                   _achIndex);
        return;
    }
    // Stored before the event is raised, so a subscriber that asks for the trophy's state during
    // the event reads the player data after the unlock.
    playerData.UnlockTrophyAndSave(_achIndex);
    UpdateNotSteamAchsList();
    OnTrophyUnlocked.Raise(_achIndex, _title);
}

}  // namespace fb
