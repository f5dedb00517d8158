/*
 * Looks up the row of fixed figures that belongs to a difficulty.
 */
#include "playerdata/DifficultyRules.h"

namespace fb {
namespace {
// The row order has to follow the enum's values, since For indexes with them.
constexpr DifficultyRule kRules[] = {
    {10, 5, 10, 15, 15, 10},  // Easy
    {5, 3, 20, 10, 5, 5},     // Medium
    {2, 1, 40, 3, 2, 2},      // Hard
    {0, 0, 0, 1, 1, 1},       // Hell
};
}  // namespace

DifficultyRule DifficultyRules::For(CampaignDifficulty _difficulty) {
    const auto i = static_cast<int32_t>(_difficulty);
    if (!IsKnown(i))
        return {0, 0, 0, 0, 0, 0};
    return kRules[i];
}

}  // namespace fb
