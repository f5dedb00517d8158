/*
 * Queues each bus block in SoundTouch and overwrites it with shifted frames from that queue;
 * whether it is on, primed and at which pitch carries over between calls.
 */
#include "platform/audio/PitchShifter.h"

#include <soundtouch/SoundTouch.h>

#include <algorithm>

#include "platform/audio/MixerFormat.h"

namespace fb {

struct PitchShifter::Impl {
    soundtouch::SoundTouch st;
};

PitchShifter::PitchShifter() : impl(std::make_unique<Impl>()) {
    impl->st.setChannels(kMixerChannels);
    impl->st.setSampleRate(kMixerRate);
    impl->st.setTempo(1.0);
    impl->st.setRate(1.0);
    impl->st.setPitch(1.0);
}

PitchShifter::~PitchShifter() = default;

int PitchShifter::latencyFrames() const {
    return impl->st.getSetting(SETTING_INITIAL_LATENCY) +
           impl->st.getSetting(SETTING_NOMINAL_OUTPUT_SEQUENCE) + kMaxBlockFrames;
}

void PitchShifter::Process(float* _bus, int _frames, float _pitch) {
    if (_frames <= 0)
        return;
    if (_pitch == 1.0f) {
        if (on)
            impl->st.clear();
        on = false;
        return;
    }
    auto& st = impl->st;
    if (!on) {
        st.clear();
        primed = false;
        on = true;
        // The shift is never 0 in its allowed range, so the comparison below differs and the first
        // block after switching on sets the pitch.
        currentPitch = 0.0f;
    }
    if (_pitch != currentPitch) {
        st.setPitch(_pitch);
        currentPitch = _pitch;
    }
    st.putSamples(_bus, static_cast<unsigned>(_frames));
    if (!primed) {
        const auto need =
            static_cast<unsigned>(st.getSetting(SETTING_NOMINAL_OUTPUT_SEQUENCE) + kMaxBlockFrames);
        if (st.numSamples() < need) {
            // The input is already queued, so this only keeps the unshifted sound from being
            // heard.
            std::fill(_bus, _bus + _frames * kMixerChannels, 0.0f);
            return;
        }
        primed = true;
    }
    const auto got = static_cast<int>(st.receiveSamples(_bus, static_cast<unsigned>(_frames)));
    if (got < _frames) {
        // With 300 frames received of 480, the last 180 become silence instead of leftover input.
        std::fill(_bus + got * kMixerChannels, _bus + _frames * kMixerChannels, 0.0f);
        ++shortBlocks;
        // Later blocks stay silent until the full reserve is back.
        primed = false;
    }
}

}  // namespace fb
