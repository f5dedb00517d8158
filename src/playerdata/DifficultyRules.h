#pragma once
// The per-difficulty tables. Each column is a table of its own: the lives a new campaign starts
// with, the lives of a slot made by a save or a load and the lives the difficulty panel shows are
// three different figures and none is derived from another.
#include <cstdint>

#include "playerdata/PlayerDataTypes.h"

namespace fb {

struct DifficultyRule {
    int32_t saves;                // savesTotalNumber and the first savesLeft
    int32_t savedSlots;           // totalSlots
    int32_t nodesBetweenSaves;    // nodesAmountNeededForSave, and nodes-left after a save
    int32_t newCampaignLifes;     // totalLifes and currentLifes of a new campaign's working slot
    int32_t savedSlotTotalLifes;  // totalLifes of a slot made by a save or a load
    int32_t panelLifes;           // lives shown on the difficulty panel
};

class DifficultyRules {
public:
    // A difficulty outside the four gives a rule of zeros.
    static DifficultyRule For(CampaignDifficulty _difficulty);
    static bool IsKnown(int32_t _difficulty) { return _difficulty >= 0 && _difficulty <= 3; }
};

}  // namespace fb
