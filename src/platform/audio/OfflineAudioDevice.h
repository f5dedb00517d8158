#pragma once
// An output device without sound card: the mixer renders only when asked, on the caller's thread.
// Tests render exact frame counts and look at the samples; the headless app calls Advance with
// each frame's seconds, so audio time follows the fixed clock exactly (fractions of a frame carry
// over to the next call, so sixty calls of 1/60 s make exactly one second).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace fb {

class MixerCore;

class OfflineAudioDevice : public AudioDevice {
public:
    OfflineAudioDevice() = default;
    ~OfflineAudioDevice() override;

    bool Start(Mixer& _mixer) override;
    void Stop() override;
    bool isRunning() const override { return core != nullptr; }

    // _frames stereo frames (2 * _frames floats) into _out; silence when not started.
    void Render(float* _out, int64_t _frames);
    std::vector<float> Render(int64_t _frames);
    // Renders the frames that _seconds of time add up to; returns how many. With capture on, the
    // samples are kept for TakeCaptured; otherwise they are dropped.
    int64_t Advance(double _seconds);

    void SetCapture(bool _on) { capture = _on; }
    // Nothing will hear it (there is no sound card): Advance then moves the mixer's time on without
    // decoding or mixing anything, so that voices still end and loop when they would have.
    void SetSilent(bool _on) { silent = _on; }
    std::vector<float> TakeCaptured();
    int64_t framesRendered() const { return rendered; }
    double secondsRendered() const;

private:
    std::shared_ptr<MixerCore> core;
    std::vector<float> block;
    std::vector<float> captured;
    bool capture = false;
    bool silent = false;
    int64_t rendered = 0;
    double advanced = 0.0;  // seconds asked for through Advance
    int64_t advancedFrames = 0;
};

}  // namespace fb
