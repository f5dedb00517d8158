/*
 * Passes stereo frames from one writing thread to one reading thread through a power-of-two ring.
 * Write advances tail and Read advances head; neither counter is wrapped, so tail minus head is
 * the fill and the mask picks the slot. Each side publishes its counter only after it has finished
 * with the samples.
 */
#include "platform/audio/LivePcm.h"

#include <algorithm>

namespace fb {

LivePcm::LivePcm(int64_t _capacityFrames) {
    // A request of 1000 frames gives 1024; zero or a negative one gives 2.
    uint64_t n = 1;
    while (n < static_cast<uint64_t>(std::max<int64_t>(_capacityFrames, 2))) n <<= 1;
    mask = n - 1;
    ring.assign(static_cast<size_t>(n) * 2, 0.0f);
}

int64_t LivePcm::available() const {
    return static_cast<int64_t>(tail.load(std::memory_order_acquire) - head.load(std::memory_order_acquire));
}

int64_t LivePcm::Write(const float* _stereo, int64_t _frames) {
    const uint64_t t = tail.load(std::memory_order_relaxed);
    // With 8 slots, t = 13 and head = 10, 3 frames are waiting and 5 fit.
    const uint64_t free = (mask + 1) - (t - head.load(std::memory_order_acquire));
    const auto n = static_cast<uint64_t>(std::clamp<int64_t>(_frames, 0, static_cast<int64_t>(free)));
    for (uint64_t i = 0; i < n; ++i) {
        const uint64_t at = ((t + i) & mask) * 2;
        ring[at] = _stereo[2 * i];
        ring[at + 1] = _stereo[2 * i + 1];
    }
    tail.store(t + n, std::memory_order_release);
    if (static_cast<int64_t>(n) < _frames)
        droppedFrames.fetch_add(_frames - static_cast<int64_t>(n), std::memory_order_relaxed);
    return static_cast<int64_t>(n);
}

void LivePcm::Read(float* _stereo, int64_t _frames) {
    uint64_t h = head.load(std::memory_order_relaxed);
    uint64_t ready = tail.load(std::memory_order_acquire) - h;
    // Frames that played as silence are skipped when they arrive, so that the sound stays where
    // the listener's time says it is instead of lagging behind by every gap.
    const uint64_t skip = std::min<uint64_t>(ready, owed);
    h += skip;
    ready -= skip;
    owed -= skip;
    const auto n = static_cast<uint64_t>(std::min<int64_t>(_frames, static_cast<int64_t>(ready)));
    for (uint64_t i = 0; i < n; ++i) {
        const uint64_t at = ((h + i) & mask) * 2;
        _stereo[2 * i] = ring[at];
        _stereo[2 * i + 1] = ring[at + 1];
    }
    // This store lets the producer overwrite the slots, so it must follow the copy. h already
    // includes the skipped frames.
    head.store(h + n, std::memory_order_release);
    if (static_cast<int64_t>(n) < _frames) {
        std::fill(_stereo + 2 * n, _stereo + 2 * _frames, 0.0f);
        // A read of 480 with 300 ready owes 180.
        owed += static_cast<uint64_t>(_frames) - n;
        underrunFrames.fetch_add(_frames - static_cast<int64_t>(n), std::memory_order_relaxed);
    }
}

}  // namespace fb
