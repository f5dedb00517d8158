#pragma once
// Slider values on a 0-100 scale; the mapping to mixer decibels belongs to the audio settings panel.

namespace fb {

struct AudioSetting {
    float volumeMaster = 50.0f;
    float volumeMusic = 50.0f;
    float volumeVoice = 50.0f;
    float volumeEfx = 50.0f;

    bool operator==(const AudioSetting&) const = default;
};

}  // namespace fb
