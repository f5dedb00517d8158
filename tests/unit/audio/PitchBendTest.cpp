#include <gtest/gtest.h>

#include "AudioTestKit.h"
#include "platform/audio/MixerCore.h"
#include "platform/audio/PitchShifter.h"

namespace fb {
namespace {

using namespace audiotest;

class PitchBend : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        TempFolder tmp;
        const std::string path = tmp.File("sine440.wav");
        samples = Sine(440.0, 2.0, kMixerRate);
        ASSERT_TRUE(WriteSound(path, samples, 1, kMixerRate));
        clip = AudioClip::FromFile(path);
        ASSERT_TRUE(clip.valid());
    }
    const PitchShifter& Shifter() const {
        return *mixer.core()->pitchShifter(mixer.FindGroup("VoiceBook")->index());
    }
    std::vector<float> samples;
    AudioClip clip;
};

// The narration's faster speed: the source plays 1.35 times faster, which also raises the pitch,
// and the group's pitch shift of 1/1.35 brings the pitch back without slowing it down again.
TEST_F(PitchBend, FasterNarrationKeepsItsPitch) {
    struct Case {
        float pitch;
        float bend;
        double freq;
        double seconds;
    };
    const Case cases[] = {
        {1.0f, 1.0f, 440.0, 2.0},
        {1.35f, 1.0f, 440.0 * 1.35, 2.0 / 1.35},
        {1.35f, 1.0f / 1.35f, 440.0, 2.0 / 1.35},
        {1.0f, 0.5f, 220.0, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("pitch " + std::to_string(c.pitch) + ", pitchBend " + std::to_string(c.bend));
        ASSERT_TRUE(mixer.SetFloat("pitchBend", c.bend));
        AudioSource voice(mixer);
        voice.SetClip(clip);
        voice.SetOutputAudioMixerGroup(mixer.FindGroup("VoiceBook"));
        voice.SetPitch(c.pitch);
        voice.Play();
        std::vector<float> left;
        double endedAt = -1.0;
        for (int block = 0; block < 300; ++block) {  // 10 ms blocks, 3 s
            const auto out = RenderLeft(0.01);
            left.insert(left.end(), out.begin(), out.end());
            if (endedAt < 0.0 && !voice.isPlaying())
                endedAt = (block + 1) * 0.01;
        }
        // The source itself is done after the sped-up length, within a block.
        EXPECT_NEAR(endedAt, c.seconds, 0.011);
        // What is heard lasts as long (the shift only delays it), at the expected frequency.
        const auto [first, last] = AudibleRange(left, 0.05f);
        ASSERT_GE(first, 0);
        EXPECT_NEAR(static_cast<double>(last - first) / kMixerRate, c.seconds, 0.05);
        const auto from = static_cast<size_t>(first + Frames(0.2));
        const auto to = static_cast<size_t>(last - Frames(0.2));
        EXPECT_NEAR(ZeroCrossingFrequency(left, from, to, kMixerRate), c.freq, c.freq * 0.01);
        mixer.SetFloat("pitchBend", 1.0f);
        Render(0.05);
    }
}

TEST_F(PitchBend, OffMeansUntouched) {
    AudioSource voice(mixer);
    voice.SetClip(clip);
    voice.SetOutputAudioMixerGroup(mixer.FindGroup("VoiceBook"));
    voice.Play();
    auto out = RenderLeft(0.1);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], samples[i]) << i;
    EXPECT_FALSE(Shifter().active());

    // On for a while, then off again: the bus is passed through as before.
    mixer.SetFloat("pitchBend", 0.8f);
    Render(0.3);
    EXPECT_TRUE(Shifter().active());
    mixer.SetFloat("pitchBend", 1.0f);
    out = RenderLeft(0.1);
    const auto at = static_cast<size_t>(Frames(0.4));
    for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], samples[at + i]) << i;
    EXPECT_FALSE(Shifter().active());
}

TEST_F(PitchBend, NoDropoutsWhateverTheBlockSize) {
    AudioSource voice(mixer);
    voice.SetClip(AudioClip::FromSamples(Sine(300.0, 60.0, kMixerRate), 1, kMixerRate, "long"));
    voice.SetOutputAudioMixerGroup(mixer.FindGroup("VoiceBook"));
    voice.SetPitch(1.35f);
    mixer.SetFloat("pitchBend", 1.0f / 1.35f);
    voice.Play();
    std::vector<float> block(2 * 1024);
    for (const int frames : {480, 1024, 256, 37, 1000}) {
        SCOPED_TRACE(frames);
        for (long done = 0; done < Frames(3.0); done += frames) device.Render(block.data(), frames);
        EXPECT_EQ(Shifter().underruns(), 0);
    }
    // And the output never fell silent after the start-up delay.
    const auto left = RenderLeft(1.0);
    float quietest = 1.0f;
    for (size_t i = 0; i + 480 <= left.size(); i += 480)
        quietest = std::min(quietest, Peak(left, i, i + 480));
    EXPECT_GT(quietest, 0.4f);
}

}  // namespace
}  // namespace fb
