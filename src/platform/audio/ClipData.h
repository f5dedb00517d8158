#pragma once
// What an AudioClip handle shares: the format and either the decoded samples or where to decode
// them from. Immutable once built, so the game and audio threads may read it at the same time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fb {

class LivePcm;

struct ClipData {
    std::string name;
    int channels = 0;
    int frequency = 0;
    int64_t frames = 0;
    // Decoded clips: interleaved samples. Streamed clips: the encoded bytes, or else the path, or a
    // live ring.
    std::shared_ptr<const std::vector<float>> samples;
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    std::string path;
    // Live clips: the ring a producer fills while the clip plays (one listener only).
    std::shared_ptr<LivePcm> live;

    bool streamed() const { return samples == nullptr; }
};

}  // namespace fb
