// The mixer's resampler as a voice drives it (fb::Resampler: soxr's variable-rate engine, and its
// fixed-ratio engine for a voice whose step has not changed) against plain libsoxr, both engines
// called directly. Conversions a voice makes: clips at
// 44100 Hz read at 48000 Hz, and pitched or high-rate clips read at 1.5 and 2 input frames per
// output frame. Quality (counters, in dB, lower is better):
//   thdn_1k / thdn_19k  everything but the tone, relative to the tone, for a sine in the pass band
//   stopband_30k        what is left of a 30 kHz sine (above the output's Nyquist) at step 2
// Speed: items_per_second is output frames (stereo) per second, in blocks of 1024, from a clip at
// the rate given as the benchmark's argument: 44100 (step 0.919), 64800 (a 48000 Hz clip at pitch
// 1.35) and 110250 (a 44100 Hz clip at pitch 2.5).
#include <benchmark/benchmark.h>
#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/MixerFormat.h"
#include "platform/audio/Resampler.h"

namespace {

constexpr double kOut = fb::kMixerRate;
constexpr int kBlock = fb::kMaxBlockFrames;
constexpr int kSkip = 4096;      // output frames left out of the measure (filter delay, start)
constexpr int kMeasure = 48000;  // output frames measured

// A stereo sine at _freq Hz sampled at _rate, the same on both channels. For the speed runs
// (_cheap) it repeats a precomputed second instead, so that std::sin is not what is timed.
struct Sine {
    double freq, rate;
    bool cheap = false;
    double phase = 0;
    std::vector<float> table = {};
    size_t at = 0;
    void Fill(float* _stereo, int _frames) {
        if (cheap) {
            if (table.empty()) {
                table.resize(2 * static_cast<size_t>(rate));
                Sine exact{freq, rate};
                exact.Fill(table.data(), static_cast<int>(rate));
            }
            for (int i = 0; i < 2 * _frames; ++i, at = (at + 1) % table.size()) _stereo[i] = table[at];
            return;
        }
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

// Renders blocks of output into _block, one call each.
class Voice {
public:
    // _fixed: with a fixed-ratio state for the clip's rate too, as a voice at pitch 1 has.
    Voice(double _freq, double _inRate, bool _cheap = false, bool _fixed = false)
        : step(_inRate / kOut),
          source({_freq, _inRate, _cheap}),
          r(fb::Resampler::MakeState(),
            _fixed ? fb::Resampler::MakeFixedState(static_cast<int>(_inRate), fb::kMixerRate) : nullptr) {}
    void Block(float* _out) { r.Render(source, _out, kBlock, step); }
    void Restart() { r.Reset(); }

private:
    double step;
    SineSource source;
    fb::Resampler r;
};

// soxr called directly: fixed ratio, or variable rate set once to the step.
class Plain {
public:
    Plain(double _freq, double _inRate, bool _variable, bool _cheap = false)
        : sine{_freq, _inRate, _cheap}, step(_inRate / kOut) {
        soxr_error_t err = nullptr;
        const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
        const soxr_quality_spec_t q = soxr_quality_spec(SOXR_HQ, _variable ? SOXR_VR : 0);
        s = _variable ? soxr_create(fb::Resampler::kMaxStep, 1.0, 2, &err, &io, &q, nullptr)
                      : soxr_create(_inRate, kOut, 2, &err, &io, &q, nullptr);
        if (_variable)
            soxr_set_io_ratio(s, step, 0);
        in.resize(2 * static_cast<size_t>(kBlock * 4 + 16));
    }
    ~Plain() { soxr_delete(s); }
    Plain(const Plain&) = delete;
    Plain& operator=(const Plain&) = delete;
    // As the mixer would: only the input needed for the block.
    void Block(float* _out) {
        size_t done = 0;
        while (done < static_cast<size_t>(kBlock)) {
            size_t made = 0;
            soxr_process(s, in.data(), 0, nullptr, _out + 2 * done, kBlock - done, &made);
            done += made;
            if (done < static_cast<size_t>(kBlock)) {
                const int n = static_cast<int>(std::ceil((kBlock - done) * step)) + 16;
                sine.Fill(in.data(), n);
                made = 0;
                soxr_process(s, in.data(), static_cast<size_t>(n), nullptr, _out + 2 * done, kBlock - done,
                             &made);
                done += made;
            }
        }
    }

private:
    soxr_t s = nullptr;
    Sine sine;
    double step;
    std::vector<float> in;
};

// _frames output frames (left channel).
template <typename R>
std::vector<float> Run(R& _r, int _frames) {
    std::vector<float> block(2 * kBlock), out;
    out.reserve(static_cast<size_t>(_frames) + kBlock);
    while (static_cast<int>(out.size()) < _frames) {
        _r.Block(block.data());
        for (int i = 0; i < kBlock; ++i) out.push_back(block[2 * static_cast<size_t>(i)]);
    }
    out.resize(static_cast<size_t>(_frames));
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
        ys += _y[static_cast<size_t>(n)] * s;
        yc += _y[static_cast<size_t>(n)] * c;
    }
    const double det = ss * cc - sc * sc;
    const double a = (ys * cc - yc * sc) / det, b = (yc * ss - ys * sc) / det;
    double tone = 0, rest = 0;
    for (int n = kSkip; n < kSkip + kMeasure; ++n) {
        const double fit = a * std::sin(w * n) + b * std::cos(w * n);
        const double y = _y[static_cast<size_t>(n)];
        tone += fit * fit;
        rest += (y - fit) * (y - fit);
    }
    return Db(rest / tone);
}

// What is left of a sine that should be filtered out, against the sine's own power (0.5^2 / 2).
double Leak(const std::vector<float>& _y) {
    double p = 0;
    for (int n = kSkip; n < kSkip + kMeasure; ++n)
        p += double(_y[static_cast<size_t>(n)]) * _y[static_cast<size_t>(n)];
    return Db(p / kMeasure / 0.125);
}

template <typename Make>
void Quality(benchmark::State& _state, Make _make) {
    const auto measure = [&](double _freq, double _inRate) {
        auto r = _make(_freq, _inRate);
        return Run(*r, kSkip + kMeasure);
    };
    _state.counters["thdn_1k"] = ThdN(measure(1000.0, 44100.0), 1000.0);
    _state.counters["thdn_19k"] = ThdN(measure(19000.0, 44100.0), 19000.0);
    _state.counters["thdn_1k_step1.5"] = ThdN(measure(1000.0, 72000.0), 1000.0);
    _state.counters["stopband_30k"] = Leak(measure(30000.0, 96000.0));
}

double RateOf(const benchmark::State& _state) {
    return static_cast<double>(_state.range(0));
}

template <typename R>
void Speed(benchmark::State& _state, R& _r) {
    std::vector<float> block(2 * kBlock);
    for (int i = 0; i < 20; ++i) _r.Block(block.data());  // past the start
    for (auto _ : _state) {
        _r.Block(block.data());
        benchmark::DoNotOptimize(block.data());
    }
    _state.SetItemsProcessed(_state.iterations() * kBlock);
}

void BM_Voice(benchmark::State& _state) {
    Quality(_state, [](double _f, double _r) { return std::make_unique<Voice>(_f, _r); });
    Voice v(1000.0, RateOf(_state), true);
    Speed(_state, v);
}

void BM_VoiceFixed(benchmark::State& _state) {
    Quality(_state, [](double _f, double _r) { return std::make_unique<Voice>(_f, _r, false, true); });
    Voice v(1000.0, RateOf(_state), true, true);
    Speed(_state, v);
}

void BM_SoxrVariable(benchmark::State& _state) {
    Quality(_state, [](double _f, double _r) { return std::make_unique<Plain>(_f, _r, true); });
    Plain p(1000.0, RateOf(_state), true, true);
    Speed(_state, p);
}

void BM_SoxrFixedHQ(benchmark::State& _state) {
    Quality(_state, [](double _f, double _r) { return std::make_unique<Plain>(_f, _r, false); });
    Plain p(1000.0, RateOf(_state), false, true);
    Speed(_state, p);
}

// What a reset (a seek, a restart) costs the audio thread: the block after it, which first runs
// silence through the state until the old sound has left it, against a block without one.
void BM_VoiceRestart(benchmark::State& _state) {
    Voice v(1000.0, static_cast<double>(_state.range(0)), true, _state.range(1) != 0);
    std::vector<float> block(2 * kBlock);
    for (int i = 0; i < 20; ++i) v.Block(block.data());
    for (auto _ : _state) {
        v.Restart();
        v.Block(block.data());
        benchmark::DoNotOptimize(block.data());
    }
    _state.SetItemsProcessed(_state.iterations());
    _state.SetLabel("items_per_second: resets with their block");
}

// Making a state and growing it to its working size, as the game thread does for a voice that
// resamples when no spare state is left.
void BM_MakeState(benchmark::State& _state) {
    for (auto _ : _state) {
        if (_state.range(0) == 0) {
            auto s = fb::Resampler::MakeState();
            benchmark::DoNotOptimize(s.get());
        } else {
            auto s = fb::Resampler::MakeFixedState(static_cast<int>(_state.range(0)), fb::kMixerRate);
            benchmark::DoNotOptimize(s.get());
        }
    }
    _state.SetLabel("items_per_second: states made");
    _state.SetItemsProcessed(_state.iterations());
}

}  // namespace

BENCHMARK(BM_Voice)->Arg(44100)->Arg(64800)->Arg(110250);
// Up to step 2, where the fixed engine is taken.
BENCHMARK(BM_VoiceFixed)->Arg(44100)->Arg(64800);
BENCHMARK(BM_SoxrVariable)->Arg(44100)->Arg(64800)->Arg(110250);
BENCHMARK(BM_SoxrFixedHQ)->Arg(44100)->Arg(64800)->Arg(110250);
// Second argument 1: the voice has a fixed-ratio state for its rate, and restarts in it.
BENCHMARK(BM_VoiceRestart)
    ->Args({44100, 0})
    ->Args({64800, 0})
    ->Args({110250, 0})
    ->Args({44100, 1})
    ->Args({64800, 1})
    ->Unit(benchmark::kMicrosecond);
// Argument: 0 for a variable-rate state, else the clip rate of a fixed-ratio one.
BENCHMARK(BM_MakeState)->Arg(0)->Arg(44100)->Arg(96000)->Unit(benchmark::kMillisecond);
