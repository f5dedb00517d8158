#pragma once
// Sound-card output through SDL2: the default playback device, opened at the mixer format
// (SDL converts if the hardware wants something else), with SDL's audio thread pulling from the
// mixer. The callback only renders: it never waits for the game.
// Opening a sound card can take a while (SDL's ALSA back end waits on a device that is not there),
// so the app opens it in the background (OpenInBackground, then Poll each frame and Attach once it
// is ready) while the first frames are drawn; Start does all of it at once.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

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

    enum class Opening { Idle, Busy, Ready, Failed };
    // Starts opening the default device on a thread of its own, paused and not yet pulling audio.
    void OpenInBackground();
    // Game thread: where the background opening stands (Ready and Failed are final).
    Opening Poll();
    // Game thread, once Poll says Ready: the device starts pulling from the mixer.
    bool Attach(Mixer& _mixer);
    void Stop() override;
    bool isRunning() const override { return deviceId != 0 && core != nullptr; }
    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...), empty when not running.
    std::string driverName() const;

private:
    static void Callback(void* _self, uint8_t* _stream, int _bytes);
    bool Open();  // subsystem and device, paused; any thread

    std::thread opener;
    std::atomic<Opening> opening{Opening::Idle};

    int bufferFrames;
    // Written by the opening thread, read by the game: atomic, so that a look while it opens is safe.
    std::atomic<uint32_t> deviceId{0};
    bool subsystemUp = false;
    std::shared_ptr<MixerCore> core;
};

}  // namespace fb
