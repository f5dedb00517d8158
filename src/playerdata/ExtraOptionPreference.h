#pragma once
#include "playerdata/PlayerDataTypes.h"

namespace fb {

// The record of "/extraOptions.kez".
struct ExtraOptionPreference {
    ExplorerModeStatus explorerModeStatus = ExplorerModeStatus::NotSetted;

    bool operator==(const ExtraOptionPreference&) const = default;
};

}  // namespace fb
