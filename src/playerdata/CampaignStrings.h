#pragma once
// The display strings of campaigns and slots for the campaign list, the slot list and the load panel.
#include <cstdint>
#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "playerdata/CampaignData.h"

namespace fb {

class CampaignStrings {
public:
    // "05/03/2019 At 09:05" in English, "05/03/2019 Ore 09:05" in Italian.
    static std::string FormatDateTime(int32_t _year, int32_t _month, int32_t _day, int32_t _hour,
                                      int32_t _minute, CurrentLang _lang);

    // name, character of the working slot, lives, creation, last played, index, explorer flag.
    static std::vector<std::string> Campaign(const CampaignData& _camp, int32_t _campIndex,
                                             CurrentLang _lang);
    // character, lives, last played, last node, explorer flag of the slot's campaign.
    static std::vector<std::string> Slot(const SlotData& _slot, bool _isExplorerMode, CurrentLang _lang);
};

}  // namespace fb
