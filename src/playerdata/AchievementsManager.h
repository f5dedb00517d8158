#pragma once
// The trophies: which node or ending wins which trophy, and the explorer-mode unlock at an ending.
// The stored state lives in the player data; this class holds the fixed list of the 20 trophies and
// announces each new trophy through OnTrophyUnlocked, to which the notifier and the trophies panel
// subscribe.
#include <cstdint>
#include <string>
#include <vector>

#include "core/KezAchievement.h"
#include "platform/object/Event.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/PlayerDataTypes.h"
#include "playerdata/StringLookup.h"

namespace fb {

class AchievementsManager {
public:
    static constexpr int32_t achsNotKezCount = 20;
    static constexpr const char* kTrophyIconPath = "Sprites/Icons_Eyes_for_trophies";

    // _getString gives the text of a string key in the current language (the string table); it is
    // asked for "kez_ach_title_<k>" when an ending wins a trophy.
    AchievementsManager(PlayerDataManager& _playerData, StringLookup _getString);

    // Raised after a trophy is won and stored: the trophy number and the title to show.
    Event<int32_t, const std::string&> OnTrophyUnlocked;

    // The 20 trophies, for the trophies panel: names "t_<i>", titles and descriptions as string keys.
    const std::vector<KezAchievement>& achsNotSteam() const { return achsList; }

    // A node starts: wins the trophy it carries, if any, unless it is already won.
    void UpdateAchStatusOnNodeStart(const std::string& _nodeName, const KezAchievement* _kezAchievament,
                                    bool _nodeDead);
    // A final node is shown: unlocks explorer mode the first time, and in an explorer-mode campaign
    // wins the trophy of the character played. Returns the explorer-mode status from before the call.
    ExplorerModeStatus OnNodeFinal();
    // Returns the status from before the call; Locked becomes Unlocked.
    ExplorerModeStatus TryUnlockExplorer();
    // A number outside 0-19 is refused with an error line; nothing is stored or announced.
    void UnlockNotSteamAchievement(int32_t _achIndex, const std::string& _title);
    bool IsNotSteamAchievementUnlocked(int32_t _achIndex) const;
    // "t_7" gives 7; -1, after an error line, when the rest of the name is not a decimal number.
    static int32_t GetNotSteamAchIndexByName(const std::string& _achName);
    void UpdateNotSteamAchsList();

private:
    PlayerDataManager& playerData;
    StringLookup getString;
    std::vector<KezAchievement> achsList;
};

}  // namespace fb
