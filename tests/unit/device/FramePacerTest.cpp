#include <gtest/gtest.h>

#include <vector>

#include "platform/device/FramePacer.h"

namespace fb {
namespace {

using std::chrono::milliseconds;

// Deadlines a fixed period apart, whatever each frame took; a frame that ends past a whole period
// late has the next start at once, and the count starts again from there (no run of catch-up
// frames, and no whole period slept after every slow frame).
TEST(FramePacer, DeadlinesKeepTheRateAndALateFrameCountsAgainFromNow) {
    struct Case {
        const char* what;
        std::vector<int> ends;       // when each frame ends, ms from the start
        std::vector<int> deadlines;  // the next frame's deadline after each
    };
    const Case cases[] = {
        {"frames of any length within the period", {0, 12, 21, 33}, {10, 20, 30, 40}},
        {"a sleep woken a little late", {0, 11, 22, 31}, {10, 20, 30, 40}},
        {"a frame late by less than a period keeps the beat", {0, 18, 21}, {10, 20, 30}},
        {"a stall", {0, 10, 75, 81}, {10, 20, 75, 85}},
        {"frames a little longer than the period run one after the other",
         {0, 13, 33, 46, 59},
         {10, 20, 33, 46, 59}},
        {"and the beat comes back with the first short frame", {0, 22, 25, 31}, {10, 22, 32, 42}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePacer pacer(100);
        const FramePacer::Time t0{};
        for (size_t i = 0; i < c.ends.size(); ++i)
            EXPECT_EQ(pacer.Next(t0 + milliseconds(c.ends[i])), t0 + milliseconds(c.deadlines[i])) << i;
    }
}

// A skipped wait (work queued for the next frame) starts the beat again from the next frame's end.
TEST(FramePacer, ASkippedWaitCountsAgainFromTheNextFrame) {
    FramePacer pacer(100);
    const FramePacer::Time t0{};
    EXPECT_EQ(pacer.Next(t0), t0 + milliseconds(10));
    pacer.Skip();
    EXPECT_EQ(pacer.Next(t0 + milliseconds(13)), t0 + milliseconds(23));
    EXPECT_EQ(pacer.Next(t0 + milliseconds(25)), t0 + milliseconds(33));
}

}  // namespace
}  // namespace fb
