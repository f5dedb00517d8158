#pragma once
// A change the game asks of one voice, carried to the audio thread through the command queue.
// Commands are applied in the order they were made; `seq` lets the game side tell whether the
// audio thread has caught up with its latest request.
#include <cstdint>

namespace fb {

class Voice;

enum class VoiceOp : uint8_t {
    Add,
    Remove,
    Play,
    Pause,
    UnPause,
    Stop,
    Seek,
    Volume,
    Pitch,
    Loop,
    Mute,
    Group,
    Resampler,      // the voice takes the resampler state the game thread left in it
    FixedResampler  // the same for a fixed-ratio state
};

struct AudioCommand {
    VoiceOp op = VoiceOp::Add;
    Voice* voice = nullptr;
    uint64_t seq = 0;
    double value = 0.0;  // seconds, gain, rate, flag or group index, by op
};

}  // namespace fb
