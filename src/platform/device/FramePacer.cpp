#include "platform/device/FramePacer.h"

#include <thread>

namespace fb {

FramePacer::FramePacer(double _framesPerSecond)
    : period(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(1.0 / _framesPerSecond))) {}

FramePacer::Time FramePacer::Next(Time _now) {
    if (!started || _now - deadline > period) {
        started = true;
        deadline = _now + period;
    } else {
        deadline += period;
    }
    return deadline;
}

void FramePacer::Wait() {
    std::this_thread::sleep_until(Next(std::chrono::steady_clock::now()));
}

}  // namespace fb
