#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <thread>

#include "AllocationCount.h"
#include "AudioTestKit.h"
#include "platform/audio/MixerCore.h"
#include "platform/audio/Resampler.h"

namespace fb {
namespace {

using namespace audiotest;

// The counter itself: it sees an allocation on its thread, and none made on another.
TEST(AudioThread, AllocationCountSeesItsOwnThread) {
    if (!AllocationCount::available())
        GTEST_SKIP() << "the sanitizers own malloc in this build";
    AllocationCount::Start();
    auto mine = std::make_unique<std::vector<float>>(100);
    EXPECT_EQ(AllocationCount::Stop(), 2);  // the vector and its buffer
    std::atomic<int> phase{0};
    std::thread other([&] {
        while (phase.load() == 0) std::this_thread::yield();
        for (int i = 0; i < 100; ++i) auto theirs = std::make_unique<int>(i);
        phase = 2;
    });
    AllocationCount::Start();
    phase = 1;
    while (phase.load() != 2) std::this_thread::yield();
    EXPECT_EQ(AllocationCount::Stop(), 0);
    other.join();
}

// The rendering thread renders while the game thread seeks, stops, restarts, bends pitch, toggles
// loops, lets clips end and swaps clips: everything that resets a resampler happens on the
// rendering thread, which makes no resampler state and allocates nothing, also when a voice
// switches from the fixed-ratio engine to the variable-rate one, or plays a rate not met before.
TEST(AudioThread, ResetsNeitherMakeResamplerStatesNorAllocate) {
    Mixer mixer;
    OfflineAudioDevice device;
    ASSERT_TRUE(device.Start(mixer));
    const AudioClip clips[] = {
        AudioClip::FromSamples(Sine(440.0, 1.0, 44100), 1, 44100, "a"),
        AudioClip::FromSamples(Sine(660.0, 0.05, 22050, 2), 2, 22050, "short"),
        AudioClip::FromSamples(Sine(880.0, 1.0, kMixerRate), 1, kMixerRate, "copied"),
        AudioClip::FromSamples(Sine(330.0, 0.5, 96000), 1, 96000, "high"),
        // Rates met first while the audio thread runs: one the fixed engine takes (a state of a
        // new ratio, made on the game thread), one it does not (the variable-rate engine takes it).
        AudioClip::FromSamples(Sine(550.0, 0.5, 37800), 1, 37800, "new ratio"),
        AudioClip::FromSamples(Sine(770.0, 0.5, 44101), 1, 44101, "odd ratio"),
    };
    constexpr size_t kClips = std::size(clips);
    std::vector<std::unique_ptr<AudioSource>> sources;
    for (int i = 0; i < 6; ++i) {
        sources.push_back(std::make_unique<AudioSource>(mixer));
        sources.back()->SetClip(clips[i % 4]);
        sources.back()->SetLoop(i % 2 == 0);
        sources.back()->Play();
    }
    std::atomic<bool> stop{false};
    int64_t made = -1, allocations = -1, frames = 0;
    std::thread audio([&] {
        std::vector<float> out(2 * static_cast<size_t>(kMaxBlockFrames));
        const int sizes[] = {17, 256, 480, 1024, 1, 333};
        const int64_t before = Resampler::StatesMadeOnThisThread();
        AllocationCount::Start();
        for (int i = 0; !stop.load(std::memory_order_relaxed); ++i) {
            device.Render(out.data(), sizes[i % 6]);
            frames += sizes[i % 6];
        }
        allocations = AllocationCount::Stop();
        made = Resampler::StatesMadeOnThisThread() - before;
    });
    for (int i = 0; i < 400; ++i) {
        AudioSource& s = *sources[static_cast<size_t>(i) % sources.size()];
        switch (i % 8) {
            case 0:
                s.SetTime(0.01f * static_cast<float>(i % 40));
                break;
            case 1:
                s.Stop();
                break;
            case 2:
                s.Play();
                break;
            case 3:
                s.SetPitch(0.5f + 0.1f * static_cast<float>(i % 25));
                break;
            case 4:
                s.SetLoop(!s.loop());
                break;
            case 5:
                s.Play();
                break;  // restarts a playing source
            case 6:
                s.SetPitch(i % 3 == 0 ? 0.0f : 1.0f);
                break;
            case 7:
                s.SetClip(clips[static_cast<size_t>(i / 8) % kClips]);
                s.Play();
                break;
        }
        mixer.Update();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    stop = true;
    audio.join();
    EXPECT_GT(frames, kMixerRate / 2);
    EXPECT_EQ(made, 0);
    if (AllocationCount::available()) {
        EXPECT_EQ(allocations, 0);
    }
}

// One resampler's states driven hard: steps from 0.02 to 4 (glides between them, switches from the
// copy and from the fixed engine, restarts), renders of 1 to 1024 frames. Once made, they never
// grow again.
TEST(AudioThread, AResamplerStateNeverGrowsOnceMade) {
    if (!AllocationCount::available())
        GTEST_SKIP() << "the sanitizers own malloc in this build";
    struct Noise final : Resampler::Source {
        std::mt19937 bits{9};
        void Pull(float* _stereo, int _frames) override {
            for (int i = 0; i < 2 * _frames; ++i)
                _stereo[i] = static_cast<float>(bits() % 2001) / 1000.0f - 1.0f;
        }
    };
    Resampler r(Resampler::MakeState(), Resampler::MakeFixedState(44100, kMixerRate));
    ASSERT_TRUE(r.hasFixed());
    constexpr double kFixed = 44100.0 / kMixerRate;
    Noise source;
    std::vector<float> out(2 * static_cast<size_t>(kMaxBlockFrames));
    std::mt19937 pick(4);
    std::uniform_real_distribution<double> steps(0.02, 4.0);
    std::uniform_int_distribution<int> sizes(1, kMaxBlockFrames);
    double step = 1.0;
    int64_t frames = 0;
    AllocationCount::Start();
    for (int i = 0; i < 3000; ++i) {
        if (i % 40 == 0)
            r.Reset();
        if (i % 5 == 0)
            step = i % 15 == 0 ? 1.0 : (i % 10 == 0 ? kFixed : steps(pick));
        const int n = i % 9 == 0 ? 1 : sizes(pick);
        r.Render(source, out.data(), n, step);
        frames += n;
    }
    EXPECT_EQ(AllocationCount::Stop(), 0);
    EXPECT_GT(frames, 1000000);
}

}  // namespace
}  // namespace fb
