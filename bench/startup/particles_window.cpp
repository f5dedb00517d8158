// Particle effects in a real window, painted at 60 frames a second by the renderer the machine gets
// (the same choice as the game's, see --renderer), over the title picture as the main menu shows it.
//   bench_startup_particles W H [--renderer auto|gl|software] [--direct] EFFECT...
// --direct draws every particle at full resolution (no reduced layer), to compare.
// EFFECT is a path under Particles/ ("Menu/FogMainMenu", "embers") or "all" for the ten effects of
// the demo story. Every second it prints "MS TICKS PAINTED BUSY" (milliseconds since start, frames of
// the loop, frames that changed and were painted, microseconds spent working in all those frames) so
// that run.sh can take the rates over its own window of time; it runs until killed. The loop is paced
// to fixed deadlines as the game's is (FramePacer): a frame that fits in its sixtieth of a second
// never makes the loop slower.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/PlatformComponents.h"
#include "platform/device/Device.h"
#include "platform/device/FramePacer.h"
#include "platform/device/Log.h"
#include "platform/device/Random.h"
#include "platform/object/World.h"
#include "platform/particles/ParticleComponents.h"
#include "platform/particles/ParticleEffects.h"
#include "platform/particles/UIParticles.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/FramePlanner.h"
#include "platform/ui/Image.h"
#include "presentation/ParticleSizerManager.h"

using namespace fb;

int main(int _argc, char** _argv) {
    if (_argc < 4) {
        std::fprintf(stderr, "usage: %s W H [--renderer auto|gl|software] EFFECT...\n", _argv[0]);
        return 2;
    }
    int w = std::atoi(_argv[1]), h = std::atoi(_argv[2]);
    RendererChoice choice = RendererChoice::Auto;
    std::vector<std::string> effects;
    bool direct = false;
    for (int i = 3; i < _argc; ++i) {
        std::string a = _argv[i];
        if (a == "--renderer" && i + 1 < _argc) {
            if (!ParseRendererChoice(_argv[++i], choice))
                return 2;
        } else if (a == "--direct") {
            direct = true;
        } else if (a == "all") {
            for (const char* e :
                 {"ash", "dust", "embers", "fireflies", "fog", "rain", "smoke", "snow", "sparkle", "wind"})
                effects.push_back(e);
        } else {
            effects.push_back(a);
        }
    }
    Log::SetPrintLevel(LogLevel::Info);
    World world;
    RegisterPlatformComponents();
    RegisterParticleComponents();
    ParticleSizerManager::Register();
    Random::Seed(7);
    auto renderer = SdlRenderer::CreateWindowed("particles", w, h, false, choice);
    if (!renderer)
        return 1;
    Device::SetScreenSize(renderer->width(), renderer->height());
    Object* canvasObj = Object::Create("Canvas");
    canvasObj->AddComponent<Canvas>();
    canvasObj->AddComponent<CanvasScaler>()->matchWidthOrHeight = 1;
    Object* back = Object::Create("Background", canvasObj);
    back->rect.Stretch();
    back->AddComponent<Image>()->SetSpritePath("Sprites/013");
    for (auto& e : effects) {
        Object* fx = ParticleEffects::Instantiate(std::string(ParticleEffects::kFolder) + e, canvasObj);
        if (!fx)
            return 1;
        ParticleSizerManager::InitEffect(*fx);
        std::vector<UIParticles*> drawers;
        fx->GetComponentsInChildren<UIParticles>(drawers, true);
        for (auto* d : drawers) d->reducedLayer = !direct;
    }
    using namespace std::chrono;
    auto start = steady_clock::now(), nextPrint = start + seconds(1);
    FramePacer pacer(60);
    auto last = start;
    long long busy = 0;
    while (true) {
        auto frameStart = steady_clock::now();
        if (renderer->PollWindowEvents())
            break;
        world.Tick(duration<double>(frameStart - last).count());
        last = frameStart;
        DrawWorld(*renderer, world);
        if (frameStart >= nextPrint) {
            std::printf("%lld %lu %lu %lld\n",
                        (long long)duration_cast<milliseconds>(frameStart - start).count(),
                        world.frameCount(), renderer->redrawCount(), busy);
            std::fflush(stdout);
            nextPrint += seconds(1);
        }
        busy += duration_cast<microseconds>(steady_clock::now() - frameStart).count();
        pacer.Wait();
    }
    return 0;
}
