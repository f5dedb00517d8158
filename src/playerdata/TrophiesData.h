#pragma once
#include <vector>

#include "playerdata/TrophyData.h"

namespace fb {

// The record of "/trophies.kez"; the trophies are addressed by their position in the list.
struct TrophiesData {
    std::vector<TrophyData> trophies;

    bool operator==(const TrophiesData&) const = default;
};

}  // namespace fb
