#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "AudioTestKit.h"
#include "platform/audio/LivePcm.h"
#include "platform/audio/MixerCore.h"
#include "platform/sdl/SdlAudioDevice.h"

namespace fb {
namespace {

using namespace audiotest;

TEST(OfflineDevice, AdvanceFollowsFrameTimeExactly) {
    Mixer mixer;
    OfflineAudioDevice device;
    ASSERT_TRUE(device.Start(mixer));
    AudioSource s(mixer);
    s.SetClip(AudioClip::FromSamples(Sine(440.0, 5.0, kMixerRate), 1, kMixerRate, "sine"));
    s.Play();
    device.SetCapture(true);
    int64_t frames = 0;
    for (int i = 0; i < 60; ++i) frames += device.Advance(1.0 / 60.0);
    EXPECT_EQ(frames, kMixerRate);
    EXPECT_EQ(device.framesRendered(), kMixerRate);
    EXPECT_DOUBLE_EQ(s.time(), 1.0);
    EXPECT_EQ(device.TakeCaptured().size(), static_cast<size_t>(kMixerRate) * 2);
    EXPECT_TRUE(device.TakeCaptured().empty());
    // Frames that are not whole carry over: 1/7 s steps.
    for (int i = 0; i < 7; ++i) device.Advance(1.0 / 7.0);
    EXPECT_EQ(device.framesRendered(), 2 * kMixerRate);
    EXPECT_EQ(device.Advance(0.0), 0);
    EXPECT_EQ(device.Advance(-1.0), 0);
}

TEST(OfflineDevice, OneDeviceAMixerAndSilenceWhenStopped) {
    Mixer mixer;
    OfflineAudioDevice first, second;
    ASSERT_TRUE(first.Start(mixer));
    EXPECT_FALSE(second.Start(mixer));
    EXPECT_FALSE(second.isRunning());
    AudioSource s(mixer);
    s.SetClip(AudioClip::FromSamples(std::vector<float>(4800, 0.5f), 1, kMixerRate, "dc"));
    s.SetLoop(true);
    s.Play();
    EXPECT_EQ(Peak(first.Render(100)), 0.5f);
    first.Stop();
    EXPECT_EQ(Peak(first.Render(100)), 0.0f);
    ASSERT_TRUE(second.Start(mixer));
    EXPECT_EQ(Peak(second.Render(100)), 0.5f);
}

// With no sound card nothing is decoded or mixed, but the mixer's time goes on as if it were heard:
// a clip ends and loops at the same frame, and one heard again goes on from where it would be.
TEST(OfflineDevice, SilentAdvanceKeepsTheTimeOfWhatItDoesNotMix) {
    struct Case {
        const char* name;
        int rate;
        bool loop;
        bool streamed;
    };
    TempFolder tmp;
    for (const Case c :
         {Case{"at the mixer rate", kMixerRate, false, false}, Case{"resampled", 44100, false, false},
          Case{"looping", 44100, true, false}, Case{"streamed from a file", 22050, true, true}}) {
        SCOPED_TRACE(c.name);
        const auto samples = Sine(440.0, 0.3, c.rate);
        AudioClip clip = AudioClip::FromSamples(samples, 1, c.rate, "tone");
        if (c.streamed) {
            const std::string path = tmp.File("tone.wav");
            ASSERT_TRUE(WriteSound(path, samples, 1, c.rate));
            clip = AudioClip::FromFile(path, AudioClipLoadType::Streaming);
            ASSERT_TRUE(clip.valid());
        }
        Mixer heardMixer, silentMixer;
        OfflineAudioDevice heard, silent;
        ASSERT_TRUE(heard.Start(heardMixer));
        ASSERT_TRUE(silent.Start(silentMixer));
        silent.SetSilent(true);
        AudioSource a(heardMixer), b(silentMixer);
        for (AudioSource* s : {&a, &b}) {
            s->SetClip(clip);
            s->SetLoop(c.loop);
            s->Play();
        }
        // 0.5 s in frames of 1/60 s: past the end of the clip, or round its loop.
        for (int i = 0; i < 30; ++i) {
            heard.Advance(1.0 / 60.0);
            silent.Advance(1.0 / 60.0);
            heardMixer.Update();
            silentMixer.Update();
            ASSERT_EQ(a.isPlaying(), b.isPlaying()) << "frame " << i;
            ASSERT_NEAR(a.time(), b.time(), 1e-4) << "frame " << i;
        }
        EXPECT_EQ(b.isPlaying(), c.loop);
        EXPECT_EQ(silent.framesRendered(), heard.framesRendered());
        if (!c.loop)
            continue;
        silent.SetSilent(false);
        const auto want = Channel(heard.Render(2048), 0), got = Channel(silent.Render(2048), 0);
        // The resampler starts again without the history of the frames before (its first few
        // outputs), and from the clip frame it had got to, less than a frame behind: as far as a
        // 440 Hz tone of amplitude 0.5 moves in one clip frame.
        float worst = 0.0f;
        for (size_t i = 64; i < want.size(); ++i) worst = std::max(worst, std::abs(want[i] - got[i]));
        EXPECT_LT(worst, 1e-3f);
        EXPECT_GT(Peak(got), 0.4f);
    }
    // A movie's live sound cannot be skipped over: it is still read (and dropped), so that its ring
    // empties as the movie fills it.
    Mixer mixer;
    OfflineAudioDevice silent;
    ASSERT_TRUE(silent.Start(mixer));
    silent.SetSilent(true);
    auto pcm = std::make_shared<LivePcm>(4096);
    AudioSource movie(mixer);
    movie.SetClip(AudioClip::FromLive(pcm, 10.0, "movie"));
    movie.Play();
    const std::vector<float> second(2 * 2400, 0.25f);
    for (int i = 0; i < 30; ++i) {
        ASSERT_EQ(pcm->Write(second.data(), 800), 800) << "frame " << i;
        silent.Advance(1.0 / 60.0);
    }
    EXPECT_EQ(pcm->dropped(), 0);
    EXPECT_EQ(pcm->available(), 0);
    EXPECT_NEAR(movie.time(), 0.5, 1e-3);
}

// SDL's audio thread renders while the game thread makes, plays and drops sources.
TEST(SdlDevice, RendersOnItsOwnThread) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // a test run must never sound on the speakers
    Mixer mixer;
    SdlAudioDevice device(512);
    if (!device.Start(mixer))
        GTEST_SKIP() << "no SDL audio driver here";
    EXPECT_TRUE(device.isRunning());
    const AudioClip clip = AudioClip::FromSamples(Sine(440.0, 1.0, 44100), 1, 44100, "sine");
    AudioSource s(mixer);
    s.SetClip(clip);
    s.SetLoop(true);
    s.Play();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (s.time() < 0.1f && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(s.time(), 0.1f) << "the device never pulled audio";

    for (int i = 0; i < 300; ++i) {
        AudioSource churn(mixer);
        churn.SetClip(clip);
        churn.SetPitch(1.0f + static_cast<float>(i % 5) / 10.0f);
        churn.Play();
        mixer.SetFloat("musicVol", static_cast<float>(-(i % 40)));
        if (i % 10 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        mixer.Update();
    }
    device.Stop();
    EXPECT_FALSE(device.isRunning());
    // With the device gone the game thread settles what is left.
    EXPECT_EQ(mixer.core()->pendingVoiceFrees(), 0u);
    EXPECT_TRUE(s.isPlaying());
}

}  // namespace
}  // namespace fb

namespace fb {
namespace {

// The app's start: the offline device keeps the mixer's time while the sound card opens on its own
// thread; then the card takes over from it.
TEST(SdlDevice, OpensInTheBackgroundAndTakesOverFromTheOfflineDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Mixer mixer;
    OfflineAudioDevice offline;
    ASSERT_TRUE(offline.Start(mixer));
    SdlAudioDevice device(512);
    device.OpenInBackground();
    EXPECT_FALSE(device.isRunning());
    AudioSource s(mixer);
    s.SetClip(AudioClip::FromSamples(std::vector<float>(48000, 0.25f), 1, kMixerRate, "dc"));
    s.SetLoop(true);
    s.Play();
    SdlAudioDevice::Opening o = SdlAudioDevice::Opening::Busy;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while ((o = device.Poll()) == SdlAudioDevice::Opening::Busy &&
           std::chrono::steady_clock::now() < deadline) {
        offline.Advance(0.005);
        mixer.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (o == SdlAudioDevice::Opening::Failed)
        GTEST_SKIP() << "no SDL audio driver here";
    ASSERT_EQ(o, SdlAudioDevice::Opening::Ready);
    EXPECT_FALSE(device.Attach(mixer)) << "two devices on one mixer";
    offline.Stop();
    ASSERT_TRUE(device.Attach(mixer));
    EXPECT_TRUE(device.isRunning());
    const float before = s.time();
    while (s.time() < before + 0.05f && std::chrono::steady_clock::now() < deadline + std::chrono::seconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(s.time(), before + 0.05f) << "the sound card never pulled audio after taking over";
    device.Stop();
    EXPECT_FALSE(device.isRunning());
}

// A machine without a sound device: the opening fails on its own thread, and nothing is attached.
TEST(SdlDevice, BackgroundOpeningFailsWithoutADevice) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Mixer mixer;
    SdlAudioDevice device;
    device.OpenInBackground();
    SdlAudioDevice::Opening o;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while ((o = device.Poll()) == SdlAudioDevice::Opening::Busy &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(o, SdlAudioDevice::Opening::Failed);
    EXPECT_FALSE(device.Attach(mixer));
    EXPECT_FALSE(device.isRunning());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace fb
