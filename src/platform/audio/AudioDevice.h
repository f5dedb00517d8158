#pragma once
// Where a mixer's output goes. A device pulls audio from one mixer, at the mixer format
// (48000 Hz, stereo, float), from Start until Stop. Start and Stop are called on the game thread.
// SdlAudioDevice plays it through the sound card on SDL's audio thread; OfflineAudioDevice renders
// on demand on the caller's thread, for tests and headless runs.
namespace fb {

class Mixer;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // False (with an error line) when the device cannot run or the mixer already has a device.
    virtual bool Start(Mixer& _mixer) = 0;
    virtual void Stop() = 0;
    virtual bool isRunning() const = 0;
};

}  // namespace fb
