/*
 * Turns parameters set by name into group gains and pitches on a shared MixerCore. SetFloat finds
 * the name in params, checks the value, keeps it for GetFloat and hands it to the core, volumes as
 * linear gain and pitch as a ratio. Group lookups and Update go straight to the core.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/MixerCore.h"
#include "platform/device/Log.h"

namespace fb {
namespace {

// These are indices into Layout and must keep its order, since parents and params address groups
// by them.
enum Group { kMaster = 0, kMusic, kVoiceBook, kVoiceChoices, kSfx };

const std::vector<MixerCore::GroupDef>& Layout() {
    static const std::vector<MixerCore::GroupDef> layout = {
        {"Master", -1, false},        {"Music", kMaster, false},
        {"VoiceBook", kMaster, true}, {"VoiceChoices", kMaster, false},
        {"Sfx", kMaster, false},
    };
    return layout;
}

}  // namespace

namespace {
Mixer* mainMixer = nullptr;
}

Mixer* Mixer::Main() {
    return mainMixer;
}
void Mixer::SetMain(Mixer* _mixer) {
    mainMixer = _mixer;
}

Mixer::Mixer() : shared(std::make_shared<MixerCore>(Layout())) {
    // The core's groups start at gain 1 and pitch 1, which these defaults match, so nothing is
    // sent here.
    params = {
        {"masterVol", kMaster, false, 0.0f},
        {"musicVol", kMusic, false, 0.0f},
        {"voiceBookVol", kVoiceBook, false, 0.0f},
        {"voiceChoicesVol", kVoiceChoices, false, 0.0f},
        {"efxVol", kSfx, false, 0.0f},
        {"pitchBend", kVoiceBook, true, 1.0f},
    };
}

Mixer::~Mixer() {
    // Another mixer may have been made the main one since; it stays registered.
    if (mainMixer == this)
        mainMixer = nullptr;
}

float Mixer::DecibelsToGain(float _db) {
    // The negated comparison also turns NaN into silence. Above the limit, -20 dB gives 0.1 and
    // +20 dB gives 10.
    if (!(_db > kSilentDb))
        return 0.0f;
    return std::pow(10.0f, _db / 20.0f);
}

bool Mixer::SetFloat(std::string_view _name, float _value) {
    auto it = std::find_if(params.begin(), params.end(), [&](const Param& _p) { return _p.name == _name; });
    if (it == params.end()) {
        Log::Warning("Mixer: no exposed parameter \"{}\"", _name);
        return false;
    }
    // Infinities are refused too, so silence has to be asked for with a finite value such as -144.
    if (!std::isfinite(_value)) {
        Log::Warning("Mixer: \"{}\" cannot be set to {}", _name, _value);
        return false;
    }
    if (it->pitch) {
        const float clamped = std::clamp(_value, kMinPitchBend, kMaxPitchBend);
        if (clamped != _value)
            Log::Warning("Mixer: \"{}\" {} is out of range, using {}", _name, _value, clamped);
        // GetFloat reports the clamped value: setting 3 reads back as 2.
        it->value = clamped;
        shared->SetGroupPitch(it->group, clamped);
    } else {
        it->value = _value;
        shared->SetGroupGain(it->group, DecibelsToGain(_value));
    }
    return true;
}

bool Mixer::GetFloat(std::string_view _name, float& _value) const {
    for (const auto& p : params) {
        if (p.name == _name) {
            _value = p.value;
            return true;
        }
    }
    return false;
}

const MixerGroup* Mixer::FindGroup(std::string_view _nameOrPath) const {
    for (const auto& g : shared->groups())
        if (g.name() == _nameOrPath || g.path() == _nameOrPath)
            return &g;
    return nullptr;
}

const MixerGroup& Mixer::master() const {
    return shared->groups().front();
}

const std::vector<MixerGroup>& Mixer::groups() const {
    return shared->groups();
}

void Mixer::Update() {
    shared->Service();
}

}  // namespace fb
