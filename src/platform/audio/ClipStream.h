#pragma once
// One read position over a clip, giving stereo frames at the clip's own rate. Decoded clips are
// read straight from the shared samples; streamed clips decode through their own SoundFile.
// Read and Seek run on the audio thread and never allocate.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/SoundFile.h"

namespace fb {

struct ClipData;

class ClipStream {
public:
    // Opens its decoder for a streamed clip; check ok() afterwards.
    explicit ClipStream(std::shared_ptr<const ClipData> _clip);

    bool ok() const { return good; }
    int64_t frames() const;
    int frequency() const;

    // Up to _frames stereo frames into _stereo (2 * _frames floats); fewer only at the end of the
    // data (or when a streamed file turns out shorter than its header said).
    int Read(float* _stereo, int _frames);
    void Seek(int64_t _frame);
    // A movie's sound as it is decoded: it cannot be sought, only read on.
    bool live() const;

    static constexpr int kChunkFrames = 1024;

private:
    void ToStereo(const float* _in, float* _out, int _frames) const;

    std::shared_ptr<const ClipData> clip;
    SoundFile file;
    std::vector<float> chunk;  // decoder output in the file's channel count
    int64_t position = 0;
    bool good = false;
};

}  // namespace fb
