#pragma once
// A pitch shift that keeps the tempo, on a group's stereo bus (SoundTouch). At a shift of exactly 1
// it is bypassed: the bus passes untouched and costs nothing. When it comes on, its output is held
// silent until enough has built up to deliver every later block in full (a one-off delay of about
// a tenth of a second), rather than stuttering each time SoundTouch's output comes in a burst.
// Audio thread only, apart from construction.
#include <memory>

namespace fb {

class PitchShifter {
public:
    PitchShifter();
    ~PitchShifter();
    PitchShifter(const PitchShifter&) = delete;
    PitchShifter& operator=(const PitchShifter&) = delete;

    // Processes _frames stereo frames of _bus in place with the shift _pitch (0.5 .. 2).
    void Process(float* _bus, int _frames, float _pitch);

    bool active() const { return on; }
    // Blocks that could not be filled after priming; stays 0 in steady use.
    long underruns() const { return shortBlocks; }
    // Frames of delay between the bus input and its output while active (about).
    int latencyFrames() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    bool on = false;
    bool primed = false;
    float currentPitch = 1.0f;
    long shortBlocks = 0;
};

}  // namespace fb
