#pragma once
// The enumerations of the save files. They are stored as their integer values: never renumber.
#include <cstdint>

namespace fb {

enum class CampaignDifficulty : int32_t { Easy = 0, Medium = 1, Hard = 2, Hell = 3 };

// NotSetted exists only in memory before the extra-options file is read.
enum class ExplorerModeStatus : int32_t { NotSetted = 0, Locked = 1, Unlocked = 2 };

enum class TextSize : int32_t { Small = 0, Medium = 1, Large = 2, Larger = 3 };

}  // namespace fb
