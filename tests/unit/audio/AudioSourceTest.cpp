#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <memory>

#include "AudioTestKit.h"
#include "platform/audio/MixerCore.h"
#include "platform/audio/Resampler.h"
#include "platform/device/Log.h"

namespace fb {
namespace {

using namespace audiotest;

class Source : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        samples = Sine(440.0, 2.0, kMixerRate);
        clip = AudioClip::FromSamples(samples, 1, kMixerRate, "sine2s");
        src = std::make_unique<AudioSource>(mixer);
        src->SetClip(clip);
    }
    // The output equals the clip from clip frame _at on.
    void ExpectClipFrom(const std::vector<float>& _out, long _at, size_t _count = 200) {
        for (size_t i = 0; i < _count; ++i)
            ASSERT_EQ(_out[i], samples[static_cast<size_t>(_at) + i])
                << "frame " << i << " from clip frame " << _at;
    }
    std::vector<float> samples;
    AudioClip clip;
    std::unique_ptr<AudioSource> src;
};

TEST_F(Source, PauseAndUnPauseKeepThePosition) {
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    Render(0.5);
    EXPECT_NEAR(src->time(), 0.5f, 1e-4f);

    src->Pause();
    EXPECT_FALSE(src->isPlaying());  // seen at once, before the audio thread has run
    EXPECT_TRUE(src->isPaused());
    EXPECT_EQ(Peak(RenderLeft(0.5)), 0.0f);
    EXPECT_NEAR(src->time(), 0.5f, 1e-4f);

    src->UnPause();
    EXPECT_TRUE(src->isPlaying());
    ExpectClipFrom(RenderLeft(0.1), Frames(0.5));
    EXPECT_NEAR(src->time(), 0.6f, 1e-4f);

    // Play on a paused source resumes it too.
    src->Pause();
    Render(0.1);
    src->Play();
    ExpectClipFrom(RenderLeft(0.1), Frames(0.6));
}

TEST_F(Source, StopRewindsAndPlayStartsOver) {
    src->Play();
    Render(0.3);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->time(), 0.0f);
    EXPECT_EQ(Peak(RenderLeft(0.1)), 0.0f);
    EXPECT_EQ(src->time(), 0.0f);
    src->Play();
    ExpectClipFrom(RenderLeft(0.1), 0);

    // Play while playing restarts from the beginning.
    src->Play();
    EXPECT_EQ(src->time(), 0.0f);
    ExpectClipFrom(RenderLeft(0.1), 0);

    // UnPause only resumes a paused source.
    src->Stop();
    src->UnPause();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(Peak(RenderLeft(0.1)), 0.0f);
}

TEST_F(Source, NonLoopingClipEndsAndRewinds) {
    AudioSource shortSrc(mixer);
    const auto shortSamples = Sine(440.0, 0.25, kMixerRate);
    shortSrc.SetClip(AudioClip::FromSamples(shortSamples, 1, kMixerRate, "short"));
    shortSrc.Play();
    const auto out = RenderLeft(0.2);
    EXPECT_TRUE(shortSrc.isPlaying());
    const auto tail = RenderLeft(0.1);
    EXPECT_FALSE(shortSrc.isPlaying());
    EXPECT_EQ(shortSrc.time(), 0.0f);
    const auto end = static_cast<size_t>(Frames(0.05));
    for (size_t i = 0; i < end; ++i) ASSERT_EQ(tail[i], shortSamples[out.size() + i]) << i;
    EXPECT_EQ(Peak(tail, end), 0.0f);
    // Played again after its end, it starts from the beginning.
    shortSrc.Play();
    EXPECT_EQ(RenderLeft(0.01)[10], shortSamples[10]);
}

// A screen gives its sources their clips when it is built: a clip that needs a fixed-ratio state
// gets it when it first plays (each takes milliseconds to make), or at once when a spare one waits.
TEST_F(Source, AFixedRatioStateIsMadeWhenTheClipFirstPlays) {
    const auto tone = AudioClip::FromSamples(Sine(450.0, 0.5, 44100), 1, 44100, "tone");
    const int64_t before = Resampler::StatesMadeOnThisThread();
    auto first = std::make_unique<AudioSource>(mixer);
    AudioSource second(mixer);
    first->SetClip(tone);
    second.SetClip(tone);
    EXPECT_EQ(Resampler::StatesMadeOnThisThread(), before);
    first->Play();
    EXPECT_EQ(Resampler::StatesMadeOnThisThread(), before + 1);
    const auto out = RenderLeft(0.2);
    float worst = 0.0f;
    for (size_t i = 32; i < out.size(); ++i) {
        const double want = 0.5 * std::sin(kTwoPi * 450.0 * static_cast<double>(i) / kMixerRate);
        worst = std::max(worst, static_cast<float>(std::abs(out[i] - want)));
    }
    EXPECT_LT(worst, 2e-3f);  // resampled as cleanly as a state made with the clip
    // A released voice leaves its state to the next clip of that rate, taken at once.
    first.reset();
    Render(0.01);
    mixer.Update();
    AudioSource third(mixer);
    third.SetClip(tone);
    third.Play();
    EXPECT_EQ(Resampler::StatesMadeOnThisThread(), before + 1);
    second.Play();
    EXPECT_EQ(Resampler::StatesMadeOnThisThread(), before + 2);
}

TEST_F(Source, LoopWrapsWithoutAGap) {
    // 0.1 s holding exactly 45 periods, at the mixer rate and at a rate that must be resampled.
    struct Case {
        int rate;
        float tolerance;
    };
    for (const Case c : {Case{kMixerRate, 1e-6f}, Case{44100, 2e-3f}, Case{22050, 2e-3f}}) {
        SCOPED_TRACE(c.rate);
        AudioSource looped(mixer);
        looped.SetClip(AudioClip::FromSamples(Sine(450.0, 0.1, c.rate), 1, c.rate, "loop"));
        looped.SetLoop(true);
        looped.Play();
        const auto out = RenderLeft(0.35);
        EXPECT_TRUE(looped.isPlaying());
        EXPECT_NEAR(looped.time(), 0.05f, 1e-3f);
        float worst = 0.0f;
        // The first frames lack the history that the interpolator reads before frame 0.
        for (size_t i = 32; i < out.size(); ++i) {
            const double want = 0.5 * std::sin(kTwoPi * 450.0 * static_cast<double>(i) / kMixerRate);
            worst = std::max(worst, static_cast<float>(std::abs(out[i] - want)));
        }
        EXPECT_LT(worst, c.tolerance);
    }
}

TEST_F(Source, TimeAndLength) {
    TempFolder tmp;
    const std::string path = tmp.File("tone.wav");
    ASSERT_TRUE(WriteSound(path, Sine(440.0, 1.5, 44100), 1, 44100));
    AudioSource s(mixer);
    s.SetClip(AudioClip::FromFile(path));
    EXPECT_NEAR(s.length(), 1.5f, 1e-6f);
    EXPECT_EQ(s.time(), 0.0f);

    s.SetTime(0.75f);  // while stopped: where Play starts
    EXPECT_EQ(s.time(), 0.75f);
    s.Play();
    Render(0.25);
    EXPECT_NEAR(s.time(), 1.0f, 1e-4f);

    s.SetTime(99.0f);  // past the end: the last frame
    EXPECT_LT(s.time(), s.length());
    EXPECT_GT(s.time(), 1.49f);
    s.SetTime(-3.0f);
    EXPECT_EQ(s.time(), 0.0f);

    // While playing, setting the time moves playback there.
    s.Stop();
    src->Play();
    Render(0.1);
    src->SetTime(1.25f);
    EXPECT_EQ(src->time(), 1.25f);
    ExpectClipFrom(RenderLeft(0.05), Frames(1.25));
    EXPECT_NEAR(src->time(), 1.3f, 1e-4f);
}

TEST_F(Source, VolumeMuteAndPitch) {
    src->SetVolume(0.5f);
    src->Play();
    Render(0.02);
    EXPECT_NEAR(Peak(RenderLeft(0.05)), 0.25f, 1e-3f);

    src->SetMute(true);
    EXPECT_TRUE(src->mute());
    Render(0.02);
    EXPECT_EQ(Peak(RenderLeft(0.05)), 0.0f);
    EXPECT_NEAR(src->time(), 0.14f, 1e-4f);  // muted, time goes on
    src->SetMute(false);

    src->SetVolume(7.0f);
    EXPECT_EQ(src->volume(), 1.0f);
    src->SetVolume(-1.0f);
    EXPECT_EQ(src->volume(), 0.0f);
    src->SetPitch(-2.0f);
    EXPECT_EQ(src->pitch(), 0.0f);

    // Pitch 2 plays twice as fast and an octave up: 2 s of clip end after 1 s.
    src->SetVolume(1.0f);
    src->SetPitch(2.0f);
    src->Stop();
    src->Play();
    const auto out = RenderLeft(0.99);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(ZeroCrossingFrequency(out, 1000, out.size(), kMixerRate), 880.0, 1.0);
    Render(0.02);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(Source, ClipChangesAndMissingClip) {
    src->Play();
    Render(0.1);
    src->SetClip(clip);  // a clip set again stops and rewinds
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->time(), 0.0f);
    EXPECT_EQ(src->clip(), clip);

    AudioSource empty(mixer);
    EXPECT_FALSE(empty.clip().valid());
    empty.Play();
    empty.SetTime(1.0f);
    EXPECT_FALSE(empty.isPlaying());
    EXPECT_EQ(empty.time(), 0.0f);
    EXPECT_EQ(empty.length(), 0.0f);
    EXPECT_EQ(Peak(Render(0.05)), 0.0f);

    // A group of another mixer is refused.
    Mixer other;
    Log::ClearHistory();
    src->SetOutputAudioMixerGroup(other.FindGroup("Music"));
    EXPECT_EQ(src->outputAudioMixerGroup(), &mixer.master());
    EXPECT_TRUE(Log::HistoryContains("another mixer"));
}

TEST_F(Source, DestroyedWhilePlaying) {
    src->SetOutputAudioMixerGroup(mixer.FindGroup("Music"));
    src->Play();
    auto doomed = std::make_unique<AudioSource>(mixer);
    doomed->SetClip(AudioClip::FromSamples(Sine(1000.0, 2.0, kMixerRate), 1, kMixerRate, "other"));
    doomed->SetLoop(true);
    doomed->Play();
    Render(0.1);
    doomed.reset();  // mid-play: the audio thread still lists its voice
    EXPECT_EQ(mixer.core()->pendingVoiceFrees(), 1u);
    ExpectClipFrom(RenderLeft(0.1), Frames(0.1));  // only the survivor is heard
    mixer.Update();
    EXPECT_EQ(mixer.core()->pendingVoiceFrees(), 0u);

    // Many made and dropped between two renders.
    for (int i = 0; i < 500; ++i) {
        AudioSource s(mixer);
        s.SetClip(clip);
        s.Play();
    }
    Render(0.01);
    mixer.Update();
    EXPECT_EQ(mixer.core()->pendingVoiceFrees(), 0u);
}

TEST_F(Source, CommandsBeyondTheQueueKeepTheirOrder) {
    src->Play();
    // Far more changes than the queue holds before the audio thread next runs.
    for (int i = 0; i < 20000; ++i) src->SetVolume(static_cast<float>(i % 100) / 100.0f);
    src->SetVolume(0.25f);
    // Each frame's update sends what the queue has room for, until the last change is through.
    for (int frame = 0; frame < 10; ++frame) {
        mixer.Update();
        Render(0.01);
    }
    EXPECT_NEAR(Peak(RenderLeft(0.05)), 0.125f, 1e-3f);
}

TEST(SourceLifetime, SourceOutlivesItsMixer) {
    auto mixer = std::make_unique<Mixer>();
    auto device = std::make_unique<OfflineAudioDevice>();
    ASSERT_TRUE(device->Start(*mixer));
    AudioSource s(*mixer);
    s.SetClip(AudioClip::FromSamples(Sine(440.0, 1.0, kMixerRate), 1, kMixerRate, "sine"));
    s.SetOutputAudioMixerGroup(mixer->FindGroup("Sfx"));
    s.Play();
    device->Render(480);
    mixer.reset();
    device->Render(480);  // the device holds the mixer's core, so rendering goes on
    EXPECT_TRUE(s.isPlaying());
    device.reset();
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
}

TEST(SourceWithoutDevice, CommandsApplyOnTheGameThread) {
    Mixer mixer;
    AudioSource s(mixer);
    s.SetClip(AudioClip::FromSamples(Sine(440.0, 1.0, kMixerRate), 1, kMixerRate, "sine"));
    s.Play();
    s.SetTime(0.5f);
    mixer.Update();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.5f);
    s.SetClip({});
    mixer.Update();
    EXPECT_EQ(mixer.core()->pendingVoiceFrees(), 0u);
}

}  // namespace
}  // namespace fb
