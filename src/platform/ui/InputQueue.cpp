#include "platform/ui/InputQueue.h"

namespace fb {
namespace {
std::vector<InputEvent>& Queue() {
    static std::vector<InputEvent> q;
    return q;
}
}  // namespace

void InputQueue::Push(InputEvent _e) {
    // A burst of moves between two frames only needs the last one.
    auto& q = Queue();
    if (_e.kind == InputEvent::Kind::PointerMove && !q.empty() &&
        q.back().kind == InputEvent::Kind::PointerMove) {
        q.back() = std::move(_e);
        return;
    }
    q.push_back(std::move(_e));
}

std::vector<InputEvent> InputQueue::TakeAll() {
    auto out = std::move(Queue());
    Queue().clear();
    return out;
}

size_t InputQueue::Size() {
    return Queue().size();
}
void InputQueue::Clear() {
    Queue().clear();
}

}  // namespace fb
