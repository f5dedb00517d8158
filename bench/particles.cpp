// Ten particle effects on one screen, every one the demo story has (more than any node shows at
// once): "Simulate" is the frame's updates alone, "Collect" adds building the canvas's draw list, and
// "Paint" adds painting every frame in the offscreen software renderer at 1280 x 720 and 1920 x 1080,
// which is what a window on a machine without a graphics card does too (SDL's software renderer on
// the window's surface).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/PlatformComponents.h"
#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/device/Random.h"
#include "platform/object/World.h"
#include "platform/particles/ParticleComponents.h"
#include "platform/particles/ParticleEffects.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/FramePlanner.h"
#include "presentation/ParticleSizerManager.h"

namespace {

using namespace fb;

const char* const kEffects[] = {"ash",  "dust",  "embers", "fireflies", "fog",
                                "rain", "smoke", "snow",   "sparkle",   "wind"};

struct Node {
    World world;
    Object* canvasObj = nullptr;
    Canvas* canvas = nullptr;
    std::vector<ParticleSystem*> systems;
    std::unique_ptr<Renderer> renderer;

    explicit Node(bool _paint, int _w = 1280, int _h = 720) {
        Log::SetPrintLevel(LogLevel::Error);
        RegisterPlatformComponents();
        RegisterParticleComponents();
        ParticleSizerManager::Register();
        Random::Seed(7);
        Device::SetScreenSize(_w, _h);
        canvasObj = Object::Create("Canvas");
        canvas = canvasObj->AddComponent<Canvas>();
        canvasObj->AddComponent<CanvasScaler>()->matchWidthOrHeight = 1;
        if (_paint) {
            renderer = SdlRenderer::CreateOffscreen(_w, _h);
            renderer->SetDrawOnDemand(false);
            world.drawPhase.Subscribe([this] { DrawWorld(*renderer, world); });
        }
        for (const char* e : kEffects) {
            Object* fx = ParticleEffects::Instantiate(std::string("Particles/") + e, canvasObj);
            ParticleSizerManager::InitEffect(*fx);
            fx->GetComponentsInChildren<ParticleSystem>(systems, true);
        }
        for (int i = 0; i < 120; ++i) world.Tick(1 / 60.);  // past the fade-ins, in full swing
    }
    int Particles() const {
        int n = 0;
        for (auto* s : systems) n += s->particleCount();
        return n;
    }
};

void BM_ParticlesSimulate(benchmark::State& _state) {
    Node n(false);
    for (auto _ : _state) n.world.Tick(1 / 60.);
    _state.counters["particles"] = n.Particles();
}
BENCHMARK(BM_ParticlesSimulate)->Unit(benchmark::kMicrosecond);

void BM_ParticlesCollect(benchmark::State& _state) {
    Node n(false);
    DrawList list;
    for (auto _ : _state) {
        n.world.Tick(1 / 60.);
        list.Clear();
        n.canvas->Collect(list);
        benchmark::DoNotOptimize(list.Hash());
    }
    _state.counters["particles"] = n.Particles();
    _state.counters["commands"] = double(list.size());
}
BENCHMARK(BM_ParticlesCollect)->Unit(benchmark::kMicrosecond);

void BM_ParticlesPaint(benchmark::State& _state) {
    Node n(true, int(_state.range(0)), int(_state.range(1)));
    for (auto _ : _state) n.world.Tick(1 / 60.);
    _state.counters["particles"] = n.Particles();
}
BENCHMARK(BM_ParticlesPaint)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace
