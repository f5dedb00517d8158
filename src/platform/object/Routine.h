#pragma once
// Routines: the step sequences of the game, as C++20 coroutines owned by a component and ended
// with it. A routine reads like the numbered steps it implements:
//
//     Routine FadeIn() {
//         co_await Seconds(2.5);
//         co_await Until([this] { return narrativeLoaded; });
//         co_await NextFrame();
//     }
//
// Waits are resolved by the frame loop: NextFrame and Until resume in the routine phase of a later
// frame, Seconds after that many seconds of frame time have passed since the wait began (exact
// under the fixed clock), EndOfFrame after drawing of the current frame, an AsyncOperation once it
// is done, and another Routine once it has finished.
#include <coroutine>
#include <functional>
#include <memory>

#include "platform/object/AsyncOperation.h"

namespace fb {

class Component;
class RoutineScheduler;

enum class WaitKind { None, NextFrame, Seconds, EndOfFrame, Until, Async, Child };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    unsigned long frame = 0;  // frame in which the wait began
    bool inEndOfFramePhase = false;
    double seconds = 0;  // Seconds: still to wait
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
    unsigned long child = 0;  // Child: id of the routine waited for
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineWait wait;
        RoutineScheduler* scheduler = nullptr;
        unsigned long id = 0;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle _h) : handle(_h) {}
    Routine(Routine&& _o) noexcept : handle(_o.handle) { _o.handle = {}; }
    Routine& operator=(Routine&& _o) noexcept {
        if (this != &_o) {
            if (handle)
                handle.destroy();
            handle = _o.handle;
            _o.handle = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle)
            handle.destroy();
    }
    Handle Release() {
        Handle h = handle;
        handle = {};
        return h;
    }

    // Awaiting a routine runs it as a child under the same owner and resumes when it ends.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle _parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    Handle handle;
};

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle _h);
    void await_resume() const noexcept {}
};

WaitAwaiter NextFrame();
WaitAwaiter Seconds(double _seconds);
WaitAwaiter EndOfFrame();
WaitAwaiter Until(std::function<bool()> _predicate);
WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> _operation);

template <typename T>
WaitAwaiter operator co_await(std::shared_ptr<T> _operation) requires std::is_base_of_v<AsyncOperation, T> {
    return WaitFor(std::move(_operation));
}

}  // namespace fb
