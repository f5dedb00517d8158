#pragma once
// Changes a voice's rate on the fly: the clip's own rate times the source's pitch, read out at
// the mixer rate. A windowed-sinc interpolator (Blackman window, 8 zero crossings a side) whose
// cutoff follows the step, so pitching up does not fold the top of the spectrum back down.
// The kernel is kept as a polyphase table (weights per fractional position, interpolated between
// neighbouring phases): one shared table for steps up to 1, and a voice's own table, rebuilt when
// its step changes, for steps above 1, where the cutoff moves with the step.
// A voice at exactly the mixer rate and pitch 1 is copied sample for sample.
// Audio thread only; nothing allocates after construction.
#include <cstdint>
#include <vector>

namespace fb {

class Resampler {
public:
    // Where the input comes from: must fill all _frames stereo frames (zeros past the end).
    class Source {
    public:
        virtual void Pull(float* _stereo, int _frames) = 0;

    protected:
        ~Source() = default;
    };

    static constexpr double kMaxStep = 4.0;  // input frames per output frame

    Resampler();

    // Forget the history: the next input frame pulled is the one heard at output position 0.
    void Reset();
    // Writes _frames stereo frames to _out, consuming input at _step frames per output frame. With
    // _mono (the source's two channels are always the same) only one channel is filtered.
    void Render(Source& _source, float* _out, int _frames, double _step, bool _mono = false);
    // Input frames consumed since Reset (whole and fraction).
    double Position() const { return static_cast<double>(consumed) + frac; }

    // Weights for kPhases + 1 fractional positions, each row summing to 1 and padded with zeros
    // to a multiple of 4 taps.
    struct Table {
        double cutoff = 0.0;  // relative to the input's Nyquist frequency
        int half = 0;         // frames each side of the position that the kernel reaches
        int taps = 0;         // frames read per output frame: 2 * half, rounded up to 4
        std::vector<float> weights;
    };

private:
    void Ensure(Source& _source, int _needFrames, bool _mono);

    Table own;  // for steps above 1
    // Input frames, one array a channel so that the filter reads them contiguously; frame `at` is
    // the one at the current position, with at least the kernel's reach of history before it.
    std::vector<float> left;
    std::vector<float> right;
    std::vector<float> pulled;  // interleaved, as the source delivers them
    int at = 0;
    int count = 0;
    int64_t consumed = 0;
    double frac = 0.0;
};

}  // namespace fb
