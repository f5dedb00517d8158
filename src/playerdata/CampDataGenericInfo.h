#pragma once
#include <cstdint>

namespace fb {

// The record of "/KEZ_data.kez": how many campaign files to read and which campaign is current.
struct CampDataGenericInfo {
    int32_t campDataCount = 0;
    int32_t lastCampaignPlayedIndex = 0;

    bool operator==(const CampDataGenericInfo&) const = default;
};

}  // namespace fb
