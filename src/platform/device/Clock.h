#pragma once
// Game time comes from frame events, never from the wall clock: the clock hands each frame its
// seconds. The app uses real time; tests and headless runs use a fixed step, so a 3.5-second wait
// runs in microseconds and exactly.
#include <chrono>

namespace fb {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double NextFrameSeconds() = 0;
};

class FixedClock : public Clock {
public:
    explicit FixedClock(double _step = 1.0 / 60.0) : step(_step) {}
    double NextFrameSeconds() override { return step; }
    double step;
};

class RealClock : public Clock {
public:
    double NextFrameSeconds() override {
        auto now = std::chrono::steady_clock::now();
        double dt = started ? std::chrono::duration<double>(now - last).count() : 0.0;
        started = true;
        last = now;
        // A stall (debugger, window drag) must not make animations jump by seconds.
        return dt > 0.1 ? 0.1 : dt;
    }

private:
    bool started = false;
    std::chrono::steady_clock::time_point last;
};

}  // namespace fb
