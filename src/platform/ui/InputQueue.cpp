/*
 * Keeps a list of input events in storage local to each world, filled by Push and emptied by
 * TakeAll. The overloads without a world forward to the current one; with none, Push and Clear do
 * nothing and the others return an empty result.
 */
#include "platform/ui/InputQueue.h"

#include "platform/object/World.h"

namespace fb {
namespace {
struct Pending {
    std::vector<InputEvent> events;
};
std::vector<InputEvent>& Queue(World& _w) {
    return _w.Local<Pending>().events;
}
}  // namespace

void InputQueue::Push(World& _world, InputEvent _e) {
    // A burst of moves between two frames only needs the last one.
    auto& q = Queue(_world);
    // Only the last entry is compared, so a move, a press and another move stay three events in
    // their order.
    if (_e.kind == InputEvent::Kind::PointerMove && !q.empty() &&
        q.back().kind == InputEvent::Kind::PointerMove) {
        q.back() = std::move(_e);
        return;
    }
    q.push_back(std::move(_e));
}

std::vector<InputEvent> InputQueue::TakeAll(World& _world) {
    auto out = std::move(Queue(_world));
    Queue(_world).clear();
    return out;
}

size_t InputQueue::Size(World& _world) {
    return Queue(_world).size();
}

void InputQueue::Push(InputEvent _e) {
    if (World::HasCurrent())
        Push(World::Current(), std::move(_e));
}
std::vector<InputEvent> InputQueue::TakeAll() {
    return World::HasCurrent() ? TakeAll(World::Current()) : std::vector<InputEvent>{};
}
size_t InputQueue::Size() {
    return World::HasCurrent() ? Size(World::Current()) : 0;
}
void InputQueue::Clear() {
    if (World::HasCurrent())
        Queue(World::Current()).clear();
}

}  // namespace fb
