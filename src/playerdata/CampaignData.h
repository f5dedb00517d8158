#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "playerdata/PlayerDataTypes.h"
#include "playerdata/SlotData.h"

namespace fb {

// One campaign, stored in its own file "/<index>.kez". slotsDatas[0] is the working slot; a campaign
// with no slot at all is a placeholder for a campaign file that could not be found at start.
struct CampaignData {
    std::string name;
    CampaignDifficulty difficulty = CampaignDifficulty::Easy;
    int32_t savesTotalNumber = 0;
    int32_t savesLeft = 0;
    int32_t creationYear = 0;
    int32_t creationMonth = 0;
    int32_t creationDay = 0;
    int32_t creationHour = 0;
    int32_t creationMinute = 0;
    int32_t lastPlayedYear = 0;
    int32_t lastPlayedMonth = 0;
    int32_t lastPlayedDay = 0;
    int32_t lastPlayedHour = 0;
    int32_t lastPlayedMinute = 0;
    int32_t totalSlots = 0;
    std::vector<SlotData> slotsDatas;
    bool isExplorerMode = false;

    bool operator==(const CampaignData&) const = default;
};

}  // namespace fb
