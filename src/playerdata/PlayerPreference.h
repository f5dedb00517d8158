/*
 * Holds the language and audio settings as one value, compared member by member through the
 * defaulted ==.
 */
#pragma once
#include "core/GameTypes.h"
#include "playerdata/AudioSetting.h"

namespace fb {

// The record of "/prefs.kez".
struct PlayerPreference {
    bool isLangSetted = false;
    CurrentLang currentLang = CurrentLang::eng;
    AudioSetting audioSetting;

    bool operator==(const PlayerPreference&) const = default;
};

}  // namespace fb
