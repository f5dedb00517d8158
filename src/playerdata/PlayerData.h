#pragma once
#include <cstdint>
#include <vector>

#include "core/GameTypes.h"
#include "playerdata/AudioSetting.h"
#include "playerdata/CampaignData.h"
#include "playerdata/PlayerDataTypes.h"
#include "playerdata/TrophyData.h"

namespace fb {

// Everything the player keeps between runs, in memory. Never written as a whole: each part goes to
// its own file (campaigns, generic info, preferences, video, extra options, trophies).
struct PlayerData {
    std::vector<CampaignData> campaignDatas;  // position = campaign index
    int32_t lastCampaignPlayedIndex = 0;
    bool isLangSetted = false;
    CurrentLang currentLang = CurrentLang::eng;
    AudioSetting audioSetting;
    bool videoEfxDisabled = false;
    TextSize textCurrentSize = TextSize::Medium;
    ExplorerModeStatus explorerModeStatus = ExplorerModeStatus::NotSetted;
    std::vector<TrophyData> trophies;
};

}  // namespace fb
