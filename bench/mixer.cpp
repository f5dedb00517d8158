// 32 playing sources mixed through the offline device, one 10 ms block (480 frames) per
// iteration, in the cases the game meets: clips at the mixer rate (copied), clips that need
// resampling, sources at varied pitch with the VoiceBook pitch shift on, and clips decoded while
// they play (Ogg Vorbis from memory, as narration and music come out of the story packs).
// "x_realtime" is how many seconds of audio one core mixes per second.
#include <benchmark/benchmark.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/MixerFormat.h"
#include "platform/audio/OfflineAudioDevice.h"

namespace fb {
namespace {

constexpr int kSources = 32;
constexpr int kBlockFrames = kMixerRate / 100;

std::vector<float> Tone(double _freq, double _seconds, int _rate) {
    std::vector<float> s(static_cast<size_t>(_seconds * _rate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(0.02 *
                                  std::sin(2.0 * std::numbers::pi * _freq * static_cast<double>(i) / _rate));
    return s;
}

std::vector<uint8_t> OggBytes(double _seconds) {
    const auto path =
        std::filesystem::temp_directory_path() / ("fatebook_bench_" + std::to_string(::getpid()) + ".ogg");
    const auto samples = Tone(220.0, _seconds, 44100);
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (f) {
        sf_writef_float(f, samples.data(), static_cast<sf_count_t>(samples.size()));
        sf_close(f);
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(path);
    return bytes;
}

enum Case { kCopied = 0, kResampled = 1, kPitchedWithBend = 2, kStreamedOgg = 3 };

void BM_Mix32Sources(benchmark::State& _state) {
    const auto which = static_cast<Case>(_state.range(0));
    Mixer mixer;
    OfflineAudioDevice device;
    device.Start(mixer);
    AudioClip clip;
    switch (which) {
        case kCopied:
            clip = AudioClip::FromSamples(Tone(440.0, 20.0, kMixerRate), 1, kMixerRate, "tone48k");
            break;
        case kResampled:
            clip = AudioClip::FromSamples(Tone(440.0, 20.0, 44100), 1, 44100, "tone44k");
            break;
        case kPitchedWithBend:
            clip = AudioClip::FromSamples(Tone(440.0, 20.0, kMixerRate), 1, kMixerRate, "tone");
            break;
        case kStreamedOgg:
            clip = AudioClip::FromBytes(OggBytes(20.0), "tone.ogg", AudioClipLoadType::Streaming);
            break;
    }
    if (!clip) {
        _state.SkipWithError("no clip");
        return;
    }
    const char* groups[] = {"Music", "VoiceBook", "VoiceChoices", "Sfx"};
    std::vector<std::unique_ptr<AudioSource>> sources;
    for (int i = 0; i < kSources; ++i) {
        auto s = std::make_unique<AudioSource>(mixer);
        s->SetClip(clip);
        s->SetOutputAudioMixerGroup(mixer.FindGroup(groups[i % 4]));
        s->SetLoop(true);
        s->SetVolume(0.5f);
        if (which == kPitchedWithBend)
            s->SetPitch(0.8f + 0.55f * static_cast<float>(i) / (kSources - 1));
        s->SetTime(static_cast<float>(i) * 0.37f);
        s->Play();
        sources.push_back(std::move(s));
    }
    if (which == kPitchedWithBend)
        mixer.SetFloat("pitchBend", 1.0f / 1.35f);
    std::vector<float> out(static_cast<size_t>(kBlockFrames) * kMixerChannels);
    device.Advance(1.0);  // past start-up: pitch shift primed, streams open
    for (auto _ : _state) {
        device.Render(out.data(), kBlockFrames);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    _state.counters["x_realtime"] = benchmark::Counter(static_cast<double>(kBlockFrames) / kMixerRate,
                                                       benchmark::Counter::kIsIterationInvariantRate);
    static const char* names[] = {"copied 48 kHz", "resampled 44.1 kHz", "pitch 0.8-1.35 + pitchBend",
                                  "streamed Ogg"};
    _state.SetLabel(names[which]);
}
BENCHMARK(BM_Mix32Sources)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fb
