#pragma once
// Plays one clip into one mixer group. Owned by the game; every call is made on the game thread
// and none waits for the audio thread. The audio thread renders a private Voice made for the
// current clip; destroying the source, or giving it another clip, hands that voice back to the
// mixer, which frees it once the audio thread has let go, so a source may be destroyed mid-play.
//
// Play      from the current time (0 after Stop, the end of the clip or a new clip); a source that
//           is already playing restarts from 0; a paused one resumes.
// Pause     keeps the time; UnPause resumes a paused source and does nothing otherwise.
// Stop      ends playback and rewinds to 0.
// isPlaying true while sound is being produced (false when paused, stopped or ended).
// What the game set is seen at once by the getters, even before the audio thread has applied it.
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixerGroup.h"

namespace fb {

class Mixer;
class MixerCore;
class Voice;
enum class VoiceState : int;
enum class VoiceOp : uint8_t;

class AudioSource {
public:
    static constexpr float kMaxPitch = 3.0f;

    explicit AudioSource(Mixer& _mixer);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // Setting a clip (even the same one) stops the source and rewinds it.
    void SetClip(const AudioClip& _clip);
    const AudioClip& clip() const { return current; }

    // Null routes to Master. A group of another mixer is refused with an error (Master is used).
    void SetOutputAudioMixerGroup(const MixerGroup* _group);
    const MixerGroup* outputAudioMixerGroup() const { return group; }

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const;
    bool isPaused() const;

    // Seconds into the clip, 0 .. length. Setting it moves playback there (or where Play starts).
    float time() const;
    void SetTime(float _seconds);
    float length() const { return current.length(); }

    float volume() const { return vol; }  // 0 .. 1, linear
    void SetVolume(float _volume);
    // Playback rate: 2 plays twice as fast and an octave higher. 0 .. kMaxPitch.
    float pitch() const { return rate; }
    void SetPitch(float _pitch);
    bool loop() const { return looping; }
    void SetLoop(bool _loop);
    // Silent while set, but time goes on.
    bool mute() const { return muted; }
    void SetMute(bool _mute);

private:
    VoiceState state() const;
    uint64_t Send(VoiceOp _op, double _value = 0.0);

    std::shared_ptr<MixerCore> core;
    const MixerGroup* group;
    AudioClip current;
    std::unique_ptr<Voice> voice;
    bool playable = false;   // the voice has something to play
    bool resamples = false;  // the voice has (or was offered) a resampler state
    // The clip needs a fixed-ratio state, made when it first plays: a screen's sources get their
    // clips when it is built (dozens at start-up), and each state takes a few milliseconds to make.
    bool fixedOwed = false;
    void PayFixedState();
    uint64_t seq = 0;
    // What the game expects until the audio thread has seen the command that set it.
    VoiceState expectedState;
    uint64_t stateSeq = 0;
    double expectedTime = 0.0;
    uint64_t timeSeq = 0;
    float vol = 1.0f;
    float rate = 1.0f;
    bool looping = false;
    bool muted = false;
};

}  // namespace fb
