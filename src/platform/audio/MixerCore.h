#pragma once
// The part of a mixer shared by the game thread, the sources and the output device: the group
// tree, the command queue and the audio thread's state. It lives as long as anyone holds it, so a
// source or a device that outlives its Mixer object stays safe.
//
// Threads: the game thread posts commands and sets group targets (atomics); exactly one output
// device renders (its own thread, or the game thread for the offline device). The game never
// waits for the audio thread: a full queue spills into a game-side list that is sent later.
// While no device is attached, the game thread applies the commands itself.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioCommand.h"
#include "platform/audio/GainRamp.h"
#include "platform/audio/MixerGroup.h"
#include "platform/audio/Resampler.h"
#include "platform/audio/SpscQueue.h"

namespace fb {

class PitchShifter;
class Voice;

class MixerCore {
public:
    struct GroupDef {
        std::string name;
        int parent;  // index of an earlier group; -1 for the root
        bool pitchShift;
    };

    explicit MixerCore(const std::vector<GroupDef>& _layout);
    ~MixerCore();
    MixerCore(const MixerCore&) = delete;
    MixerCore& operator=(const MixerCore&) = delete;

    const std::vector<MixerGroup>& groups() const { return groupList; }

    // Game thread.
    void Post(const AudioCommand& _cmd);
    // The voice's source is gone: the audio thread drops it, then the memory is freed here.
    void Retire(std::unique_ptr<Voice> _voice);
    // Sends what spilled over, frees released voices; applies commands when no device runs.
    void Service();
    // A resampler state for a voice: a spare one left by a freed voice, else a new one (which takes
    // a few milliseconds to make). Null when soxr cannot make one.
    Resampler::StatePtr TakeResamplerState();
    // A fixed-ratio state from _inRate to the mixer rate, one-channel for a mono clip: a spare one
    // made for that rate and channel count, else a new one. Null for a ratio the fixed engine does
    // not take, or when soxr cannot make one.
    Resampler::FixedPtr TakeFixedResamplerState(int _inRate, bool _mono);
    // Only a spare one; null when none waits.
    Resampler::FixedPtr TakeSpareFixedResamplerState(int _inRate, bool _mono);
    size_t spareResamplerStates() const { return spareStates.size(); }
    size_t spareFixedResamplerStates(int _inRate, bool _mono) const;
    void SetGroupGain(int _group, float _gain);
    void SetGroupPitch(int _group, float _pitch);
    bool HasPitchShifter(int _group) const;
    // Output devices, on the game thread, around the life of their audio thread. One at a time.
    bool AttachDevice();
    void DetachDevice();
    bool hasDevice() const { return devices > 0; }
    size_t pendingVoiceFrees() const { return graveyard.size(); }

    // The device's thread: the next _frames stereo frames, interleaved, into _out.
    void Render(float* _out, int _frames);
    // The device's thread, for a device nobody hears: time moves on by _frames as Render would move
    // it (commands applied, voices ending and looping, gains gliding) with nothing decoded or mixed.
    void Skip(int64_t _frames);
    // For tests and meters; read on the rendering thread.
    const PitchShifter* pitchShifter(int _group) const;

private:
    struct GroupState;
    void RenderBlock(float* _out, int _frames);
    GroupState& GroupOf(const Voice& _voice);  // its group, or the nearest valid one
    void Drain();
    void Apply(const AudioCommand& _cmd);
    void FlushOverflow();
    void SweepGraveyard();

    std::vector<MixerGroup> groupList;
    std::vector<std::unique_ptr<GroupState>> state;
    SpscQueue<AudioCommand, 4096> queue;
    std::vector<AudioCommand> overflow;             // game thread
    std::vector<std::unique_ptr<Voice>> graveyard;  // game thread
    // States of freed voices, kept for the next voices that resample (game thread).
    std::vector<Resampler::StatePtr> spareStates;
    std::vector<Resampler::FixedPtr> spareFixed;  // of any rate and channel count
    int devices = 0;                              // game thread
    Voice* voices = nullptr;                      // rendering thread
    std::vector<float> scratch;                   // rendering thread
};

}  // namespace fb
