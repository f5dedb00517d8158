#pragma once
// A live stream of PCM sound for one listener: a producer thread (a movie decoder) writes stereo
// frames at the mixer rate, and the audio thread of the one source playing it reads them. Nothing
// locks: a single-producer, single-consumer ring of fixed size. A read that finds the ring short
// plays silence in the gap, so that the listener's time keeps moving with the clock instead of
// stalling behind a slow decoder, and the frames that should have filled the gap are skipped when
// they arrive, so the sound stays in step; a write into a full ring keeps what fits and drops the rest.
#include <atomic>
#include <cstdint>
#include <vector>

namespace fb {

class LivePcm {
public:
    // _capacityFrames is rounded up to a power of two.
    explicit LivePcm(int64_t _capacityFrames = 1 << 17);

    // Producer side: up to _frames stereo frames; returns how many were taken.
    int64_t Write(const float* _stereo, int64_t _frames);
    // Consumer side: exactly _frames stereo frames, silence where the ring ran dry.
    void Read(float* _stereo, int64_t _frames);

    // Frames waiting to be read, and frames the producer has dropped on a full ring.
    int64_t available() const;
    int64_t dropped() const { return droppedFrames.load(std::memory_order_relaxed); }
    // Frames of silence played because the producer was late.
    int64_t underrun() const { return underrunFrames.load(std::memory_order_relaxed); }
    int64_t written() const { return tail.load(std::memory_order_acquire); }
    int64_t capacity() const { return static_cast<int64_t>(mask + 1); }

private:
    std::vector<float> ring;  // 2 floats per frame
    uint64_t mask = 0;        // frames - 1
    alignas(64) std::atomic<uint64_t> head{0};
    alignas(64) std::atomic<uint64_t> tail{0};
    uint64_t owed = 0;  // consumer only: frames played as silence, to skip
    std::atomic<int64_t> droppedFrames{0};
    std::atomic<int64_t> underrunFrames{0};
};

}  // namespace fb
