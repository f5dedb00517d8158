#include "platform/device/FramePacer.h"

#include <thread>

namespace fb {

FramePacer::FramePacer(double _framesPerSecond)
    : period(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(1.0 / _framesPerSecond))) {}

FramePacer::Time FramePacer::Next(Time _now) {
    if (!started) {
        started = true;
        deadline = _now + period;
    } else if (_now - deadline > period) {
        // Late by more than a period: the next frame starts at once and the beat counts from its
        // start. Sleeping a whole period here held frames that take a little longer than one
        // period to one every two and a half.
        deadline = _now;
    } else {
        deadline += period;
    }
    return deadline;
}

void FramePacer::Wait() {
    std::this_thread::sleep_until(Next(std::chrono::steady_clock::now()));
}

}  // namespace fb
