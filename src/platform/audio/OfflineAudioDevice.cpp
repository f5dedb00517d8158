/*
 * Drives a MixerCore from the caller's thread: Start claims its single device slot, Render pulls
 * blocks from it, and Stop gives the slot back. Advance turns seconds into a frame count, then
 * either renders that many or lets the core skip them. Both routes add to the same rendered total.
 */
#include "platform/audio/OfflineAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Mixer.h"
#include "platform/audio/MixerCore.h"
#include "platform/audio/MixerFormat.h"

namespace fb {

OfflineAudioDevice::~OfflineAudioDevice() {
    Stop();
}

bool OfflineAudioDevice::Start(Mixer& _mixer) {
    Stop();
    if (!_mixer.core()->AttachDevice())
        return false;
    // Kept only once attached, so that after a refused start Stop does not detach another device.
    core = _mixer.core();
    return true;
}

void OfflineAudioDevice::Stop() {
    if (!core)
        return;
    // Detaching applies the commands still queued, so it comes before the reference is dropped.
    core->DetachDevice();
    core.reset();
}

void OfflineAudioDevice::Render(float* _out, int64_t _frames) {
    if (_frames <= 0)
        return;
    if (!core) {
        std::fill(_out, _out + _frames * kMixerChannels, 0.0f);
    } else {
        for (int64_t done = 0; done < _frames;) {
            const int n = static_cast<int>(std::min<int64_t>(_frames - done, kMaxBlockFrames));
            core->Render(_out + done * kMixerChannels, n);
            done += n;
        }
    }
    rendered += _frames;
}

std::vector<float> OfflineAudioDevice::Render(int64_t _frames) {
    std::vector<float> out(static_cast<size_t>(std::max<int64_t>(_frames, 0)) * kMixerChannels);
    Render(out.data(), _frames);
    return out;
}

int64_t OfflineAudioDevice::Advance(double _seconds) {
    if (!(_seconds > 0.0))
        return 0;
    advanced += _seconds;
    // The running total is rounded, not each step, so errors do not add up: three calls worth 0.48
    // frames each give 0, 1 and 0.
    const auto target = static_cast<int64_t>(std::llround(advanced * kMixerRate));
    const int64_t frames = target - advancedFrames;
    advancedFrames = target;
    // Capture needs real samples, so it overrides silent.
    if (silent && core && !capture) {
        core->Skip(frames);
        rendered += frames;
        return frames;
    }
    block.resize(static_cast<size_t>(kMaxBlockFrames) * kMixerChannels);
    for (int64_t done = 0; done < frames;) {
        const int n = static_cast<int>(std::min<int64_t>(frames - done, kMaxBlockFrames));
        Render(block.data(), n);
        if (capture)
            captured.insert(captured.end(), block.begin(), block.begin() + n * kMixerChannels);
        done += n;
    }
    return frames;
}

std::vector<float> OfflineAudioDevice::TakeCaptured() {
    // The swap leaves captured empty for the next stretch.
    std::vector<float> out;
    out.swap(captured);
    return out;
}

double OfflineAudioDevice::secondsRendered() const {
    return static_cast<double>(rendered) / kMixerRate;
}

}  // namespace fb
