#pragma once
// A fixed-size ring for one producer thread and one consumer thread, without locks: each side
// only writes its own index, and the release/acquire pair on the indices publishes the items.
#include <array>
#include <atomic>
#include <cstddef>

namespace fb {

template <typename T, size_t N>
class SpscQueue {
    static_assert((N & (N - 1)) == 0, "capacity must be a power of two");

public:
    // Producer side. False when full (the item is not taken).
    bool Push(const T& _item) {
        const size_t t = tail.load(std::memory_order_relaxed);
        if (t - head.load(std::memory_order_acquire) == N)
            return false;
        items[t & (N - 1)] = _item;
        tail.store(t + 1, std::memory_order_release);
        return true;
    }
    // Consumer side. False when empty.
    bool Pop(T& _out) {
        const size_t h = head.load(std::memory_order_relaxed);
        if (h == tail.load(std::memory_order_acquire))
            return false;
        _out = items[h & (N - 1)];
        head.store(h + 1, std::memory_order_release);
        return true;
    }
    static constexpr size_t capacity() { return N; }

private:
    std::array<T, N> items{};
    alignas(64) std::atomic<size_t> head{0};
    alignas(64) std::atomic<size_t> tail{0};
};

}  // namespace fb
