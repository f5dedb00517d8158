#pragma once
// Changes a voice's rate on the fly: the clip's own rate times the source's pitch, read out at
// the mixer rate. A windowed-sinc interpolator (Blackman window, 8 zero crossings a side) whose
// cutoff follows the step, so pitching up does not fold the top of the spectrum back down.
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
    // Writes _frames stereo frames to _out, consuming input at _step frames per output frame.
    void Render(Source& _source, float* _out, int _frames, double _step);
    // Input frames consumed since Reset (whole and fraction).
    double Position() const { return static_cast<double>(consumed) + frac; }

private:
    void Ensure(Source& _source, int _needFrames);

    std::vector<float> buf;  // stereo input frames; buf[at] is the frame at the current position
    int at = 0;
    int count = 0;
    int64_t consumed = 0;
    double frac = 0.0;
};

}  // namespace fb
