#include "platform/audio/Resampler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/audio/MixerFormat.h"

namespace fb {
namespace {

constexpr int kZeroCrossings = 8;
constexpr int kTableResolution = 512;  // fine kernel points per zero crossing
constexpr int kFineSize = kZeroCrossings * kTableResolution + 2;
// A little below the input's Nyquist frequency: the kernel's transition band sits under it.
constexpr double kCutoff = 0.95;
// Widest half-kernel, at the largest step, in input frames.
constexpr int kMaxHalf = static_cast<int>(kZeroCrossings * Resampler::kMaxStep / kCutoff) + 2;
constexpr int kMaxTaps = (2 * kMaxHalf + 3) / 4 * 4;
constexpr int kRow = kMaxTaps;  // floats per phase row
constexpr int kPhases = 128;
constexpr int kPullFrames = 256;
constexpr int kHistory = kMaxHalf + 1;
constexpr int kCapacity = kHistory + static_cast<int>(kMaxBlockFrames * Resampler::kMaxStep) + kMaxTaps + 8;

// The windowed sinc, from finely spaced samples linearly interpolated; only used to build tables.
float KernelAt(double _x) {
    static const std::array<float, kFineSize> fine = [] {
        std::array<float, kFineSize> t{};
        const double pi = std::numbers::pi;
        for (int i = 0; i < kFineSize; ++i) {
            const double x = static_cast<double>(i) / kTableResolution;
            if (x >= kZeroCrossings)
                continue;
            const double sinc = i == 0 ? 1.0 : std::sin(pi * x) / (pi * x);
            const double w = x / kZeroCrossings;  // 0 at the centre, 1 at the edge
            const double blackman = 0.42 + 0.5 * std::cos(pi * w) + 0.08 * std::cos(2.0 * pi * w);
            t[static_cast<size_t>(i)] = static_cast<float>(sinc * blackman);
        }
        return t;
    }();
    const double t = std::abs(_x) * kTableResolution;
    const int i = static_cast<int>(t);
    if (i >= kFineSize - 1)
        return 0.0f;
    const auto f = static_cast<float>(t - i);
    return fine[static_cast<size_t>(i)] +
           (fine[static_cast<size_t>(i) + 1] - fine[static_cast<size_t>(i)]) * f;
}

// Fills _t for the cutoff _fc, in its preallocated weights (no allocation: may run on the audio thread).
void Build(Resampler::Table& _t, double _fc) {
    _t.cutoff = _fc;
    _t.half = std::min(kMaxHalf, static_cast<int>(std::ceil(kZeroCrossings / _fc)));
    _t.taps = (2 * _t.half + 3) / 4 * 4;
    double row[kMaxTaps];
    for (int p = 0; p <= kPhases; ++p) {
        const double frac = static_cast<double>(p) / kPhases;
        double sum = 0.0;
        for (int k = 0; k < _t.taps; ++k) {
            row[k] = k < 2 * _t.half ? KernelAt((static_cast<double>(k - _t.half + 1) - frac) * _fc) : 0.0;
            sum += row[k];
        }
        float* out = _t.weights.data() + static_cast<size_t>(p) * kRow;
        for (int k = 0; k < _t.taps; ++k) out[k] = static_cast<float>(row[k] / sum);
    }
}

Resampler::Table MakeTable(double _fc) {
    Resampler::Table t;
    t.weights.assign(static_cast<size_t>(kPhases + 1) * kRow, 0.0f);
    Build(t, _fc);
    return t;
}

const Resampler::Table& SharedTable() {
    static const Resampler::Table table = MakeTable(kCutoff);
    return table;
}

}  // namespace

Resampler::Resampler()
    : own(MakeTable(kCutoff)),
      left(kCapacity, 0.0f),
      right(kCapacity, 0.0f),
      pulled(static_cast<size_t>(kPullFrames) * 2, 0.0f) {
    SharedTable();  // built here, on the game thread, rather than on the first render
    Reset();
}

void Resampler::Reset() {
    std::fill(left.begin(), left.begin() + kHistory, 0.0f);
    std::fill(right.begin(), right.begin() + kHistory, 0.0f);
    at = kHistory;
    count = kHistory;
    consumed = 0;
    frac = 0.0;
}

void Resampler::Ensure(Source& _source, int _needFrames, bool _mono) {
    // Frames from `at - kHistory` on stay; older ones are dropped to make room.
    if (at + _needFrames > kCapacity) {
        const int keepFrom = at - kHistory;
        const auto bytes = static_cast<size_t>(count - keepFrom) * sizeof(float);
        std::memmove(left.data(), left.data() + keepFrom, bytes);
        std::memmove(right.data(), right.data() + keepFrom, bytes);
        count -= keepFrom;
        at -= keepFrom;
    }
    const int want = std::min(at + _needFrames, kCapacity) - count;
    if (want > 0) {
        // Pulled interleaved into the output side of the history, then split.
        float* l = left.data() + count;
        float* r = right.data() + count;
        for (int done = 0; done < want;) {
            const int n = std::min(want - done, kPullFrames);
            _source.Pull(pulled.data(), n);
            if (_mono) {
                for (int i = 0; i < n; ++i) l[done + i] = pulled[2 * static_cast<size_t>(i)];
            } else {
                for (int i = 0; i < n; ++i) {
                    l[done + i] = pulled[2 * static_cast<size_t>(i)];
                    r[done + i] = pulled[2 * static_cast<size_t>(i) + 1];
                }
            }
            done += n;
        }
        count += want;
    }
}

void Resampler::Render(Source& _source, float* _out, int _frames, double _step, bool _mono) {
    if (_frames <= 0)
        return;
    _step = std::clamp(_step, 0.0, kMaxStep);
    if (_step == 1.0 && frac == 0.0) {
        // Straight copy: frames already read ahead first, then the rest pulled right into the
        // output, keeping only the last few as history for a later change of step.
        const int buffered = std::min(count - at, _frames);
        for (int i = 0; i < buffered; ++i) {
            _out[2 * i] = left[static_cast<size_t>(at + i)];
            _out[2 * i + 1] = (_mono ? left : right)[static_cast<size_t>(at + i)];
        }
        const int rest = _frames - buffered;
        if (rest >= kHistory) {
            _source.Pull(_out + 2 * buffered, rest);
            const float* tail = _out + 2 * (_frames - kHistory);
            for (int i = 0; i < kHistory; ++i) {
                left[static_cast<size_t>(i)] = tail[2 * i];
                right[static_cast<size_t>(i)] = tail[2 * i + 1];
            }
            at = count = kHistory;
        } else {
            Ensure(_source, _frames, false);
            for (int i = buffered; i < _frames; ++i) {
                _out[2 * i] = left[static_cast<size_t>(at + i)];
                _out[2 * i + 1] = right[static_cast<size_t>(at + i)];
            }
            at += _frames;
        }
        consumed += _frames;
        return;
    }
    const Table* table = &SharedTable();
    if (_step > 1.0) {
        // Rebuilt only when the cutoff has moved by more than half a percent.
        const double fc = kCutoff / _step;
        if (std::abs(own.cutoff - fc) > 0.005 * fc)
            Build(own, fc);
        table = &own;
    }
    const int half = table->half;
    const int n = table->taps;  // a multiple of 4
    // A one-channel source fills the left history only; the straight copy above reads it for both.
    Ensure(_source, static_cast<int>(std::ceil(frac + _step * _frames)) + table->taps + 2, _mono);
    for (int j = 0; j < _frames; ++j) {
        const double pf = frac * kPhases;
        const int p = std::min(static_cast<int>(pf), kPhases - 1);
        const auto f = static_cast<float>(pf - p);
        const float* w0 = table->weights.data() + static_cast<size_t>(p) * kRow;
        const float* w1 = w0 + kRow;
        // Weights between the two nearest phases; four running sums a channel, so that the
        // loop maps onto vector registers.
        const float* l = left.data() + (at - half + 1);
        const float* r = right.data() + (at - half + 1);
        float al[4] = {}, ar[4] = {};
        if (_mono) {
            for (int k = 0; k < n; k += 4)
                for (int q = 0; q < 4; ++q) al[q] += (w0[k + q] + (w1[k + q] - w0[k + q]) * f) * l[k + q];
            _out[2 * j] = _out[2 * j + 1] = (al[0] + al[1]) + (al[2] + al[3]);
        } else {
            for (int k = 0; k < n; k += 4)
                for (int q = 0; q < 4; ++q) {
                    const float wq = w0[k + q] + (w1[k + q] - w0[k + q]) * f;
                    al[q] += wq * l[k + q];
                    ar[q] += wq * r[k + q];
                }
            _out[2 * j] = (al[0] + al[1]) + (al[2] + al[3]);
            _out[2 * j + 1] = (ar[0] + ar[1]) + (ar[2] + ar[3]);
        }
        frac += _step;
        // frac stays non-negative: truncation is the floor, without a call into libm per sample.
        const int whole = static_cast<int>(frac);
        frac -= whole;
        at += whole;
        consumed += whole;
    }
}

}  // namespace fb
