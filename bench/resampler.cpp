// The mixer's resampler against libsoxr (the resampler of sox), on the conversions a voice makes:
// clips at 44100 Hz read at 48000 Hz, and pitched or high-rate clips read at 1.5 and 2 input frames
// per output frame. Quality (counters, in dB, lower is better):
//   thdn_1k / thdn_19k  everything but the tone, relative to the tone, for a sine in the pass band
//   stopband_30k        what is left of a 30 kHz sine (above the output's Nyquist) at step 2
// Speed: items_per_second is output frames (stereo) per second, for 44100 -> 48000.
#include <benchmark/benchmark.h>
#include <soxr.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/audio/MixerFormat.h"
#include "platform/audio/Resampler.h"

namespace {

constexpr double kOut = fb::kMixerRate;
constexpr int kSkip = 4096;      // output frames left out of the measure (filter delay, start)
constexpr int kMeasure = 48000;  // output frames measured

// A stereo sine at _freq Hz sampled at _rate, the same on both channels.
struct Sine {
    double freq, rate;
    double phase = 0;
    void Fill(float* _stereo, int _frames) {
        const double inc = 2 * std::numbers::pi * freq / rate;
        for (int i = 0; i < _frames; ++i) {
            const float v = static_cast<float>(0.5 * std::sin(phase));
            _stereo[2 * i] = _stereo[2 * i + 1] = v;
            phase += inc;
        }
    }
};

struct SineSource final : fb::Resampler::Source {
    Sine sine;
    explicit SineSource(Sine _s) : sine(_s) {}
    void Pull(float* _stereo, int _frames) override { sine.Fill(_stereo, _frames); }
};

// _frames output frames (left channel) from a sine at _freq sampled at _inRate.
std::vector<float> Ours(double _freq, double _inRate, int _frames) {
    fb::Resampler r;
    SineSource src({_freq, _inRate});
    std::vector<float> block(2 * fb::kMaxBlockFrames), out;
    out.reserve(_frames);
    while (static_cast<int>(out.size()) < _frames) {
        r.Render(src, block.data(), fb::kMaxBlockFrames, _inRate / kOut);
        for (int i = 0; i < fb::kMaxBlockFrames; ++i) out.push_back(block[2 * i]);
    }
    out.resize(_frames);
    return out;
}

struct SoxrResampler {
    soxr_t s = nullptr;
    SoxrResampler(double _inRate, unsigned long _recipe) {
        soxr_error_t err = nullptr;
        soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
        soxr_quality_spec_t q = soxr_quality_spec(_recipe, 0);
        s = soxr_create(_inRate, kOut, 2, &err, &io, &q, nullptr);
    }
    ~SoxrResampler() { soxr_delete(s); }
};

std::vector<float> WithSoxr(double _freq, double _inRate, int _frames, unsigned long _recipe) {
    SoxrResampler x(_inRate, _recipe);
    Sine sine{_freq, _inRate};
    const int inBlock = static_cast<int>(fb::kMaxBlockFrames * _inRate / kOut) + 1;
    std::vector<float> in(2 * inBlock), block(2 * 4 * fb::kMaxBlockFrames), out;
    out.reserve(_frames);
    while (static_cast<int>(out.size()) < _frames) {
        sine.Fill(in.data(), inBlock);
        size_t idone = 0, odone = 0;
        soxr_process(x.s, in.data(), inBlock, &idone, block.data(), block.size() / 2, &odone);
        for (size_t i = 0; i < odone; ++i) out.push_back(block[2 * i]);
    }
    out.resize(_frames);
    return out;
}

double Db(double _ratio) {
    return 10 * std::log10(std::max(_ratio, 1e-30));
}

// Fits a*sin + b*cos + c at the tone's output frequency over the measured part; the residual
// against the tone, in dB.
double ThdN(const std::vector<float>& _y, double _freqOut) {
    const double w = 2 * std::numbers::pi * _freqOut / kOut;
    double ss = 0, cc = 0, sc = 0, ys = 0, yc = 0;
    for (int n = kSkip; n < kSkip + kMeasure; ++n) {
        const double s = std::sin(w * n), c = std::cos(w * n);
        ss += s * s;
        cc += c * c;
        sc += s * c;
        ys += _y[n] * s;
        yc += _y[n] * c;
    }
    const double det = ss * cc - sc * sc;
    const double a = (ys * cc - yc * sc) / det, b = (yc * ss - ys * sc) / det;
    double tone = 0, rest = 0;
    for (int n = kSkip; n < kSkip + kMeasure; ++n) {
        const double fit = a * std::sin(w * n) + b * std::cos(w * n);
        tone += fit * fit;
        rest += (_y[n] - fit) * (_y[n] - fit);
    }
    return Db(rest / tone);
}

// What is left of a sine that should be filtered out, against the sine's own power (0.5^2 / 2).
double Leak(const std::vector<float>& _y) {
    double p = 0;
    for (int n = kSkip; n < kSkip + kMeasure; ++n) p += double(_y[n]) * _y[n];
    return Db(p / kMeasure / 0.125);
}

template <typename Make>
void Quality(benchmark::State& _state, Make _make) {
    _state.counters["thdn_1k"] = ThdN(_make(1000.0, 44100.0), 1000.0);
    _state.counters["thdn_19k"] = ThdN(_make(19000.0, 44100.0), 19000.0);
    _state.counters["thdn_1k_step1.5"] = ThdN(_make(1000.0, 72000.0), 1000.0);
    _state.counters["stopband_30k"] = Leak(_make(30000.0, 96000.0));
}

void BM_Ours(benchmark::State& _state) {
    Quality(_state, [](double _f, double _r) { return Ours(_f, _r, kSkip + kMeasure); });
    fb::Resampler r;
    SineSource src({1000.0, 44100.0});
    std::vector<float> block(2 * fb::kMaxBlockFrames);
    for (auto _ : _state) {
        r.Render(src, block.data(), fb::kMaxBlockFrames, 44100.0 / kOut);
        benchmark::DoNotOptimize(block.data());
    }
    _state.SetItemsProcessed(_state.iterations() * fb::kMaxBlockFrames);
}

void Soxr(benchmark::State& _state, unsigned long _recipe) {
    Quality(_state, [_recipe](double _f, double _r) { return WithSoxr(_f, _r, kSkip + kMeasure, _recipe); });
    SoxrResampler x(44100.0, _recipe);
    Sine sine{1000.0, 44100.0};
    const int inBlock = static_cast<int>(fb::kMaxBlockFrames * 44100.0 / kOut) + 1;
    std::vector<float> in(2 * inBlock), out(2 * 2 * fb::kMaxBlockFrames);
    sine.Fill(in.data(), inBlock);  // the speed does not depend on the samples
    size_t produced = 0;
    for (auto _ : _state) {
        size_t idone = 0, odone = 0;
        soxr_process(x.s, in.data(), inBlock, &idone, out.data(), out.size() / 2, &odone);
        produced += odone;
        benchmark::DoNotOptimize(out.data());
    }
    _state.SetItemsProcessed(static_cast<int64_t>(produced));
}

void BM_SoxrHQ(benchmark::State& _state) {
    Soxr(_state, SOXR_HQ);
}
void BM_SoxrVHQ(benchmark::State& _state) {
    Soxr(_state, SOXR_VHQ);
}
void BM_SoxrMQ(benchmark::State& _state) {
    Soxr(_state, SOXR_MQ);
}

}  // namespace

BENCHMARK(BM_Ours);
BENCHMARK(BM_SoxrMQ);
BENCHMARK(BM_SoxrHQ);
BENCHMARK(BM_SoxrVHQ);
