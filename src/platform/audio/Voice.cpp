/*
 * Plays one clip into a mixing bus. Apply changes the play state and settings by command; Render
 * asks the resampler for output, which calls back into Pull for clip frames, and the gain ramp
 * mixes the result in. The position heard is base plus skipped plus what the resampler has
 * advanced since its last reset, so whatever moves base must reset the resampler too. Skip moves
 * that position without reading the stream, and Render seeks the stream to it before reading
 * again.
 */
#include "platform/audio/Voice.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/MixerFormat.h"

namespace fb {

Voice::Voice(std::unique_ptr<ClipStream> _stream, int _group, float _volume, float _pitch, bool _loop,
             bool _mute, Resampler::StatePtr _resampler, Resampler::FixedPtr _fixed)
    : stream(std::move(_stream)),
      resampler(std::move(_resampler), std::move(_fixed)),
      groupIndex(_group),
      volume(_volume),
      pitch(_pitch),
      loop(_loop),
      mute(_mute) {
    // Without a usable stream length stays 0, and Play then leaves the voice stopped.
    if (stream && stream->ok()) {
        length = stream->frames();
        frequency = stream->frequency();
    }
    gain.Snap(mute ? 0.0f : volume);
}

Resampler::StatePtr Voice::TakeResampler() {
    // A state offered but never taken by its command is still here, not in the resampler.
    if (offered)
        return std::move(offered);
    return resampler.Detach();
}

// Fills the request in runs that stop at the clip's end. With 10 frames left and 30 asked, a
// looping clip gives 10, seeks to 0 and gives 20 more; otherwise 20 frames of silence follow.
void Voice::Pull(float* _stereo, int _frames) {
    int done = 0;
    while (done < _frames) {
        if (readPos >= length) {
            if (!loop || length == 0)
                break;
            stream->Seek(0);
            readPos = 0;
        }
        const int want = static_cast<int>(std::min<int64_t>(_frames - done, length - readPos));
        const int got = stream->Read(_stereo + 2 * done, want);
        done += got;
        readPos += got;
        // A file that ends before its header said: its real end is here.
        if (got < want)
            readPos = length;
    }
    std::fill(_stereo + 2 * done, _stereo + 2 * _frames, 0.0f);
}

void Voice::SeekTo(int64_t _frame) {
    _frame = std::clamp<int64_t>(_frame, 0, std::max<int64_t>(length - 1, 0));
    if (stream)
        stream->Seek(_frame);
    readPos = _frame;
    base = _frame;
    skipped = 0;
    streamBehind = false;
    resampler.Reset();
}

double Voice::ClipPosition() const {
    if (length <= 0)
        return 0.0;
    const double p = static_cast<double>(base) + skipped + resampler.Position();
    // The resampler counts on across loop ends, so the sum can exceed length: 2500 in a looping
    // clip of 1000 is 500.
    return loop ? std::fmod(p, static_cast<double>(length)) : std::min(p, static_cast<double>(length));
}

void Voice::Publish() {
    publishedState.store(static_cast<int>(state), std::memory_order_relaxed);
    publishedTime.store(frequency > 0 ? ClipPosition() / frequency : 0.0, std::memory_order_relaxed);
}

void Voice::Apply(const AudioCommand& _cmd) {
    switch (_cmd.op) {
        case VoiceOp::Add:
        case VoiceOp::Remove:
            break;  // list membership is the mixer's business
        case VoiceOp::Play:
            if (length == 0)
                break;
            // Play restarts a playing voice, resumes a paused one where it was, and starts a
            // stopped one from its current position, with the gain set at once rather than ramped.
            if (state == VoiceState::Playing) {
                SeekTo(0);
            } else if (state == VoiceState::Stopped) {
                gain.Snap(mute ? 0.0f : volume);
            }
            state = VoiceState::Playing;
            break;
        case VoiceOp::Pause:
            if (state == VoiceState::Playing)
                state = VoiceState::Paused;
            break;
        case VoiceOp::UnPause:
            if (state == VoiceState::Paused)
                state = VoiceState::Playing;
            break;
        case VoiceOp::Stop:
            state = VoiceState::Stopped;
            SeekTo(0);
            break;
        case VoiceOp::Seek:
            // The value is in seconds: 1.5 at 44100 Hz is frame 66150.
            SeekTo(static_cast<int64_t>(std::llround(_cmd.value * frequency)));
            break;
        case VoiceOp::Volume:
            volume = static_cast<float>(_cmd.value);
            gain.SetTarget(mute ? 0.0f : volume);
            break;
        case VoiceOp::Pitch:
            pitch = static_cast<float>(_cmd.value);
            break;
        case VoiceOp::Loop: {
            const bool on = _cmd.value != 0.0;
            if (on == loop)
                break;
            // Input read ahead was read under the old rule (wrapped or zero-filled at the end):
            // start reading again from where the listener is.
            const auto here = static_cast<int64_t>(std::floor(ClipPosition()));
            loop = on;
            SeekTo(here);
            break;
        }
        case VoiceOp::Mute:
            mute = _cmd.value != 0.0;
            gain.SetTarget(mute ? 0.0f : volume);
            break;
        case VoiceOp::Group:
            groupIndex = static_cast<int>(_cmd.value);
            break;
        case VoiceOp::Resampler:
            resampler.Attach(std::move(offered));
            break;
        case VoiceOp::FixedResampler:
            resampler.AttachFixed(std::move(offeredFixed));
            break;
    }
    Publish();
    // Stored after Publish with release order, so a thread that reads this number with acquire
    // also sees the state and time the command led to.
    ackSeq.store(_cmd.seq, std::memory_order_release);
}

bool Voice::Render(float* _bus, float* _scratch, int _frames) {
    if (state != VoiceState::Playing || _frames <= 0)
        return false;
    // Clip frames per output frame: 44100 Hz at pitch 2 against a 48000 Hz mixer gives 1.8375.
    const double step = static_cast<double>(frequency) * pitch / kMixerRate;
    if (step <= 0.0)
        return false;  // pitch 0 holds the voice where it is
    // SeekTo also clears skipped, so the sum below can leave it out.
    if (streamBehind)
        SeekTo(base);
    int n = _frames;
    bool ends = false;
    if (!loop) {
        const double left = static_cast<double>(length) - (static_cast<double>(base) + resampler.Position());
        // A result of n + 1 means the end lies beyond this block; otherwise only the frames up to
        // the end are mixed, and the voice then stops and rewinds.
        const int needed = resampler.FramesUntil(left, step, n);
        if (needed <= n) {
            n = needed;
            ends = true;
        }
    }
    if (n > 0) {
        resampler.Render(*this, _scratch, n, step);
        gain.MixStereo(_scratch, _bus, n);
    }
    if (ends) {
        state = VoiceState::Stopped;
        SeekTo(0);
    }
    Publish();
    return n > 0;
}

void Voice::Skip(int _frames) {
    if (state != VoiceState::Playing || _frames <= 0 || length <= 0)
        return;
    gain.Advance(_frames);
    const double step = static_cast<double>(frequency) * pitch / kMixerRate;
    if (step <= 0.0)
        return;
    double p = static_cast<double>(base) + skipped + resampler.Position() + _frames * step;
    if (p >= static_cast<double>(length)) {
        if (!loop) {
            state = VoiceState::Stopped;
            SeekTo(0);
            Publish();
            return;
        }
        p = std::fmod(p, static_cast<double>(length));
    }
    // Whole frames go to base and the rest to skipped, so repeated skips keep the fraction. In a
    // looping clip of 1000, 1010.5 wraps to 10.5: base 10, skipped 0.5.
    base = static_cast<int64_t>(std::floor(p));
    skipped = p - static_cast<double>(base);
    readPos = base;
    resampler.Reset();
    streamBehind = true;
    Publish();
}

}  // namespace fb
