// Instantiating a template or a particle effect from any text and running it for a few frames:
// what reads is built, what does not is logged, and nothing runs away in time or memory.
// FUZZ_FRAMES frames of 1/60 s: a few for screens, more for effects, whose work is in the frames.
#include "FuzzSupport.h"
#include "platform/PlatformComponents.h"
#include "platform/device/Device.h"
#include "platform/device/Random.h"
#include "platform/object/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Templates.h"

#ifndef FUZZ_FRAMES
#define FUZZ_FRAMES 3
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size) {
    static const bool registered = [] {
        fb::fuzz::QuietLog();
        fb::RegisterPlatformComponents();
        fb::Device::SetScreenSize(1920, 1080);
        return true;
    }();
    (void)registered;
    fb::Random::Seed(1234);
    fb::World world;
    fb::Object* canvas = fb::Object::Create("Canvas");
    canvas->AddComponent<fb::Canvas>();
    fb::Templates::InstantiateFromText(std::string(fb::fuzz::Text(_data, _size)), canvas, "fuzz");
    for (int i = 0; i < FUZZ_FRAMES; ++i) world.Tick(1.0 / 60.0);
    return 0;
}
