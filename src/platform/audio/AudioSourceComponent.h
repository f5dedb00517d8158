#pragma once
// An audio source on an object, as screens and templates use one: its clip from the built-in
// resource store, its mixer group, volume and loop set in the template. It plays through the main
// mixer and stops with its object.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/Component.h"

namespace fb {

class AudioSourceComponent : public Component {
public:
    AudioSourceComponent();
    ~AudioSourceComponent() override;
    const char* TypeName() const override { return "AudioSource"; }
    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;

    // Null when the game runs without a mixer.
    AudioSource* source() { return src.get(); }
    void SetClip(const AudioClip& _clip);
    void SetClipPath(const std::string& _resourcePath);
    void SetOutput(const std::string& _groupName);
    void Play();
    void Stop();
    bool isPlaying() const { return src && src->isPlaying(); }

    bool playOnAwake = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<AudioSource> src;
    std::string groupName = "Sfx";
};

}  // namespace fb
