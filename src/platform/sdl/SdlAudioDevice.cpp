#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include "platform/audio/Mixer.h"
#include "platform/audio/MixerCore.h"
#include "platform/audio/MixerFormat.h"
#include "platform/device/Log.h"

namespace fb {

SdlAudioDevice::~SdlAudioDevice() {
    Stop();
}

bool SdlAudioDevice::Start(Mixer& _mixer) {
    Stop();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error("Audio: SDL audio cannot start: {}", SDL_GetError());
        return false;
    }
    subsystemUp = true;
    if (!_mixer.core()->AttachDevice()) {
        Stop();
        return false;
    }
    core = _mixer.core();
    SDL_AudioSpec want{};
    want.freq = kMixerRate;
    want.format = AUDIO_F32SYS;
    want.channels = kMixerChannels;
    want.samples = static_cast<Uint16>(bufferFrames);
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec got{};
    deviceId = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (deviceId == 0) {
        Log::Error("Audio: no output device: {}", SDL_GetError());
        Stop();
        return false;
    }
    Log::Info("Audio: {} at {} Hz, {} frames a callback", SDL_GetCurrentAudioDriver(), got.freq, got.samples);
    SDL_PauseAudioDevice(deviceId, 0);
    return true;
}

void SdlAudioDevice::Stop() {
    if (deviceId != 0) {
        SDL_CloseAudioDevice(deviceId);  // returns once the callback has finished for good
        deviceId = 0;
    }
    if (core) {
        core->DetachDevice();
        core.reset();
    }
    if (subsystemUp) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemUp = false;
    }
}

std::string SdlAudioDevice::driverName() const {
    if (deviceId == 0)
        return {};
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

void SdlAudioDevice::Callback(void* _self, uint8_t* _stream, int _bytes) {
    auto* self = static_cast<SdlAudioDevice*>(_self);
    const int frames = _bytes / static_cast<int>(sizeof(float) * kMixerChannels);
    self->core->Render(reinterpret_cast<float*>(_stream), frames);
}

}  // namespace fb
