#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "playerdata/VisitedNode.h"

namespace fb {

// A working slot (element 0 of a campaign) or a saved slot. An empty previousVisitedNode or
// lastVisitedNode stands for "absent": the files write absent strings as "".
struct SlotData {
    int32_t totalLifes = 0;
    int32_t currentLifes = 0;
    int32_t nodesAmountNeededForSave = 0;
    int32_t currentnodesAmountLeftForSave = 0;
    int32_t pgUsed = 0;
    std::vector<VisitedNode> visitedNodes;
    std::string slotCharName;
    int32_t lastPlayedYear = 0;
    int32_t lastPlayedMonth = 0;
    int32_t lastPlayedDay = 0;
    int32_t lastPlayedHour = 0;
    int32_t lastPlayedMinute = 0;
    std::string previousVisitedNode;
    std::string lastVisitedNode;

    bool operator==(const SlotData&) const = default;
};

}  // namespace fb
