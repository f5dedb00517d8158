#pragma once
// Paces a real-time loop at a fixed rate. Each frame's deadline is the one before plus the period,
// so neither the time a frame takes nor the sleep's own lateness adds up into a slower loop; a loop
// that falls more than a period behind (a stall, a slow frame, a dragged window) starts its next
// frame at once and counts again from there, instead of running frames back to back to catch up on
// the ones it missed. Between deadlines it sleeps: nothing polls.
#include <chrono>

namespace fb {

class FramePacer {
public:
    using Time = std::chrono::steady_clock::time_point;

    explicit FramePacer(double _framesPerSecond);

    // The deadline of the next frame, for a frame that ended at _now.
    Time Next(Time _now);
    // Sleeps until the next deadline.
    void Wait();
    // The next frame starts at once, without sleeping; the beat counts again from its end.
    void Skip() { started = false; }

private:
    std::chrono::steady_clock::duration period;
    Time deadline{};
    bool started = false;
};

}  // namespace fb
