#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AudioTestKit.h"
#include "platform/device/Log.h"

namespace fb {
namespace {

using namespace audiotest;

// A sine at the mixer rate and pitch 1 is copied sample for sample, so any change in the output
// comes from the gains under test.
class MixerGains : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        samples = Sine(440.0, 1.0, kMixerRate);
        clip = AudioClip::FromSamples(samples, 1, kMixerRate, "sine");
    }
    // The left channel of 0.1 s of source output, after 20 ms for gain glides to settle.
    std::vector<float> Steady(AudioSource& _src) {
        _src.Play();
        Render(0.02);
        return RenderLeft(0.1);
    }
    std::vector<float> samples;
    AudioClip clip;
};

struct GainCase {
    const char* group;
    const char* param;
    float db;
    float gain;
};

TEST_F(MixerGains, ParametersScaleTheirOwnGroupOnly) {
    const GainCase cases[] = {
        {"Music", "musicVol", 0.0f, 1.0f},
        {"Music", "musicVol", -6.0f, 0.501187f},
        {"Music", "musicVol", -144.0f, 0.0f},
        {"Music", "musicVol", -200.0f, 0.0f},
        {"Music", "efxVol", -144.0f, 1.0f},
        {"Music", "voiceBookVol", -144.0f, 1.0f},
        {"Sfx", "efxVol", -6.0f, 0.501187f},
        {"Sfx", "musicVol", -144.0f, 1.0f},
        {"VoiceBook", "voiceBookVol", -20.0f, 0.1f},
        {"VoiceBook", "voiceChoicesVol", -144.0f, 1.0f},
        {"VoiceChoices", "voiceChoicesVol", -6.0f, 0.501187f},
        {"VoiceChoices", "voiceBookVol", -144.0f, 1.0f},
        {"Music", "masterVol", -6.0f, 0.501187f},
        {"Sfx", "masterVol", -144.0f, 0.0f},
        {"VoiceBook", "masterVol", 0.0f, 1.0f},
        {"Master", "masterVol", -6.0f, 0.501187f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.group) + " with " + c.param + " at " + std::to_string(c.db) + " dB");
        for (const char* p : {"masterVol", "musicVol", "voiceBookVol", "voiceChoicesVol", "efxVol"})
            ASSERT_TRUE(mixer.SetFloat(p, 0.0f));
        ASSERT_TRUE(mixer.SetFloat(c.param, c.db));
        AudioSource src(mixer);
        src.SetClip(clip);
        src.SetOutputAudioMixerGroup(mixer.FindGroup(c.group));
        const auto out = Steady(src);
        const size_t offset = static_cast<size_t>(Frames(0.02));
        float worst = 0.0f;
        for (size_t i = 0; i < out.size(); ++i)
            worst = std::max(worst, std::abs(out[i] - samples[offset + i] * c.gain));
        EXPECT_LT(worst, 1e-5f);
        if (c.gain == 1.0f) {
            EXPECT_EQ(worst, 0.0f) << "0 dB must leave samples untouched";
        }
        if (c.gain == 0.0f) {
            EXPECT_EQ(Peak(out), 0.0f) << "-144 dB must be silent";
        }
    }
}

TEST_F(MixerGains, GroupAndMasterGainsMultiply) {
    mixer.SetFloat("musicVol", -6.0206f);
    mixer.SetFloat("masterVol", -6.0206f);
    AudioSource src(mixer);
    src.SetClip(clip);
    src.SetOutputAudioMixerGroup(mixer.FindGroup("Music"));
    EXPECT_NEAR(Peak(Steady(src)), 0.5f * 0.25f, 1e-4f);
}

TEST_F(MixerGains, ChangesGlideInsteadOfJumping) {
    AudioSource src(mixer);
    src.SetClip(AudioClip::FromSamples(std::vector<float>(kMixerRate, 0.5f), 1, kMixerRate, "dc"));
    src.Play();
    Render(0.01);
    mixer.SetFloat("masterVol", Mixer::kSilentDb);
    const auto out = RenderLeft(0.01);
    // From 0.5 down to 0 over a few milliseconds: no step larger than a small slice of the way.
    for (size_t i = 1; i < out.size(); ++i) ASSERT_LT(std::abs(out[i] - out[i - 1]), 0.01f) << i;
    EXPECT_GT(out[0], 0.49f);
    EXPECT_EQ(out.back(), 0.0f);
}

// A group nothing plays into is left out of the mix, but its gain still glides: a sound started
// in the middle of a fade starts where the fade has got to, and a bus that fell silent after blocks
// of another size holds nothing of them.
TEST_F(MixerGains, SilentGroupsKeepGlidingAndHoldNothing) {
    const AudioClip dc = AudioClip::FromSamples(std::vector<float>(kMixerRate, 0.5f), 1, kMixerRate, "dc");
    mixer.SetFloat("efxVol", Mixer::kSilentDb);
    Render(0.01);  // settled at silence, nothing playing in Sfx
    mixer.SetFloat("efxVol", 0.0f);
    device.Render(120);  // half the 240-frame glide, in silence
    AudioSource src(mixer);
    src.SetClip(dc);
    src.SetOutputAudioMixerGroup(mixer.FindGroup("Sfx"));
    src.Play();
    const auto out = Channel(device.Render(240), 0);
    EXPECT_NEAR(out[0], 0.5f * 121.0f / 240.0f, 0.01f);
    EXPECT_EQ(out.back(), 0.5f);

    device.Render(1000);  // a long block with the sound in it, then smaller and larger ones without
    src.Stop();
    device.Render(1);
    for (int frames : {17, 1024, 300}) EXPECT_EQ(Peak(Channel(device.Render(frames), 0)), 0.0f) << frames;
    src.Play();
    const auto again = Channel(device.Render(1000), 0);
    for (size_t i = 0; i < again.size(); ++i) ASSERT_EQ(again[i], 0.5f) << i;
}

TEST(MixerParameters, DefaultsReadBackAndBadInput) {
    Mixer mixer;
    float v = -1.0f;
    for (const char* p : {"masterVol", "musicVol", "voiceBookVol", "voiceChoicesVol", "efxVol"}) {
        ASSERT_TRUE(mixer.GetFloat(p, v)) << p;
        EXPECT_EQ(v, 0.0f) << p;
    }
    ASSERT_TRUE(mixer.GetFloat("pitchBend", v));
    EXPECT_EQ(v, 1.0f);

    ASSERT_TRUE(mixer.SetFloat("voiceBookVol", -9.5f));
    mixer.GetFloat("voiceBookVol", v);
    EXPECT_EQ(v, -9.5f);
    // The narration's faster speed reads, adds 3.5 dB and later takes them off again.
    mixer.SetFloat("voiceBookVol", v + 3.5f);
    mixer.GetFloat("voiceBookVol", v);
    mixer.SetFloat("voiceBookVol", v - 3.5f);
    mixer.GetFloat("voiceBookVol", v);
    EXPECT_EQ(v, -9.5f);

    Log::ClearHistory();
    EXPECT_FALSE(mixer.SetFloat("MasterVol", 0.0f));
    EXPECT_TRUE(Log::HistoryContains("MasterVol"));
    EXPECT_FALSE(mixer.GetFloat("nope", v));
    EXPECT_FALSE(mixer.SetFloat("musicVol", std::numeric_limits<float>::quiet_NaN()));
    mixer.GetFloat("musicVol", v);
    EXPECT_EQ(v, 0.0f);

    mixer.SetFloat("pitchBend", 5.0f);
    mixer.GetFloat("pitchBend", v);
    EXPECT_EQ(v, Mixer::kMaxPitchBend);
}

TEST(MixerParameters, DecibelsToGain) {
    EXPECT_EQ(Mixer::DecibelsToGain(-144.0f), 0.0f);
    EXPECT_EQ(Mixer::DecibelsToGain(-1000.0f), 0.0f);
    EXPECT_EQ(Mixer::DecibelsToGain(0.0f), 1.0f);
    EXPECT_NEAR(Mixer::DecibelsToGain(-6.0206f), 0.5f, 1e-5f);
    EXPECT_NEAR(Mixer::DecibelsToGain(-80.0f), 1e-4f, 1e-9f);
    EXPECT_NEAR(Mixer::DecibelsToGain(20.0f), 10.0f, 1e-4f);
}

TEST(MixerGroups, TreeAndLookup) {
    Mixer mixer;
    ASSERT_EQ(mixer.groups().size(), 5u);
    EXPECT_EQ(mixer.master().name(), "Master");
    for (const char* name : {"Music", "VoiceBook", "VoiceChoices", "Sfx"}) {
        const MixerGroup* g = mixer.FindGroup(name);
        ASSERT_NE(g, nullptr) << name;
        EXPECT_EQ(g->parentIndex(), mixer.master().index());
        EXPECT_EQ(g->path(), std::string("Master/") + name);
        EXPECT_EQ(mixer.FindGroup(g->path()), g);
    }
    EXPECT_EQ(mixer.FindGroup("Master"), &mixer.master());
    EXPECT_EQ(mixer.FindGroup("Voice"), nullptr);
    EXPECT_EQ(mixer.FindGroup(""), nullptr);
}

}  // namespace
}  // namespace fb
