#pragma once
// The game's audio mixer: a tree of groups, Master -> Music, VoiceBook, VoiceChoices, Sfx, each
// summing the sources routed to it, and parameters exposed by name:
//   "masterVol", "musicVol", "voiceBookVol", "voiceChoicesVol", "efxVol"  group volumes in dB
//       (0 dB leaves the sound as it is, -6 dB about halves it, -144 dB or less is silence);
//   "pitchBend"  a pitch shift on VoiceBook that keeps the tempo (1 = off; 0.5 .. 2).
// Calls come from the game thread and never wait for the audio thread: values are handed over
// through atomics and the command queue.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/MixerGroup.h"

namespace fb {

class MixerCore;

class Mixer {
public:
    static constexpr float kSilentDb = -144.0f;
    static constexpr float kMinPitchBend = 0.5f;
    static constexpr float kMaxPitchBend = 2.0f;

    Mixer();
    ~Mixer();

    // The game's one mixer, set by whoever owns it (the app, a test); null when there is none.
    static Mixer* Main();
    static void SetMain(Mixer* _mixer);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // False (and a warning) for a name that is not exposed or a value that is not a number.
    bool SetFloat(std::string_view _name, float _value);
    // The last value set (the default before that: 0 dB, pitch 1). False for an unknown name.
    bool GetFloat(std::string_view _name, float& _value) const;

    // By name ("VoiceBook") or path ("Master/VoiceBook"); null when there is none.
    const MixerGroup* FindGroup(std::string_view _nameOrPath) const;
    const MixerGroup& master() const;
    const std::vector<MixerGroup>& groups() const;

    // Once a frame on the game thread: frees what destroyed sources left to the audio thread,
    // sends commands that spilled over a full queue, and applies them itself when no device runs.
    void Update();

    // For sources and output devices.
    const std::shared_ptr<MixerCore>& core() const { return shared; }

    static float DecibelsToGain(float _db);

private:
    struct Param {
        std::string name;
        int group;
        bool pitch;
        float value;
    };

    std::shared_ptr<MixerCore> shared;
    std::vector<Param> params;
};

}  // namespace fb
