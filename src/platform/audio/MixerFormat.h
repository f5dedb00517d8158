#pragma once
// The one format everything is mixed in: whatever a clip's rate and channel count, voices are
// resampled and spread to this before they reach a group bus.
#include <cstdint>

namespace fb {

inline constexpr int kMixerRate = 48000;
inline constexpr int kMixerChannels = 2;
// The mixer works in blocks of at most this many frames; longer renders are split.
inline constexpr int kMaxBlockFrames = 1024;

}  // namespace fb
