#pragma once
// Event<Args...>: handlers are called in subscription order. A handler may unsubscribe itself or any
// other handler while the event is being delivered: a handler removed before its turn is not called,
// the others are called as if nothing happened. Nested raises are delivered at once, in full.
// Handlers added during a delivery are first called on the next raise.
#include <functional>
#include <memory>
#include <vector>

namespace fb {

using SubscriptionId = unsigned long;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId Subscribe(Handler _handler) {
        SubscriptionId id = ++lastId;
        entries.push_back({id, std::move(_handler), true});
        return id;
    }

    void Unsubscribe(SubscriptionId _id) {
        for (auto& e : entries) {
            if (e.id == _id && e.alive) {
                e.alive = false;
                ++dead;
            }
        }
        Compact();
    }

    void Raise(Args... _args) {
        ++depth;
        // Only entries present at the start of this raise; the vector may grow while we iterate.
        const size_t count = entries.size();
        for (size_t i = 0; i < count; ++i) {
            if (!entries[i].alive)
                continue;
            Handler h = entries[i].handler;  // the entry may be compacted away during the call
            h(_args...);
        }
        --depth;
        Compact();
    }

    size_t HandlerCount() const { return entries.size() - dead; }
    void Clear() {
        for (auto& e : entries) e.alive = false;
        dead = entries.size();
        Compact();
    }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
        bool alive;
    };

    void Compact() {
        if (depth > 0 || dead == 0)
            return;
        std::erase_if(entries, [](const Entry& e) { return !e.alive; });
        dead = 0;
    }

    std::vector<Entry> entries;
    SubscriptionId lastId = 0;
    size_t dead = 0;
    int depth = 0;
};

// Unsubscribes when it goes out of scope; for components that listen for their whole life.
class Subscription {
public:
    Subscription() = default;
    template <typename E>
    Subscription(E& _event, SubscriptionId _id) : undo([&_event, _id] { _event.Unsubscribe(_id); }) {}
    Subscription(Subscription&& _o) noexcept : undo(std::move(_o.undo)) { _o.undo = nullptr; }
    Subscription& operator=(Subscription&& _o) noexcept {
        Reset();
        undo = std::move(_o.undo);
        _o.undo = nullptr;
        return *this;
    }
    ~Subscription() { Reset(); }
    void Reset() {
        if (undo)
            undo();
        undo = nullptr;
    }

private:
    std::function<void()> undo;
};

}  // namespace fb
