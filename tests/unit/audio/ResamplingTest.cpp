#include <gtest/gtest.h>

#include <random>

#include "AudioTestKit.h"
#include "platform/audio/MixerCore.h"
#include "platform/audio/Resampler.h"

namespace fb {
namespace {

using namespace audiotest;

// The residual of _s once the best-fitting sine at _freq is taken out, against that sine, in dB.
double ResidualDb(const std::vector<float>& _s, double _freq) {
    const double w = kTwoPi * _freq / kMixerRate;
    double ss = 0, cc = 0, sc = 0, ys = 0, yc = 0;
    for (size_t n = 0; n < _s.size(); ++n) {
        const double s = std::sin(w * n), c = std::cos(w * n);
        ss += s * s;
        cc += c * c;
        sc += s * c;
        ys += _s[n] * s;
        yc += _s[n] * c;
    }
    const double det = ss * cc - sc * sc;
    const double a = (ys * cc - yc * sc) / det, b = (yc * ss - ys * sc) / det;
    double tone = 0, rest = 0;
    for (size_t n = 0; n < _s.size(); ++n) {
        const double fit = a * std::sin(w * n) + b * std::cos(w * n);
        tone += fit * fit;
        rest += (_s[n] - fit) * (_s[n] - fit);
    }
    return 10.0 * std::log10(std::max(rest, 1e-30) / tone);
}

double Db(double _ratio) {
    return 20.0 * std::log10(std::max(_ratio, 1e-15));
}

class Resampling : public AudioTest {
protected:
    // Left channel of 0.2 s of a 0.5-amplitude sine at _freq in a clip of _rate Hz played at _pitch,
    // after 50 ms for the resampler's filters to settle.
    std::vector<float> Play(double _freq, int _rate, float _pitch) {
        AudioSource s(mixer);
        s.SetClip(AudioClip::FromSamples(Sine(_freq, 1.0, _rate), 1, _rate, "tone"));
        s.SetPitch(_pitch);
        s.Play();
        Render(0.05);
        return RenderLeft(0.2);
    }
    // Renders _frames frames in pieces of _chunk, left channel.
    std::vector<float> RenderInPieces(long _frames, int _chunk) {
        std::vector<float> left;
        for (long done = 0; done < _frames; done += _chunk) {
            const auto out = Channel(device.Render(std::min<long>(_chunk, _frames - done)), 0);
            left.insert(left.end(), out.begin(), out.end());
        }
        return left;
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
        {1000.0, 48000, 0.74f}, {440.0, 44100, 2.5f},  {1000.0, 96000, 1.0f}, {1000.0, 37800, 1.0f},
        {1000.0, 44101, 1.0f},  // a ratio the fixed engine does not take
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

// A tone under the output's Nyquist frequency comes out clean, up to the top of the band (the
// windowed-sinc kernel this replaced left a 19 kHz tone from 44100 Hz at -26 dB); one that the
// pitch or the clip's rate puts above it is filtered out rather than folded back down.
TEST_F(Resampling, InBandTonesStayCleanAndFoldedOnesAreFilteredOut) {
    struct Case {
        double freq;
        int rate;
        float pitch;
        bool kept;
    };
    const Case cases[] = {
        {19000.0, 44100, 1.0f, true},   {1000.0, 44100, 1.0f, true}, {5000.0, 48000, 1.35f, true},
        {1000.0, 22050, 0.74f, true},   {3000.0, 44100, 2.5f, true}, {12000.0, 48000, 1.35f, true},
        {22000.0, 48000, 1.35f, false},  // would fold to 18.3 kHz
        {30000.0, 96000, 1.0f, false},   // step 2
        {15000.0, 44100, 2.0f, false},   // 30 kHz out
        {20000.0, 44100, 1.3f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.freq) + " Hz at " + std::to_string(c.rate) + " Hz, pitch " +
                     std::to_string(c.pitch));
        const auto out = Play(c.freq, c.rate, c.pitch);
        if (c.kept) {
            EXPECT_LT(ResidualDb(out, c.freq * c.pitch), -100.0);
            EXPECT_NEAR(Rms(out), 0.5 / std::sqrt(2.0), 0.003);
        } else {
            EXPECT_LT(Db(Rms(out) / (0.5 / std::sqrt(2.0))), -100.0);
        }
    }
    // Also after a glide from a low step to a whole one (here 2): soxr's stages follow.
    AudioSource s(mixer);
    s.SetClip(AudioClip::FromSamples(Sine(15000.0, 1.0, kMixerRate), 1, kMixerRate, "tone"));
    s.SetPitch(0.45f);
    s.Play();
    Render(0.05);
    s.SetPitch(2.0f);
    Render(0.05);
    EXPECT_LT(Db(Rms(RenderLeft(0.1)) / (0.5 / std::sqrt(2.0))), -100.0);
}

// Changing the pitch while playing, in renders of any size, bends the tone without a jump: from
// a clip copied at pitch 1 (which then goes through soxr) and from one resampled all along.
TEST_F(Resampling, PitchChangesAreSeamless) {
    for (const int rate : {kMixerRate, 44100}) {
        for (const int chunk : {17, 480, 1024}) {
            SCOPED_TRACE(std::to_string(rate) + " Hz in pieces of " + std::to_string(chunk));
            AudioSource s(mixer);
            s.SetClip(AudioClip::FromSamples(Sine(440.0, 2.0, rate), 1, rate, "tone"));
            s.SetLoop(true);
            s.Play();
            std::vector<float> left;
            for (const float pitch : {1.0f, 1.35f, 1.0f, 0.74f, 1.0f}) {
                s.SetPitch(pitch);
                const auto part = RenderInPieces(Frames(0.1), chunk);
                left.insert(left.end(), part.begin(), part.end());
            }
            // The most a 0.5 sine at up to 440 x 1.35 Hz moves between two samples, and the most its
            // slope changes, with some room: a jump of a few thousandths shows in the second.
            const double w = kTwoPi * 440.0 * 1.35 / kMixerRate;
            const auto step = static_cast<float>(1.2 * 0.5 * w);
            const auto bend = static_cast<float>(1.3 * 0.5 * w * w);
            for (size_t i = 1; i < left.size(); ++i) ASSERT_LT(std::abs(left[i] - left[i - 1]), step) << i;
            // The clip itself starts with a kink (its sine starts at full slope): its first 10 ms are
            // left out of the second test.
            for (size_t i = 480; i < left.size(); ++i)
                ASSERT_LT(std::abs(left[i] - 2.0f * left[i - 1] + left[i - 2]), bend) << i;
            EXPECT_GT(Peak(left, left.size() - 1000), 0.49f);
        }
    }
}

// A one-channel clip has resampling states of its own (pooled apart from the two-channel ones): it
// must sound exactly like its two-channel twin through the copy at pitch 1, the fixed-ratio engine of
// a steady step and the switch to the variable-rate one, from both rates and in renders of any size.
TEST_F(Resampling, AOneChannelClipSoundsLikeItsTwoChannelTwinThroughPitchChanges) {
    for (const int rate : {kMixerRate, 44100}) {
        for (const int chunk : {17, 1024}) {
            SCOPED_TRACE(std::to_string(rate) + " Hz in pieces of " + std::to_string(chunk));
            std::vector<float> heard[2];
            for (const int channels : {1, 2}) {
                AudioSource s(mixer);
                s.SetClip(AudioClip::FromSamples(Sine(440.0, 2.0, rate, channels), channels, rate, "tone"));
                s.SetLoop(true);
                s.Play();
                for (const float pitch : {1.0f, 1.0f, 1.35f, 1.35f, 1.0f, 0.74f}) {
                    s.SetPitch(pitch);
                    const auto part = RenderInPieces(Frames(0.1), chunk);
                    heard[channels - 1].insert(heard[channels - 1].end(), part.begin(), part.end());
                }
                s.Stop();
                Render(0.05);
            }
            EXPECT_GT(Peak(heard[0]), 0.3f);
            EXPECT_LT(MaxDifference(heard[0], heard[1]), 1e-5f);
        }
    }
}

// What a source says its time is, is what is heard: after a seek, whatever the clip's rate and
// the pitch, after a change of pitch and after holding at pitch 0, the output is the clip's sine
// at the published time (a misalignment of 1/40 of a frame would show).
TEST_F(Resampling, PublishedTimeIsWhatIsHeard) {
    struct Case {
        int rate;
        float pitch;
        float seek;
        float laterPitch;  // 0: none
        bool hold;
    };
    const Case cases[] = {
        {44100, 1.0f, 0.75f, 0.0f, false}, {44100, 1.35f, 0.3f, 0.0f, false},
        {22050, 0.74f, 0.2f, 0.0f, false}, {48000, 1.5f, 0.5f, 0.0f, false},
        {96000, 1.0f, 0.4f, 0.0f, false},  {48000, 1.0f, 0.1f, 1.3f, false},
        {44100, 1.0f, 0.6f, 1.6f, true},   {44100, 2.5f, 0.0f, 0.8f, false},
        {44100, 1.0f, 0.3f, 1.25f, false}, {37800, 1.0f, 0.2f, 0.0f, false},
        {44101, 1.0f, 0.2f, 0.0f, false},
    };
    constexpr double kFreq = 1000.0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, pitch " + std::to_string(c.pitch) + " then " +
                     std::to_string(c.laterPitch) + (c.hold ? ", held" : ""));
        AudioSource s(mixer);
        s.SetClip(AudioClip::FromSamples(Sine(kFreq, 3.0, c.rate), 1, c.rate, "tone"));
        s.SetPitch(c.pitch);
        s.SetTime(c.seek);
        s.Play();
        Render(0.05);
        if (c.hold) {
            s.SetPitch(0.0f);
            Render(0.001);
            const float held = s.time();
            EXPECT_EQ(Peak(RenderLeft(0.05)), 0.0f);
            EXPECT_EQ(s.time(), held);
        }
        float pitch = c.pitch;
        if (c.laterPitch > 0.0f) {
            pitch = c.laterPitch;
            s.SetPitch(pitch);
            Render(0.05);
        }
        const auto out = RenderLeft(0.05);
        const double step = static_cast<double>(c.rate) * pitch / kMixerRate;  // clip frames per frame
        const double next = static_cast<double>(s.time()) * c.rate;            // heard in the next frame
        float worst = 0.0f;
        for (size_t i = out.size() - 2000; i < out.size(); ++i) {
            const double at = next - static_cast<double>(out.size() - i) * step;
            const double want = 0.5 * std::sin(kTwoPi * kFreq * at / c.rate);
            worst = std::max(worst, static_cast<float>(std::abs(out[i] - want)));
        }
        EXPECT_LT(worst, 1.5e-3f);
    }
}

// A seek starts from silence: nothing of what played before is heard, even at a step that uses
// soxr's most sluggish filters; a voice that gets the resampler state of a destroyed noisy one
// (a fixed-ratio one of its own rate, or a variable-rate one) starts as clean, and a spare fixed
// state of another rate is left for a voice of that rate.
TEST_F(Resampling, AResetLeavesNothingOfTheOldSound) {
    const int rate = 44100;
    std::vector<float> samples(static_cast<size_t>(rate), 0.0f);
    std::mt19937 noise(5);
    std::uniform_real_distribution<float> level(-0.9f, 0.9f);
    for (size_t i = 0; i < samples.size() / 2; ++i) samples[i] = level(noise);
    const AudioClip noisyThenQuiet = AudioClip::FromSamples(samples, 1, rate, "noise");
    for (const float pitch : {1.0f, 2.5f, 0.6f}) {
        SCOPED_TRACE(pitch);
        AudioSource s(mixer);
        s.SetClip(noisyThenQuiet);
        s.SetPitch(pitch);
        s.Play();
        EXPECT_GT(Peak(RenderLeft(0.1)), 0.5f);
        s.SetTime(0.75f);
        EXPECT_LT(Peak(RenderLeft(0.1)), 1e-5f);
    }
    {
        AudioSource other(mixer);
        other.SetClip(AudioClip::FromSamples(Sine(500.0, 0.5, 22050), 1, 22050, "other"));
        other.Play();
        Render(0.1);
    }
    Render(0.001);  // the audio side lets go of the voice
    mixer.Update();
    MixerCore& core = *mixer.core();
    ASSERT_EQ(core.spareFixedResamplerStates(22050, true), 1u);
    for (const float pitch : {1.0f, 1.3f}) {
        SCOPED_TRACE(pitch);
        {
            AudioSource loud(mixer);
            loud.SetPitch(pitch);
            loud.SetClip(noisyThenQuiet);
            loud.SetLoop(true);
            loud.Play();
            Render(0.2);
        }
        Render(0.001);
        mixer.Update();
        const size_t variable = core.spareResamplerStates(),
                     fixed = core.spareFixedResamplerStates(rate, true);
        ASSERT_GT(pitch == 1.0f ? fixed : variable, 0u);
        AudioSource quiet(mixer);
        quiet.SetPitch(pitch);
        quiet.SetClip(AudioClip::FromSamples(std::vector<float>(rate, 0.0f), 1, rate, "quiet"));
        // The noisy one's state, reused; the other kind is not taken.
        EXPECT_EQ(core.spareFixedResamplerStates(rate, true), pitch == 1.0f ? fixed - 1 : fixed);
        EXPECT_EQ(core.spareResamplerStates(), pitch == 1.0f ? variable : variable - 1);
        EXPECT_EQ(core.spareFixedResamplerStates(22050, true), 1u);
        quiet.Play();
        EXPECT_LT(Peak(RenderLeft(0.1)), 1e-5f);
    }
}

// A clip that does not loop stops once its last frame has been heard, neither earlier nor later,
// also when its pitch is still gliding to a new value, and whatever the size of the renders.
TEST_F(Resampling, EndsWhenTheLastFrameIsHeard) {
    struct Case {
        int rate;
        float pitch;
        float laterPitch;  // set 100 output frames before the end; 0: none
    };
    for (const Case c : {Case{44100, 1.35f, 0.0f}, Case{44100, 1.0f, 2.0f}, Case{48000, 1.0f, 0.7f},
                         Case{22050, 0.8f, 0.0f}}) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, pitch " + std::to_string(c.pitch) + " then " +
                     std::to_string(c.laterPitch));
        const AudioClip clip = AudioClip::FromSamples(Sine(700.0, 0.25, c.rate, 1, 0.5f), 1, c.rate, "tone");
        const double length = static_cast<double>(clip.samples()) / c.rate;
        const double step = static_cast<double>(c.rate) * c.pitch / kMixerRate;
        const long changeAt = static_cast<long>(length * c.rate / step) - 100;
        long ends[2] = {0, 0};
        for (const int piece : {1, 480}) {
            AudioSource s(mixer);
            s.SetClip(clip);
            s.SetPitch(c.pitch);
            s.Play();
            long frame = 0;
            float lastTime = 0.0f;
            while (s.isPlaying() && frame < kMixerRate) {
                if (frame == changeAt && c.laterPitch > 0.0f)
                    s.SetPitch(c.laterPitch);
                const int n = (frame < changeAt && changeAt - frame < piece)
                                  ? static_cast<int>(changeAt - frame)
                                  : piece;
                lastTime = s.time();
                const auto out = device.Render(n);
                frame += n;
                if (!s.isPlaying() && piece == 1) {
                    const double maxStep = std::max(c.pitch, c.laterPitch) * c.rate / kMixerRate;
                    EXPECT_LT(lastTime, length);
                    EXPECT_GT(lastTime, length - 1.01 * maxStep / c.rate);
                    EXPECT_GT(std::abs(out[0]), 0.0f);  // the last frame still sounds
                }
            }
            EXPECT_FALSE(s.isPlaying());
            EXPECT_EQ(s.time(), 0.0f);
            ends[piece == 1 ? 0 : 1] = frame;
        }
        // In pieces of 480 the render that ends it runs on in silence: it ended inside it.
        EXPECT_GT(ends[1], ends[0] - 1);
        EXPECT_LT(ends[1], ends[0] + 480);
    }
}

// The frame count the voice plans its end with agrees with where the resampler is, across
// glides, the crossfades from the copy and from the fixed engine, and restarts.
TEST(ResamplerPosition, FramesUntilAgreesWithPosition) {
    struct Ramp final : Resampler::Source {
        double v = 0.0;
        void Pull(float* _stereo, int _frames) override {
            for (int i = 0; i < _frames; ++i) {
                _stereo[2 * i] = _stereo[2 * i + 1] = static_cast<float>(std::sin(v));
                v += 0.01;
            }
        }
    };
    // With a fixed-ratio state at 44100 Hz too: steps 1, 0.91875 (the fixed engine's) and others.
    constexpr double kFixed = 44100.0 / kMixerRate;
    Resampler r(Resampler::MakeState(), Resampler::MakeFixedState(44100, kMixerRate));
    ASSERT_TRUE(r.hasFixed());
    Ramp source;
    std::vector<float> out(2 * 1024);
    std::mt19937 pick(3);
    std::uniform_real_distribution<double> steps(0.2, 3.9), distance(0.5, 900.0);
    double step = 1.0;
    for (int i = 0; i < 600; ++i) {
        if (i % 50 == 0)
            r.Reset();
        if (i % 7 == 0)
            step = (i % 14 == 0) ? (i % 28 == 0 ? 1.0 : kFixed) : steps(pick);
        const double from = r.Position(), ahead = distance(pick);
        const int n = r.FramesUntil(ahead, step, 1024);
        if (n > 1024) {
            r.Render(source, out.data(), 1024, step);
            ASSERT_LT(r.Position() - from, ahead) << i;
            continue;
        }
        if (n > 1)
            r.Render(source, out.data(), n - 1, step);
        ASSERT_LT(r.Position() - from, ahead) << i;
        if (n > 0)
            r.Render(source, out.data(), 1, step);
        ASSERT_GE(r.Position() - from, ahead - 1e-6) << i;
    }
}

// Across the switch from the fixed-ratio engine to the variable-rate one, frame by frame, what
// is heard is the input at the position given just before: through the crossfade, the glide and
// after it, to a step above or below the fixed one or to 1; and a reset after it lands the fixed
// engine again on input frame 0.
TEST(ResamplerPosition, TheSwitchFromTheFixedEngineKeepsTime) {
    constexpr double kRate = 44100.0, kFreq = 1000.0, kFixed = kRate / kMixerRate;
    struct Tone final : Resampler::Source {
        int64_t at = 0;
        void Pull(float* _stereo, int _frames) override {
            for (int i = 0; i < _frames; ++i, ++at)
                _stereo[2 * i] = _stereo[2 * i + 1] =
                    static_cast<float>(0.5 * std::sin(kTwoPi * kFreq * at / kRate));
        }
    };
    for (const double later : {1.2, 0.6, 1.9, 1.0}) {
        const bool mono = later < 1.0;  // a one-channel fixed state gives the same
        SCOPED_TRACE(later);
        Resampler r(Resampler::MakeState(), Resampler::MakeFixedState(44100, kMixerRate, mono));
        ASSERT_TRUE(r.hasFixed());
        for (int run = 0; run < 2; ++run) {
            Tone source;
            r.Reset();
            float out[2];
            double worst = 0.0;
            for (int i = 0; i < 6000; ++i) {
                const double heard = r.Position();
                r.Render(source, out, 1, i < 3000 ? kFixed : later);
                if (i < 3000) {
                    ASSERT_NEAR(heard, i * kFixed, 1e-9);  // the fixed engine, exactly
                }
                ASSERT_EQ(out[0], out[1]);
                if (i >= 480)
                    worst =
                        std::max(worst, std::abs(out[0] - 0.5 * std::sin(kTwoPi * kFreq * heard / kRate)));
            }
            EXPECT_LT(worst, 1.5e-3);
        }
    }
}

// Without a state (none was made), a resampler still copies at step 1, and at other steps plays
// silence while its position moves on, so that a clip still ends in time.
TEST(ResamplerPosition, WithoutAStateOtherStepsAreSilentButTimeMoves) {
    struct Count final : Resampler::Source {
        float v = 0.0f;
        void Pull(float* _stereo, int _frames) override {
            for (int i = 0; i < _frames; ++i) _stereo[2 * i] = _stereo[2 * i + 1] = ++v;
        }
    };
    Resampler r;
    Count source;
    std::vector<float> out(2 * 100);
    r.Render(source, out.data(), 100, 1.0);
    EXPECT_EQ(out[0], 1.0f);
    EXPECT_EQ(out[199], 100.0f);
    EXPECT_EQ(r.Position(), 100.0);
    r.Render(source, out.data(), 100, 1.5);
    EXPECT_EQ(Peak(out), 0.0f);
    EXPECT_DOUBLE_EQ(r.Position(), 250.0);
    EXPECT_EQ(r.FramesUntil(15.0, 1.5, 100), 10);
    r.Reset();
    EXPECT_EQ(r.Position(), 0.0);
    r.Render(source, out.data(), 10, 1.5);
    EXPECT_DOUBLE_EQ(r.Position(), 15.0);
}

}  // namespace
}  // namespace fb
