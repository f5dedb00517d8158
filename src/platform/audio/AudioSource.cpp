/*
 * Turns game-thread calls into numbered commands for a Voice. Setters keep the new value here and
 * post it through Send; stateSeq and timeSeq hold the number of the last command that changed
 * state or time. Until the voice acknowledges that number, state() and time() answer with the
 * expected value, afterwards with what the voice published. SetClip retires the old voice and
 * builds another from the stored volume, pitch, loop, mute and group. Resampler states are offered
 * to the voice before the command that makes it take them.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Mixer.h"
#include "platform/audio/MixerCore.h"
#include "platform/audio/MixerFormat.h"
#include "platform/audio/Voice.h"
#include "platform/device/Log.h"

namespace fb {

AudioSource::AudioSource(Mixer& _mixer)
    : core(_mixer.core()), group(&_mixer.master()), expectedState(VoiceState::Stopped) {}

AudioSource::~AudioSource() {
    if (voice)
        core->Retire(std::move(voice));
}

uint64_t AudioSource::Send(VoiceOp _op, double _value) {
    // Counts even without a voice, so numbers keep rising from one clip to the next; settings made
    // meanwhile reach the next voice through its constructor.
    ++seq;
    if (voice)
        core->Post({_op, voice.get(), seq, _value});
    return seq;
}

VoiceState AudioSource::state() const {
    if (!voice)
        return VoiceState::Stopped;
    // The acquire load has to come before the relaxed one, or an old state could pass for an
    // acknowledged one. With stateSeq 7 and ackSeq 6 the expected state is returned.
    if (voice->ackSeq.load(std::memory_order_acquire) >= stateSeq)
        return static_cast<VoiceState>(voice->publishedState.load(std::memory_order_relaxed));
    return expectedState;
}

bool AudioSource::isPlaying() const {
    return state() == VoiceState::Playing;
}

bool AudioSource::isPaused() const {
    return state() == VoiceState::Paused;
}

float AudioSource::time() const {
    if (!voice)
        return 0.0f;
    if (voice->ackSeq.load(std::memory_order_acquire) >= timeSeq)
        return static_cast<float>(voice->publishedTime.load(std::memory_order_relaxed));
    return static_cast<float>(expectedTime);
}

void AudioSource::SetClip(const AudioClip& _clip) {
    if (voice)
        core->Retire(std::move(voice));
    current = _clip;
    playable = false;
    resamples = false;
    fixedOwed = false;
    expectedState = VoiceState::Stopped;
    expectedTime = 0.0;
    if (!current)
        return;
    auto stream = current.OpenStream();
    playable = stream && stream->ok() && current.samples() > 0;
    // A clip at the mixer rate and pitch 1 is copied, one at another rate and pitch 1 goes through
    // a fixed-ratio state where that ratio has one (made when it first plays, or a spare one now);
    // either gets a variable-rate state once its pitch moves.
    Resampler::FixedPtr fixed;
    const bool wantsFixed = playable && rate == 1.0f && current.frequency() != kMixerRate &&
                            Resampler::FixedRatioTaken(current.frequency(), kMixerRate);
    const bool mono = current.channels() == 1;
    if (wantsFixed)
        fixed = core->TakeSpareFixedResamplerState(current.frequency(), mono);
    fixedOwed = wantsFixed && !fixed;
    // At pitch 1 a 48000 Hz clip leaves this false; a 44100 Hz clip sets it only when
    // FixedRatioTaken refuses its ratio.
    resamples = playable && (rate != 1.0f || (current.frequency() != kMixerRate && !wantsFixed));
    voice = std::make_unique<Voice>(std::move(stream), group->index(), vol, rate, looping, muted,
                                    resamples ? core->TakeResamplerState() : nullptr, std::move(fixed));
    // A fresh voice publishes Stopped at time 0 until it has seen anything newer.
    stateSeq = timeSeq = Send(VoiceOp::Add);
}

void AudioSource::SetOutputAudioMixerGroup(const MixerGroup* _group) {
    if (!_group)
        _group = &core->groups().front();
    // Commands carry just the group's index, which in another mixer would select an unrelated
    // group.
    if (_group->owner() != core.get()) {
        Log::Error("AudioSource: group \"{}\" belongs to another mixer; using Master", _group->path());
        _group = &core->groups().front();
    }
    group = _group;
    Send(VoiceOp::Group, group->index());
}

void AudioSource::PayFixedState() {
    // Cleared first, so the state is requested once per clip even if making it fails.
    fixedOwed = false;
    if (auto fixed = core->TakeFixedResamplerState(current.frequency(), current.channels() == 1)) {
        voice->OfferFixedResampler(std::move(fixed));
        Send(VoiceOp::FixedResampler);
    } else if (!resamples) {
        // soxr could not make it: the variable-rate engine plays the clip instead.
        voice->OfferResampler(core->TakeResamplerState());
        resamples = true;
        Send(VoiceOp::Resampler);
    }
}

void AudioSource::Play() {
    if (!voice || !playable)
        return;
    // Commands apply in order, so the resampler has to be sent before Play for the voice to start
    // with it.
    if (fixedOwed)
        PayFixedState();
    const VoiceState s = state();
    if (s == VoiceState::Playing) {
        expectedTime = 0.0;
        // The Play sent below gets number seq + 1, so nothing may be sent in between. With seq at
        // 11, time() reports 0 until 12 is acknowledged.
        timeSeq = seq + 1;
    }
    expectedState = VoiceState::Playing;
    stateSeq = Send(VoiceOp::Play);
}

void AudioSource::Pause() {
    if (!voice)
        return;
    const VoiceState s = state();
    expectedState = s == VoiceState::Playing ? VoiceState::Paused : s;
    stateSeq = Send(VoiceOp::Pause);
}

void AudioSource::UnPause() {
    if (!voice)
        return;
    const VoiceState s = state();
    expectedState = s == VoiceState::Paused ? VoiceState::Playing : s;
    stateSeq = Send(VoiceOp::UnPause);
}

void AudioSource::Stop() {
    if (!voice)
        return;
    expectedState = VoiceState::Stopped;
    expectedTime = 0.0;
    stateSeq = timeSeq = Send(VoiceOp::Stop);
}

void AudioSource::SetTime(float _seconds) {
    if (!voice || !playable)
        return;
    if (!std::isfinite(_seconds)) {
        Log::Warning("AudioSource: time {} ignored", _seconds);
        return;
    }
    // Whole frames, as the voice will land on them.
    const int64_t last = current.samples() - 1;
    // For a clip of one second at 44100 Hz, 0.5 gives frame 22050, 2.0 is held at frame 44099 and
    // a negative time at 0. A playable clip has at least one frame, so last is not below 0.
    const auto frame =
        std::clamp<int64_t>(std::llround(static_cast<double>(_seconds) * current.frequency()), 0, last);
    expectedTime = static_cast<double>(frame) / current.frequency();
    timeSeq = Send(VoiceOp::Seek, expectedTime);
}

void AudioSource::SetVolume(float _volume) {
    if (!std::isfinite(_volume))
        return;
    vol = std::clamp(_volume, 0.0f, 1.0f);
    Send(VoiceOp::Volume, vol);
}

void AudioSource::SetPitch(float _pitch) {
    if (!std::isfinite(_pitch))
        return;
    rate = std::clamp(_pitch, 0.0f, kMaxPitch);
    // resamples stays true when the pitch returns to 1, so a voice is offered this state once; it
    // goes ahead of the Pitch command that needs it.
    if (voice && playable && !resamples && rate != 1.0f) {
        // Made here rather than on the audio thread, which must not allocate.
        voice->OfferResampler(core->TakeResamplerState());
        resamples = true;
        Send(VoiceOp::Resampler);
    }
    Send(VoiceOp::Pitch, rate);
}

void AudioSource::SetLoop(bool _loop) {
    if (_loop == looping)
        return;
    looping = _loop;
    Send(VoiceOp::Loop, looping ? 1.0 : 0.0);
}

void AudioSource::SetMute(bool _mute) {
    if (_mute == muted)
        return;
    muted = _mute;
    Send(VoiceOp::Mute, muted ? 1.0 : 0.0);
}

}  // namespace fb
