#pragma once
// A gain that glides to a new value over a few milliseconds instead of jumping, so that volume
// changes made once per frame (fades, sliders) do not click. The glide is counted in frames, so it
// is the same whatever block sizes the device asks for. Audio thread only.
#include <algorithm>

namespace fb {

class GainRamp {
public:
    static constexpr int kRampFrames = 240;  // 5 ms at the mixer rate

    explicit GainRamp(float _gain = 1.0f) : current(_gain), target(_gain) {}

    void SetTarget(float _gain) {
        if (_gain == target)
            return;
        target = _gain;
        step = (target - current) / kRampFrames;
        left = kRampFrames;
    }
    // Jump without a glide (a voice that starts from silence has nothing to glide from).
    void Snap(float _gain) {
        current = target = _gain;
        left = 0;
    }
    float value() const { return current; }
    bool silent() const { return current == 0.0f && left == 0; }

    // Moves through _frames frames as MixStereo would, for a source known to be silent.
    void Advance(int _frames) {
        for (int i = 0; i < _frames && left > 0; ++i, --left) current += step;
        if (left == 0)
            current = target;
    }

    // _dst += _src * gain, stereo interleaved.
    void MixStereo(const float* _src, float* _dst, int _frames) {
        int i = 0;
        for (; i < _frames && left > 0; ++i, --left) {
            current += step;
            _dst[2 * i] += _src[2 * i] * current;
            _dst[2 * i + 1] += _src[2 * i + 1] * current;
        }
        if (left == 0)
            current = target;  // no rounding drift left behind by the glide
        if (current == 0.0f)
            return;
        const float g = current;
        for (; i < _frames; ++i) {
            _dst[2 * i] += _src[2 * i] * g;
            _dst[2 * i + 1] += _src[2 * i + 1] * g;
        }
    }

private:
    float current;
    float target;
    float step = 0.0f;
    int left = 0;
};

}  // namespace fb
