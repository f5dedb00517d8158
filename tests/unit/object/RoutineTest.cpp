/*
 * Runs coroutine routines on a component and checks the frame on which each wait ends, and what
 * ends a routine early. Routines write to a Recorder, which stamps each note with the world's
 * frame count. Time moves only through Tick, so every expected frame number follows from the fixed
 * step.
 */
#include <gtest/gtest.h>

#include "platform/device/Clock.h"
#include "platform/object/World.h"

namespace fb {
namespace {

struct Recorder : Component {
    std::vector<std::pair<std::string, unsigned long>> log;
    void Note(const std::string& _what) { log.push_back({_what, object().world().frameCount()}); }
};

// The default step of 1/60 s turns seconds into frame counts: 30 frames are 0.5 s, 150 are 2.5 s.
void RunFrames(World& _w, int _n, double _dt = 1.0 / 60.0) {
    for (int i = 0; i < _n; ++i) _w.Tick(_dt);
}

TEST(Routine, WaitsResumeOnExactFramesUnderTheFixedClock) {
    World w;
    auto* r = Object::Create("r")->AddComponent<Recorder>();
    bool flag = false;
    auto op = std::make_shared<AsyncOperation>();
    // The routine takes what it needs as parameters, which are copied into the coroutine frame.
    // Captures would live in the lambda object, a temporary that is gone once StartRoutine's
    // statement ends, while the routine is still waiting.
    r->StartRoutine([](Recorder* _r, bool* _flag, std::shared_ptr<AsyncOperation> _op) -> Routine {
        _r->Note("start");
        co_await NextFrame();
        _r->Note("next");
        co_await Seconds(2.5);  // 150 frames at 60 fps
        _r->Note("seconds");
        co_await Until([_flag] { return *_flag; });
        _r->Note("until");
        co_await _op;
        _r->Note("async");
        co_await EndOfFrame();
        _r->Note("eof");
    }(r, &flag, op));
    ASSERT_EQ(r->log.size(), 1u);  // ran at once up to its first wait
    EXPECT_EQ(r->log[0].second, 0u);
    RunFrames(w, 1);
    EXPECT_EQ(r->log.back(), std::make_pair(std::string("next"), 1ul));
    // The wait began on frame 1, so it is due on 1 + 150 = 151; this stops one frame short, at
    // 150.
    RunFrames(w, 149);
    EXPECT_EQ(r->log.back().first, "next");
    RunFrames(w, 1);
    EXPECT_EQ(r->log.back(), std::make_pair(std::string("seconds"), 151ul));
    RunFrames(w, 10);
    EXPECT_EQ(r->log.back().first, "seconds");
    // Set after frame 161, so the condition is first seen true on frame 162.
    flag = true;
    RunFrames(w, 1);
    EXPECT_EQ(r->log.back(), std::make_pair(std::string("until"), 162ul));
    RunFrames(w, 3);
    op->Complete();
    RunFrames(w, 1);
    // The async wait and the end-of-frame wait resolve within the same frame.
    EXPECT_EQ(r->log[r->log.size() - 2], std::make_pair(std::string("async"), 166ul));
    EXPECT_EQ(r->log.back(), std::make_pair(std::string("eof"), 166ul));
}

TEST(Routine, ChildRoutineIsAwaitedAndOwnerEndsBoth) {
    World w;
    auto* obj = Object::Create("o");
    auto* r = obj->AddComponent<Recorder>();
    auto child = [](Recorder* _r) -> Routine {
        co_await Seconds(0.5);
        _r->Note("child done");
    };
    r->StartRoutine([](Recorder* _r, decltype(child) _child) -> Routine {
        co_await _child(_r);
        _r->Note("parent after child");
        co_await Seconds(10);
        _r->Note("never");
    }(r, child));
    // The child's 0.5 s end on frame 30, and the parent goes on in that same frame, so both notes
    // are there.
    RunFrames(w, 30);
    ASSERT_EQ(r->log.size(), 2u);
    EXPECT_EQ(r->log[0].second, 30u);
    EXPECT_EQ(r->log[1].first, "parent after child");
    obj->SetActive(false);  // deactivation ends the object's routines
    obj->SetActive(true);
    // 700 frames are over 11 s, longer than the 10 s wait, so a routine that had outlived the
    // deactivation would have written its note.
    RunFrames(w, 700);
    EXPECT_EQ(r->log.size(), 2u);
    EXPECT_EQ(w.routines().Count(), 0u);
}

TEST(Routine, StopFromInsideAndDestroyDuringWait) {
    World w;
    auto* obj = Object::Create("o");
    auto* r = obj->AddComponent<Recorder>();
    RoutineId id = 0;
    id = r->StartRoutine([](Recorder* _r, RoutineId* _id) -> Routine {
        co_await NextFrame();
        _r->StopRoutine(*_id);
        co_await NextFrame();
        _r->Note("after stop");
    }(r, &id));
    r->StartRoutine([](Recorder* _r) -> Routine {
        co_await Seconds(1);
        _r->Note("never");
    }(r));
    // The first frame resumes the routine, which stops itself while running; the second is the one
    // on which its next wait would have ended.
    RunFrames(w, 2);
    Object::Destroy(obj);
    RunFrames(w, 120);
    EXPECT_EQ(w.routines().Count(), 0u);
}

}  // namespace
}  // namespace fb
