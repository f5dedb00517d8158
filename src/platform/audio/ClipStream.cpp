/*
 * Reads a clip as interleaved stereo from its own position, whether the sound is decoded, encoded
 * or live. The constructor opens an encoded source and sets good; without it Read returns 0 and
 * Seek does nothing. Read advances position by the frames it delivers, and a short count means
 * that nothing more could be read.
 */
#include "platform/audio/ClipStream.h"

#include <algorithm>

#include "platform/audio/ClipData.h"
#include "platform/audio/LivePcm.h"
#include "platform/device/Log.h"

namespace fb {

ClipStream::ClipStream(std::shared_ptr<const ClipData> _clip) : clip(std::move(_clip)) {
    if (!clip || clip->channels <= 0)
        return;
    // A live clip has no samples and so counts as streamed too; it is singled out before a file is
    // opened.
    if (!clip->streamed() || clip->live) {
        good = true;
        return;
    }
    const bool opened = clip->bytes ? file.Open(clip->bytes) : file.Open(clip->path);
    if (!opened) {
        Log::Error("AudioClip \"{}\": cannot open for streaming: {}", clip->name, file.error());
        return;
    }
    chunk.resize(static_cast<size_t>(kChunkFrames) * static_cast<size_t>(file.channels()));
    good = true;
}

int64_t ClipStream::frames() const {
    return clip ? clip->frames : 0;
}

int ClipStream::frequency() const {
    return clip ? clip->frequency : 0;
}

void ClipStream::ToStereo(const float* _in, float* _out, int _frames) const {
    const int ch = clip->channels;
    if (ch == 1) {
        for (int i = 0; i < _frames; ++i) _out[2 * i] = _out[2 * i + 1] = _in[i];
    } else {
        // Two channels as they are; beyond two, the front pair only.
        for (int i = 0; i < _frames; ++i) {
            // With six channels, frame 1 takes input values 6 and 7.
            _out[2 * i] = _in[i * ch];
            _out[2 * i + 1] = _in[i * ch + 1];
        }
    }
}

int ClipStream::Read(float* _stereo, int _frames) {
    if (!good || _frames <= 0)
        return 0;
    if (clip->live) {
        // Always stereo at the mixer rate; a dry ring reads as silence, so time goes on.
        const int n = static_cast<int>(std::clamp<int64_t>(clip->frames - position, 0, _frames));
        clip->live->Read(_stereo, n);
        position += n;
        return n;
    }
    if (!clip->streamed()) {
        // With 100 frames left, a request for 512 returns 100, and at the end 0.
        const int n = static_cast<int>(std::clamp<int64_t>(clip->frames - position, 0, _frames));
        ToStereo(clip->samples->data() + position * clip->channels, _stereo, n);
        position += n;
        return n;
    }
    int done = 0;
    while (done < _frames) {
        const int want = std::min(_frames - done, kChunkFrames);
        const int got = static_cast<int>(file.Read(chunk.data(), want));
        // The decoder decides where a streamed clip ends, because the header's frame count may be
        // an estimate.
        if (got <= 0)
            break;
        ToStereo(chunk.data(), _stereo + 2 * done, got);
        done += got;
        position += got;
    }
    return done;
}

bool ClipStream::live() const {
    return good && clip->live != nullptr;
}

void ClipStream::Seek(int64_t _frame) {
    if (!good)
        return;
    // A live stream cannot go back or skip ahead: it plays what arrives.
    if (clip->live)
        return;
    // The frame count itself is allowed and means the end: a decoded clip then reads 0 frames.
    position = std::clamp<int64_t>(_frame, 0, clip->frames);
    if (clip->streamed())
        file.Seek(position);
}

}  // namespace fb
