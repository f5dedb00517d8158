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
constexpr int kTableResolution = 512;  // table points per zero crossing
constexpr int kTableSize = kZeroCrossings * kTableResolution + 2;
// A little below the input's Nyquist frequency: the kernel's transition band sits under it.
constexpr double kCutoff = 0.95;
// Widest half-kernel, at the largest step, in input frames.
constexpr int kMaxHalf = static_cast<int>(kZeroCrossings * Resampler::kMaxStep / kCutoff) + 2;
constexpr int kHistory = kMaxHalf + 1;
constexpr int kCapacity = kHistory + static_cast<int>(kMaxBlockFrames * Resampler::kMaxStep) + kMaxHalf + 8;

const std::array<float, kTableSize>& Kernel() {
    static const std::array<float, kTableSize> table = [] {
        std::array<float, kTableSize> t{};
        const double pi = std::numbers::pi;
        for (int i = 0; i < kTableSize; ++i) {
            const double x = static_cast<double>(i) / kTableResolution;
            if (x >= kZeroCrossings) {
                t[static_cast<size_t>(i)] = 0.0f;
                continue;
            }
            const double sinc = i == 0 ? 1.0 : std::sin(pi * x) / (pi * x);
            const double w = x / kZeroCrossings;  // 0 at the centre, 1 at the edge
            const double blackman = 0.42 + 0.5 * std::cos(pi * w) + 0.08 * std::cos(2.0 * pi * w);
            t[static_cast<size_t>(i)] = static_cast<float>(sinc * blackman);
        }
        return t;
    }();
    return table;
}

inline float KernelAt(const std::array<float, kTableSize>& _k, double _x) {
    const double t = _x * kTableResolution;
    const int i = static_cast<int>(t);
    if (i >= kTableSize - 1) return 0.0f;
    const float f = static_cast<float>(t - i);
    return _k[static_cast<size_t>(i)] + (_k[static_cast<size_t>(i) + 1] - _k[static_cast<size_t>(i)]) * f;
}

}  // namespace

Resampler::Resampler() : buf(static_cast<size_t>(kCapacity) * 2, 0.0f) {
    Kernel();  // built here, on the game thread, rather than on the first render
    Reset();
}

void Resampler::Reset() {
    std::fill(buf.begin(), buf.begin() + kHistory * 2, 0.0f);
    at = kHistory;
    count = kHistory;
    consumed = 0;
    frac = 0.0;
}

void Resampler::Ensure(Source& _source, int _needFrames) {
    // Frames from `at - kHistory` on stay; older ones are dropped to make room.
    if (at + _needFrames > kCapacity) {
        const int keepFrom = at - kHistory;
        std::memmove(buf.data(), buf.data() + keepFrom * 2, static_cast<size_t>(count - keepFrom) * 2 * sizeof(float));
        count -= keepFrom;
        at -= keepFrom;
    }
    const int want = std::min(at + _needFrames, kCapacity) - count;
    if (want > 0) {
        _source.Pull(buf.data() + count * 2, want);
        count += want;
    }
}

void Resampler::Render(Source& _source, float* _out, int _frames, double _step) {
    if (_frames <= 0) return;
    _step = std::clamp(_step, 0.0, kMaxStep);
    if (_step == 1.0 && frac == 0.0) {
        Ensure(_source, _frames);
        std::memcpy(_out, buf.data() + at * 2, static_cast<size_t>(_frames) * 2 * sizeof(float));
        at += _frames;
        consumed += _frames;
        return;
    }
    const double fc = kCutoff * std::min(1.0, 1.0 / std::max(_step, 1e-9));
    const int half = std::min(kMaxHalf, static_cast<int>(std::ceil(kZeroCrossings / fc)));
    const int span = static_cast<int>(std::ceil(frac + _step * _frames)) + half + 2;
    Ensure(_source, span);
    const auto& k = Kernel();
    for (int j = 0; j < _frames; ++j) {
        float l = 0.0f, r = 0.0f, wsum = 0.0f;
        for (int t = -half + 1; t <= half; ++t) {
            const double d = std::abs(static_cast<double>(t) - frac) * fc;
            const float w = KernelAt(k, d);
            const float* s = buf.data() + (at + t) * 2;
            l += w * s[0];
            r += w * s[1];
            wsum += w;
        }
        const float norm = wsum != 0.0f ? 1.0f / wsum : 0.0f;
        _out[2 * j] = l * norm;
        _out[2 * j + 1] = r * norm;
        frac += _step;
        const double whole = std::floor(frac);
        frac -= whole;
        at += static_cast<int>(whole);
        consumed += static_cast<int64_t>(whole);
    }
}

}  // namespace fb
