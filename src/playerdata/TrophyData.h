#pragma once
#include <cstdint>

namespace fb {

// The stored state of one trophy. seen: the player opened its entry since it was won.
struct TrophyData {
    int32_t index = 0;
    bool unlocked = false;
    bool seen = false;

    bool operator==(const TrophyData&) const = default;
};

}  // namespace fb
