/*
 * Runs coroutines step by step across frames, holding each as an Entry that owns its frame. Start
 * registers a routine and runs it to its first wait. Each co_await leaves a RoutineWait in the
 * promise, and Resume, called with the frame number for the routine phase or the end-of-frame
 * phase, asks Ready whether that wait is over and hands the routine to Run. Stop and StopAll only
 * mark entries; Collect later removes the stopped and finished ones and destroys their frames.
 * Entries are looked up by id after foreign code has run, because that code may change the list.
 */
#include "platform/object/Routine.h"

#include <exception>

#include "platform/device/Log.h"
#include "platform/object/World.h"

namespace fb {

// Rethrowing is the way to learn the type of the exception in flight. Since nothing escapes, the
// coroutine goes on to its final suspend point and counts as done, so a parent waiting for it
// continues as after a normal end.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Routine ended by an exception: {}", e.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown exception");
    }
}

void WaitAwaiter::await_suspend(Routine::Handle _h) {
    auto& p = _h.promise();
    p.wait = std::move(wait);
    if (p.scheduler) {
        // The stamp lets Ready tell a wait begun in this frame from an older one; without it
        // NextFrame could end in the very frame it began.
        p.wait.frame = p.scheduler->currentFrame;
        p.wait.inEndOfFramePhase = p.scheduler->inEndOfFramePhase;
    }
}

// Returning false lets the parent carry on at once, true leaves it suspended. With no scheduler
// the child is destroyed without having run.
bool Routine::ChildAwaiter::await_suspend(Handle _parent) {
    auto* scheduler = _parent.promise().scheduler;
    if (!scheduler) {
        child.destroy();
        child = {};
        return false;
    }
    unsigned long parentId = _parent.promise().id;
    Component* owner = scheduler->OwnerOf(parentId);
    // The child is registered with its parent before it first runs, so that if it ends during this
    // very call the parent is simply not suspended.
    unsigned long childId = ++scheduler->lastId;
    auto entry = std::make_unique<RoutineScheduler::Entry>();
    entry->id = childId;
    entry->owner = owner;
    entry->handle = child;
    entry->parent = parentId;
    child.promise().scheduler = scheduler;
    child.promise().id = childId;
    auto* raw = entry.get();
    scheduler->entries.push_back(std::move(entry));
    // The entry owns the frame from here on; the awaiter gives up its copy of the handle.
    child = {};
    raw->parent = 0;  // resumed inline below, not through the parent link
    scheduler->Run(*raw);
    // Looked up afresh, as the child ran arbitrary code. A child that ended or was stopped in its
    // first run gives the parent nothing to wait for.
    auto* again = scheduler->FindEntry(childId);
    if (!again || again->handle.done() || again->stopped)
        return false;
    again->parent = parentId;
    _parent.promise().wait = RoutineWait{};
    _parent.promise().wait.kind = WaitKind::Child;
    _parent.promise().wait.child = childId;
    return true;
}

WaitAwaiter NextFrame() {
    WaitAwaiter a;
    a.wait.kind = WaitKind::NextFrame;
    return a;
}

WaitAwaiter Seconds(double _seconds) {
    WaitAwaiter a;
    a.wait.kind = WaitKind::Seconds;
    a.wait.seconds = _seconds;
    return a;
}

WaitAwaiter EndOfFrame() {
    WaitAwaiter a;
    a.wait.kind = WaitKind::EndOfFrame;
    return a;
}

WaitAwaiter Until(std::function<bool()> _predicate) {
    WaitAwaiter a;
    a.wait.kind = WaitKind::Until;
    a.wait.predicate = std::move(_predicate);
    return a;
}

WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> _operation) {
    WaitAwaiter a;
    a.wait.kind = WaitKind::Async;
    a.wait.operation = std::move(_operation);
    return a;
}

// ---------------------------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries)
        if (e->handle)
            e->handle.destroy();
}

// Null for an id already collected. The pointer stays good while the list grows, since entries are
// separate heap objects.
RoutineScheduler::Entry* RoutineScheduler::FindEntry(unsigned long _id) {
    for (auto& e : entries)
        if (e->id == _id)
            return e.get();
    return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::FindEntry(unsigned long _id) const {
    for (auto& e : entries)
        if (e->id == _id)
            return e.get();
    return nullptr;
}

// An empty handle gives 0, the value that also marks an entry without a parent. The id returned
// may belong to a routine that has already finished, if it never waited.
unsigned long RoutineScheduler::Start(Component* _owner, Routine::Handle _h) {
    if (!_h)
        return 0;
    auto entry = std::make_unique<Entry>();
    entry->id = ++lastId;
    entry->owner = _owner;
    entry->handle = _h;
    _h.promise().scheduler = this;
    _h.promise().id = entry->id;
    Entry* raw = entry.get();
    entries.push_back(std::move(entry));
    unsigned long id = raw->id;
    Run(*raw);  // like the platform's usual start: runs at once up to its first wait
    return id;
}

// The guard on running matters when a routine's own code leads back here: resuming a coroutine
// that is not suspended is undefined.
void RoutineScheduler::Run(Entry& _e) {
    if (_e.stopped || _e.running || _e.handle.done())
        return;
    unsigned long id = _e.id;
    _e.running = true;
    _e.handle.resume();
    // `entries` may have grown; the Entry itself is heap-allocated and still here.
    Entry* e = FindEntry(id);
    if (!e)
        return;
    e->running = false;
    // A finished child resumes its parent within the same call, and the recursion climbs on if
    // that parent ends too, so a chain of nested routines loses no frame. The link is cleared
    // first so that it is followed once.
    if (e->handle.done() && e->parent != 0) {
        unsigned long parentId = e->parent;
        e->parent = 0;
        if (Entry* p = FindEntry(parentId); p && !p->stopped && !p->running) {
            p->handle.promise().wait = RoutineWait{};
            Run(*p);
        }
    }
}

// Only a mark, so a routine may stop itself: it runs on to its next suspension and is not resumed
// after that.
void RoutineScheduler::Stop(unsigned long _id) {
    if (Entry* e = FindEntry(_id))
        e->stopped = true;
}

// Children are registered with their parent's owner, so this marks them as well.
void RoutineScheduler::StopAll(Component* _owner) {
    for (auto& e : entries)
        if (e->owner == _owner)
            e->stopped = true;
}

bool RoutineScheduler::IsRunning(unsigned long _id) const {
    const Entry* e = FindEntry(_id);
    return e && !e->stopped && !e->handle.done();
}

Component* RoutineScheduler::OwnerOf(unsigned long _id) const {
    const Entry* e = FindEntry(_id);
    return e ? e->owner : nullptr;
}

// Has a side effect for Seconds, which counts down here, so it must be asked once per entry and
// routine phase.
bool RoutineScheduler::Ready(Entry& _e, double _dt, bool _endOfFrame) {
    auto& w = _e.handle.promise().wait;
    bool later = currentFrame > w.frame;
    switch (w.kind) {
        case WaitKind::None:
            return !_endOfFrame;
        case WaitKind::NextFrame:
            return !_endOfFrame && later;
        case WaitKind::Seconds:
            if (_endOfFrame || !later)
                return false;
            // The frame in which the wait began is not counted. With 0.05 s and frames of 0.02 s,
            // the rest is 0.03, 0.01, then -0.01, and the third later frame resumes. The small
            // tolerance absorbs rounding: 1.0 less ten times 0.1 leaves about 1e-16, which would
            // otherwise cost an extra frame.
            w.seconds -= _dt;
            return w.seconds <= 1e-7;
        case WaitKind::EndOfFrame:
            // A wait begun in the routine phase ends in the same frame; one begun in the
            // end-of-frame phase has to wait for the next frame's.
            return _endOfFrame && (later || !w.inEndOfFramePhase);
        case WaitKind::Until:
            return !_endOfFrame && later && (!w.predicate || w.predicate());
        case WaitKind::Async:
            return !_endOfFrame && later && (!w.operation || w.operation->isDone);
        case WaitKind::Child: {
            // Covers a child that was stopped or collected; one that finishes normally resumes its
            // parent from Run.
            const Entry* c = FindEntry(w.child);
            return !_endOfFrame && (!c || c->stopped || c->handle.done());
        }
    }
    return false;
}

void RoutineScheduler::Resume(unsigned long _frame, double _dt, bool _endOfFrame) {
    currentFrame = _frame;
    // Index loop: routines may start routines while we go.
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& e = *entries[i];
        if (e.stopped || e.running || e.handle.done())
            continue;
        if (Ready(e, _dt, _endOfFrame)) {
            // Cleared before the resume because the routine stores its next wait during Run;
            // clearing afterwards would wipe that one.
            e.handle.promise().wait = RoutineWait{};
            Run(e);
        }
    }
}

void RoutineScheduler::Collect() {
    std::vector<Routine::Handle> dead;
    std::erase_if(entries, [&](const std::unique_ptr<Entry>& e) {
        // A running coroutine is not suspended, and destroying it then is undefined, so it is left
        // for a later call.
        if (e->running)
            return false;
        if (e->stopped || e->handle.done()) {
            dead.push_back(e->handle);
            return true;
        }
        return false;
    });
    // Destroying a frame runs the destructors of its locals, which may stop other routines.
    for (auto h : dead) h.destroy();
}

}  // namespace fb
