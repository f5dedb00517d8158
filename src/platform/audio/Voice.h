#pragma once
// The audio thread's side of one AudioSource with one clip: its read position, resampler, gain
// and play state. The game thread creates it and hands it over with an Add command; from then on
// only the audio thread touches its playback fields, and the game only reads what is published
// (state, time and the last command seen) through atomics. After a Remove command the audio thread
// lets go of it by setting `released`, and only then does the game side free it.
// Resampler states (made on the game thread, where allocating is allowed) come with the voice (a
// fixed-ratio one for a clip that needs resampling at pitch 1, else a variable-rate one) or later
// (the variable-rate one, once the pitch moves) through `OfferResampler` and a Resampler command,
// and go back to the mixer's spares once the voice is released.
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/audio/AudioCommand.h"
#include "platform/audio/ClipStream.h"
#include "platform/audio/GainRamp.h"
#include "platform/audio/Resampler.h"

namespace fb {

enum class VoiceState : int { Stopped = 0, Playing = 1, Paused = 2 };

class Voice final : private Resampler::Source {
public:
    Voice(std::unique_ptr<ClipStream> _stream, int _group, float _volume, float _pitch, bool _loop,
          bool _mute, Resampler::StatePtr _resampler = nullptr, Resampler::FixedPtr _fixed = nullptr);

    // Game thread, just before posting the Resampler command that hands it over (once a voice).
    void OfferResampler(Resampler::StatePtr _state) { offered = std::move(_state); }
    // The same for the fixed-ratio state, made when the voice first plays (FixedResampler command).
    void OfferFixedResampler(Resampler::FixedPtr _fixed) { offeredFixed = std::move(_fixed); }
    // Game thread, once `released`: the state, for another voice.
    Resampler::StatePtr TakeResampler();
    Resampler::FixedPtr TakeFixedResampler() {
        return offeredFixed ? std::move(offeredFixed) : resampler.DetachFixed();
    }

    // Audio thread.
    void Apply(const AudioCommand& _cmd);
    // Adds this voice's next _frames frames into _bus; _scratch holds 2 * _frames floats. False when
    // it added nothing (stopped, paused, held at pitch 0).
    bool Render(float* _bus, float* _scratch, int _frames);
    // Moves on by _frames output frames as Render would, reading and decoding nothing: for a mixer
    // nobody hears, whose voices must still end when they would have. A voice heard again after
    // it reads on from where its time has got to.
    void Skip(int _frames);
    int group() const { return groupIndex; }
    // Its clip is a live stream (a movie's sound), which cannot be skipped over, only read.
    bool live() const { return stream && stream->live(); }

    // Published for the game thread.
    std::atomic<uint64_t> ackSeq{0};
    std::atomic<int> publishedState{static_cast<int>(VoiceState::Stopped)};
    std::atomic<double> publishedTime{0.0};
    std::atomic<bool> released{false};

    // The audio thread's list of live voices.
    Voice* prev = nullptr;
    Voice* next = nullptr;

private:
    void Pull(float* _stereo, int _frames) override;
    void SeekTo(int64_t _frame);
    double ClipPosition() const;  // in clip frames, within 0 .. length
    void Publish();

    std::unique_ptr<ClipStream> stream;
    Resampler resampler;
    Resampler::StatePtr offered;       // written by the game thread before the command that takes it
    Resampler::FixedPtr offeredFixed;  // the same
    GainRamp gain;
    int64_t length = 0;  // clip frames
    int frequency = 0;
    int64_t readPos = 0;        // next clip frame the stream hands out
    int64_t base = 0;           // clip frame at which the resampler was last reset
    double skipped = 0;         // the fraction of a clip frame that Skip moved past `base`
    bool streamBehind = false;  // Skip moved on without the stream: it is sought before reading
    VoiceState state = VoiceState::Stopped;
    int groupIndex = 0;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
};

}  // namespace fb
