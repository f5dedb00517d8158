#include <gtest/gtest.h>

#include "AudioTestKit.h"

namespace fb {
namespace {

using namespace audiotest;

class Resampling : public AudioTest {
protected:
    // Left channel of 0.2 s of a 0.5-amplitude sine at _freq in a clip of _rate Hz played at _pitch,
    // after 50 ms for the interpolator's history to fill.
    std::vector<float> Play(double _freq, int _rate, float _pitch) {
        AudioSource s(mixer);
        s.SetClip(AudioClip::FromSamples(Sine(_freq, 1.0, _rate), 1, _rate, "tone"));
        s.SetPitch(_pitch);
        s.Play();
        Render(0.05);
        return RenderLeft(0.2);
    }
};

// Whatever the clip's rate and the pitch, a tone comes out at its frequency times the pitch, at
// its level.
TEST_F(Resampling, TonesKeepFrequencyAndLevel) {
    struct Case {
        double freq;
        int rate;
        float pitch;
    };
    const Case cases[] = {
        {1000.0, 44100, 1.0f},  {1000.0, 22050, 1.0f}, {8000.0, 44100, 1.0f}, {1000.0, 48000, 1.35f},
        {1000.0, 48000, 0.74f}, {440.0, 44100, 2.5f},  {1000.0, 96000, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.freq) + " Hz at " + std::to_string(c.rate) + " Hz, pitch " +
                     std::to_string(c.pitch));
        const auto out = Play(c.freq, c.rate, c.pitch);
        const double want = c.freq * c.pitch;
        EXPECT_NEAR(ZeroCrossingFrequency(out, 0, out.size(), kMixerRate), want, want * 1e-3);
        EXPECT_NEAR(Rms(out), 0.5 / std::sqrt(2.0), 0.003);
    }
}

// Pitched up past the mixer's Nyquist frequency, a tone is filtered out rather than folded back.
TEST_F(Resampling, NoAliasingWhenPitchedUp) {
    const auto out = Play(22000.0, 48000, 1.35f);  // would fold to about 18.3 kHz
    EXPECT_LT(Peak(out), 0.005f);
    const auto kept = Play(12000.0, 48000, 1.35f);  // 16.2 kHz, under the cutoff: kept
    EXPECT_GT(Peak(kept), 0.45f);
}

// Changing the pitch while playing, in renders of any size, bends the tone without a jump.
TEST_F(Resampling, PitchChangesAreSeamless) {
    for (const int chunk : {17, 480, 1024}) {
        SCOPED_TRACE(chunk);
        AudioSource s(mixer);
        s.SetClip(AudioClip::FromSamples(Sine(440.0, 2.0, kMixerRate), 1, kMixerRate, "tone"));
        s.SetLoop(true);
        s.Play();
        std::vector<float> left;
        for (const float pitch : {1.0f, 1.35f, 1.0f, 0.74f, 1.0f}) {
            s.SetPitch(pitch);
            for (int done = 0; done < Frames(0.1); done += chunk) {
                const auto out = Channel(device.Render(chunk), 0);
                left.insert(left.end(), out.begin(), out.end());
            }
        }
        // The steepest a 0.5 sine at 440 x 1.35 Hz moves between two samples, with some room.
        const float limit = 1.2f * static_cast<float>(kTwoPi * 440.0 * 1.35 * 0.5 / kMixerRate);
        for (size_t i = 1; i < left.size(); ++i) ASSERT_LT(std::abs(left[i] - left[i - 1]), limit) << i;
        EXPECT_GT(Peak(left, left.size() - 1000), 0.49f);
    }
}

// A one-channel clip is filtered once for both channels: it sounds exactly as the same clip with
// two equal channels, through pitch changes and the straight copy at the mixer's own rate.
TEST_F(Resampling, MonoSoundsAsItsStereoTwin) {
    for (const int rate : {44100, kMixerRate}) {
        SCOPED_TRACE(rate);
        auto render = [&](int _channels) {
            OfflineAudioDevice dev;
            Mixer m;
            dev.Start(m);
            AudioSource s(m);
            s.SetClip(AudioClip::FromSamples(Sine(440.0, 1.0, rate, _channels), _channels, rate, "tone"));
            s.Play();
            std::vector<float> out;
            // 1.5 over an even number of frames lands on a whole input frame: the copy takes over
            // from what the filter read ahead.
            for (const float pitch : {1.0f, 1.5f, 1.0f, 0.74f, 1.0f}) {
                s.SetPitch(pitch);
                const auto block = dev.Render(Frames(0.05));
                out.insert(out.end(), block.begin(), block.end());
            }
            return out;
        };
        const auto mono = render(1), stereo = render(2);
        ASSERT_EQ(mono.size(), stereo.size());
        EXPECT_GT(Peak(Channel(mono, 1)), 0.45f);
        for (size_t i = 0; i < mono.size(); ++i) ASSERT_EQ(mono[i], stereo[i]) << i;
    }
}

}  // namespace
}  // namespace fb
