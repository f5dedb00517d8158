/*
 * Plays a mixer through an SDL output device, which is opened paused, in place or on a thread of
 * its own, and pulls sound once a mixer is attached. An atomic state carries the result of a
 * background opening to the game thread, which joins the opener before it uses the device. Both
 * ways of opening begin with a full stop, so either can follow an earlier run.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <cstring>

#include "platform/audio/Mixer.h"
#include "platform/audio/MixerCore.h"
#include "platform/audio/MixerFormat.h"
#include "platform/device/Log.h"

namespace fb {

SdlAudioDevice::~SdlAudioDevice() {
    Stop();
}

bool SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error("Audio: SDL audio cannot start: {}", SDL_GetError());
        return false;
    }
    // Set before the device is tried, so that a failure further down still gets the subsystem shut
    // down.
    subsystemUp = true;
    SDL_AudioSpec want{};
    want.freq = kMixerRate;
    want.format = AUDIO_F32SYS;
    want.channels = kMixerChannels;
    want.samples = static_cast<Uint16>(bufferFrames);
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec got{};
    // The last 0 allows no change of format, so the callback can take its buffer as floats in the
    // mixer's layout.
    deviceId = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (deviceId == 0) {
        Log::Error("Audio: no output device: {}", SDL_GetError());
        return false;
    }
    Log::Info("Audio: {} at {} Hz, {} frames a callback", SDL_GetCurrentAudioDriver(), got.freq, got.samples);
    return true;
}

bool SdlAudioDevice::Start(Mixer& _mixer) {
    Stop();
    if (!Open()) {
        Stop();
        return false;
    }
    opening = Opening::Ready;
    return Attach(_mixer);
}

void SdlAudioDevice::OpenInBackground() {
    Stop();
    opening = Opening::Busy;
    opener = std::thread([this] {
        if (Open()) {
            opening = Opening::Ready;
            return;
        }
        // Shutting SDL's audio down after a failed probe takes as long as the probe (its back ends
        // unload): done here, it costs the game's frames nothing.
        if (subsystemUp) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            subsystemUp = false;
        }
        // Set last: Poll joins this thread once it sees a final state, and the slow shutdown must
        // be over by then.
        opening = Opening::Failed;
    });
}

SdlAudioDevice::Opening SdlAudioDevice::Poll() {
    Opening o = opening.load();
    if ((o == Opening::Ready || o == Opening::Failed) && opener.joinable())
        opener.join();
    return o;
}

bool SdlAudioDevice::Attach(Mixer& _mixer) {
    if (Poll() != Opening::Ready || deviceId == 0 || core)
        return false;
    if (!_mixer.core()->AttachDevice())
        return false;
    core = _mixer.core();
    // Unpaused only after core is set, because the audio thread reads that plain pointer without a
    // lock.
    SDL_PauseAudioDevice(deviceId, 0);
    return true;
}

void SdlAudioDevice::Stop() {
    if (opener.joinable())
        opener.join();  // SDL's opening cannot be cut short; it ends on its own
    opening = Opening::Idle;
    if (deviceId != 0) {
        SDL_CloseAudioDevice(deviceId);  // returns once the callback has finished for good
        deviceId = 0;
    }
    // Let go only after the close, since the callback renders through core without a reference of
    // its own.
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
    if (deviceId == 0 || opening.load() != Opening::Ready)
        return {};
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

void SdlAudioDevice::Callback(void* _self, uint8_t* _stream, int _bytes) {
    auto* self = static_cast<SdlAudioDevice*>(_self);
    // A frame is one float per channel: with two channels, 8192 bytes are 8192 / (4 * 2) = 1024
    // frames.
    const int frames = _bytes / static_cast<int>(sizeof(float) * kMixerChannels);
    if (!self->core) {  // not attached yet (the device runs only once attached, but be safe)
        std::memset(_stream, 0, size_t(_bytes));
        return;
    }
    self->core->Render(reinterpret_cast<float*>(_stream), frames);
}

}  // namespace fb
