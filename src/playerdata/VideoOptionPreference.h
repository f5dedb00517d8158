#pragma once
#include "playerdata/PlayerDataTypes.h"

namespace fb {

// The record of "/videoOptions.kez".
struct VideoOptionPreference {
    bool videoEfxDisabled = false;
    TextSize textCurrentSize = TextSize::Medium;

    bool operator==(const VideoOptionPreference&) const = default;
};

}  // namespace fb
