#pragma once
// Shared helpers of the audio tests: sounds written with libsndfile into a temporary folder,
// a mixer rendering through the offline device, and measurements of what comes out.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/MixerFormat.h"
#include "platform/audio/OfflineAudioDevice.h"

namespace fb::audiotest {

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A folder of its own for each test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("fatebook_audio_") + std::to_string(::getpid()) + "_" +
                           (info ? std::string(info->test_suite_name()) + "_" + info->name() : "x");
        for (char& c : name)
            if (c == '/')
                c = '_';
        path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string File(const std::string& _name) const { return (path / _name).string(); }

    std::filesystem::path path;
};

// Interleaved samples of a sine on channel 0; other channels get _otherGain times it.
inline std::vector<float> Sine(double _freq, double _seconds, int _rate, int _channels = 1, float _amp = 0.5f,
                               float _otherGain = 1.0f) {
    const auto frames = static_cast<size_t>(std::llround(_seconds * _rate));
    std::vector<float> s(frames * static_cast<size_t>(_channels));
    for (size_t i = 0; i < frames; ++i) {
        const auto v = static_cast<float>(_amp * std::sin(kTwoPi * _freq * static_cast<double>(i) / _rate));
        for (int c = 0; c < _channels; ++c) s[i * _channels + c] = c == 0 ? v : v * _otherGain;
    }
    return s;
}

// _format: SF_FORMAT_WAV | SF_FORMAT_PCM_16, SF_FORMAT_OGG | SF_FORMAT_VORBIS, ...
inline bool WriteSound(const std::string& _path, const std::vector<float>& _samples, int _channels, int _rate,
                       int _format = SF_FORMAT_WAV | SF_FORMAT_FLOAT) {
    SF_INFO info{};
    info.samplerate = _rate;
    info.channels = _channels;
    info.format = _format;
    SNDFILE* f = sf_open(_path.c_str(), SFM_WRITE, &info);
    if (!f)
        return false;
    const auto frames = static_cast<sf_count_t>(_samples.size() / static_cast<size_t>(_channels));
    const bool ok = sf_writef_float(f, _samples.data(), frames) == frames;
    sf_close(f);
    return ok;
}

inline std::vector<uint8_t> ReadAll(const std::string& _path) {
    std::ifstream in(_path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<float> Channel(const std::vector<float>& _stereo, int _channel) {
    std::vector<float> out(_stereo.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) out[i] = _stereo[2 * i + static_cast<size_t>(_channel)];
    return out;
}

inline float Peak(const std::vector<float>& _s, size_t _from = 0, size_t _to = SIZE_MAX) {
    float p = 0.0f;
    for (size_t i = _from; i < std::min(_to, _s.size()); ++i) p = std::max(p, std::abs(_s[i]));
    return p;
}

// The largest difference between two signals of the same length (infinity when the lengths differ).
inline float MaxDifference(const std::vector<float>& _a, const std::vector<float>& _b) {
    if (_a.size() != _b.size())
        return std::numeric_limits<float>::infinity();
    float d = 0.0f;
    for (size_t i = 0; i < _a.size(); ++i) d = std::max(d, std::abs(_a[i] - _b[i]));
    return d;
}

inline double Rms(const std::vector<float>& _s) {
    double sum = 0.0;
    for (float v : _s) sum += static_cast<double>(v) * v;
    return _s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(_s.size()));
}

// Frequency by counting rising zero crossings between _from and _to (frames of a mono signal),
// interpolating each crossing between its two samples.
inline double ZeroCrossingFrequency(const std::vector<float>& _s, size_t _from, size_t _to, int _rate) {
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (size_t i = std::max<size_t>(_from, 1); i < std::min(_to, _s.size()); ++i) {
        if (_s[i - 1] < 0.0f && _s[i] >= 0.0f) {
            const double t = static_cast<double>(i - 1) + _s[i - 1] / (_s[i - 1] - _s[i]);
            if (first < 0.0)
                first = t;
            else
                ++crossings;
            last = t;
        }
    }
    if (crossings == 0)
        return 0.0;
    return crossings * _rate / (last - first);
}

// First and last frame whose magnitude exceeds _threshold; {-1, -1} when none does.
inline std::pair<long, long> AudibleRange(const std::vector<float>& _s, float _threshold) {
    long first = -1, last = -1;
    for (size_t i = 0; i < _s.size(); ++i) {
        if (std::abs(_s[i]) > _threshold) {
            if (first < 0)
                first = static_cast<long>(i);
            last = static_cast<long>(i);
        }
    }
    return {first, last};
}

inline long Frames(double _seconds) {
    return std::lround(_seconds * kMixerRate);
}

// A mixer with the offline device started on it.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(device.Start(mixer)); }
    std::vector<float> Render(double _seconds) { return device.Render(Frames(_seconds)); }
    std::vector<float> RenderLeft(double _seconds) { return Channel(Render(_seconds), 0); }

    Mixer mixer;
    OfflineAudioDevice device;
};

}  // namespace fb::audiotest
