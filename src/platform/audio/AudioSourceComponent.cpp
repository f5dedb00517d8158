/*
 * Wraps an AudioSource on the main mixer for use from templates. The constructor creates it if a
 * mixer exists; otherwise src stays null and the calls do nothing beyond remembering the group
 * name and playOnAwake. ReadProperties applies template values, and OnEnable and OnDisable tie
 * playback to the object's active state.
 */
#include "platform/audio/AudioSourceComponent.h"

#include <nlohmann/json.hpp>

#include "platform/audio/Mixer.h"
#include "platform/device/Log.h"
#include "platform/object/TemplateContext.h"

namespace fb {

AudioSourceComponent::AudioSourceComponent() {
    if (Mixer* m = Mixer::Main()) {
        src = std::make_unique<AudioSource>(*m);
        src->SetOutputAudioMixerGroup(m->FindGroup(groupName));
    }
}

AudioSourceComponent::~AudioSourceComponent() = default;

void AudioSourceComponent::SetClip(const AudioClip& _clip) {
    if (src)
        src->SetClip(_clip);
}

void AudioSourceComponent::SetClipPath(const std::string& _path) {
    if (!src)
        return;  // without a mixer there is nothing to play it through
    AudioClip clip = AudioClip::FromResource(_path);
    // A missing resource leaves the previous clip in place; FromResource has already logged it.
    if (clip.valid())
        SetClip(clip);
}

void AudioSourceComponent::SetOutput(const std::string& _groupName) {
    groupName = _groupName;
    if (src && Mixer::Main())
        src->SetOutputAudioMixerGroup(Mixer::Main()->FindGroup(_groupName));
}

// Keys that are absent or of another type leave the current value alone. playOnAwake is read here
// but acts at the next OnEnable.
void AudioSourceComponent::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext&) {
    if (_p.contains("output") && _p["output"].is_string())
        SetOutput(_p["output"].get<std::string>());
    if (_p.contains("clip") && _p["clip"].is_string())
        SetClipPath(_p["clip"].get<std::string>());
    if (src && _p.contains("volume") && TemplateContext::IsNumber(_p["volume"]))
        src->SetVolume(TemplateContext::Float(_p["volume"]));
    if (src && _p.contains("loop") && _p["loop"].is_boolean())
        src->SetLoop(_p["loop"].get<bool>());
    if (_p.contains("playOnAwake") && _p["playOnAwake"].is_boolean())
        playOnAwake = _p["playOnAwake"].get<bool>();
}

void AudioSourceComponent::Play() {
    if (src)
        src->Play();
}

void AudioSourceComponent::Stop() {
    if (src)
        src->Stop();
}

void AudioSourceComponent::OnEnable() {
    // OnDisable stops and rewinds, so enabling again starts from 0 instead of resuming.
    if (playOnAwake)
        Play();
}

void AudioSourceComponent::OnDisable() {
    // A source on an inactive object is silent, as a player expects of a hidden panel.
    Stop();
}

}  // namespace fb
