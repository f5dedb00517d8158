// One node frame at 1920 x 1080: a background picture, a picture layer and three particle effects
// (ash, fog, fireflies) held at 500 particles each, as a busy node shows them. "Update" is the
// frame's simulation and draw list; "Paint" adds painting it in the offscreen software renderer, the
// worst case (a window paints on the graphics card).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/PlatformComponents.h"
#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/device/Random.h"
#include "platform/object/World.h"
#include "platform/particles/ParticleEffects.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Picture.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/FramePlanner.h"
#include "platform/ui/Image.h"
#include "presentation/ParticleSizerManager.h"

namespace {

using namespace fb;

constexpr int kPerEffect = 500;

// The scene both benchmarks share, fully built in the constructor so that the timed loops hold
// only frames. canvas and systems are plain pointers that this struct never deletes.
struct NodeFrame {
    World world;
    Canvas* canvas = nullptr;
    std::vector<ParticleSystem*> systems;
    std::unique_ptr<Renderer> renderer;

    explicit NodeFrame(bool _paint) {
        Log::SetPrintLevel(LogLevel::Error);
        RegisterPlatformComponents();
        ParticleSizerManager::Register();
        // A fixed seed, set before the effects are created, keeps random draws repeatable between
        // runs.
        Random::Seed(11);
        Device::SetScreenSize(1920, 1080);
        Object* canvasObj = Object::Create("Canvas");
        canvas = canvasObj->AddComponent<Canvas>();
        canvasObj->AddComponent<CanvasScaler>()->matchWidthOrHeight = 1;
        // A painted background and a half-transparent layer, as full-screen pictures of their own.
        std::vector<uint8_t> back(1920 * 1080 * 4), layer(1920 * 1080 * 4);
        for (size_t i = 0; i < back.size(); i += 4) {
            // The red byte wraps at 256: it steps up every 7,919 bytes, slightly more than a row
            // of 7,680, so the bands slant.
            back[i] = uint8_t(i / 7919), back[i + 1] = 40, back[i + 2] = 60, back[i + 3] = 255;
            // Alpha goes by column: i / 4 is the pixel and % 1920 its column, so 0 to 699 are
            // opaque and the rest clear.
            layer[i] = 200, layer[i + 1] = 90, layer[i + 2] = 30,
            layer[i + 3] = (i / 4) % 1920 < 700 ? 255 : 0;
        }
        for (auto* pixels : {&back, &layer}) {
            Object* o = Object::Create("Picture", canvasObj);
            o->rect.Stretch();
            o->AddComponent<Image>()->SetSprite(
                Sprite{Picture::FromPixels(1920, 1080, *pixels, "bench"), {}, "bench"});
        }
        for (const char* e : {"ash", "fog", "fireflies"}) {
            Object* fx = ParticleEffects::Instantiate(std::string("Particles/") + e, canvasObj);
            ParticleSizerManager::InitEffect(*fx);
            auto* ps = fx->GetComponentInChildren<ParticleSystem>(true);
            ps->main.maxParticles = kPerEffect;
            // Set before Emit, so that the burst starts with it: at 1/60 a tick, a lifetime of
            // 1000 spans 60,000 ticks.
            ps->main.startLifetime = MinMaxCurve::Constant(1000);
            ps->Emit(kPerEffect);
            systems.push_back(ps);
        }
        // Without _paint the renderer stays null and no draw handler is subscribed.
        if (_paint) {
            renderer = SdlRenderer::CreateOffscreen(1920, 1080);
            renderer->SetDrawOnDemand(false);
            // The handler keeps this, so a NodeFrame must stay where it was built.
            world.drawPhase.Subscribe([this] { DrawWorld(*renderer, world); });
        }
        // Ten untimed frames, run last so that they cover the pictures, the effects and any draw
        // handler.
        for (int i = 0; i < 10; ++i) world.Tick(1 / 60.);
    }
    // Read after the timed loop, the sum shows whether the load held: three full effects give
    // 1,500.
    int Particles() const {
        int n = 0;
        for (auto* s : systems) n += s->particleCount();
        return n;
    }
};

void BM_NodeFrameUpdate(benchmark::State& _state) {
    NodeFrame n(false);
    DrawList list;
    for (auto _ : _state) {
        n.world.Tick(1 / 60.);
        list.Clear();
        n.canvas->Collect(list);
        // Hashing makes the list's contents count as used; its cost is part of the measured time.
        benchmark::DoNotOptimize(list.Hash());
    }
    _state.counters["particles"] = n.Particles();
    // The list is cleared every frame, so this is the last frame's count, not a total.
    _state.counters["commands"] = double(list.size());
}
BENCHMARK(BM_NodeFrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_NodeFramePaint(benchmark::State& _state) {
    NodeFrame n(true);
    // Painting happens inside Tick, through the drawPhase handler.
    for (auto _ : _state) n.world.Tick(1 / 60.);
    _state.counters["particles"] = n.Particles();
}
BENCHMARK(BM_NodeFramePaint)->Unit(benchmark::kMillisecond);

}  // namespace
