#pragma once
// Sound-card output through SDL2: the default playback device, opened at the mixer format
// (SDL converts if the hardware wants something else), with SDL's audio thread pulling from the
// mixer. The callback only renders: it never waits for the game.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace fb {

class MixerCore;

class SdlAudioDevice : public AudioDevice {
public:
    // Frames per callback: about 21 ms at 48000 Hz.
    explicit SdlAudioDevice(int _bufferFrames = 1024) : bufferFrames(_bufferFrames) {}
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool Start(Mixer& _mixer) override;
    void Stop() override;
    bool isRunning() const override { return deviceId != 0; }
    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...), empty when not running.
    std::string driverName() const;

private:
    static void Callback(void* _self, uint8_t* _stream, int _bytes);

    int bufferFrames;
    uint32_t deviceId = 0;
    bool subsystemUp = false;
    std::shared_ptr<MixerCore> core;
};

}  // namespace fb
