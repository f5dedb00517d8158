// The frame loop headless with 500 to 32,000 widgets (the cost per widget, us / widgets, should stay flat):
// updates (buttons, animators), layout and drawing into the offscreen software renderer. "Still" is an idle
// screen (drawn once, then skipped); "Changing" moves one widget every frame, so every frame is built and
// painted in full; "ChangingOnDemand" is the headless default, where changed frames are recorded and painted
// only for screenshots.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/PlatformComponents.h"
#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/object/World.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FramePlanner.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using namespace fb;

struct Screen {
    World world;
    std::unique_ptr<Renderer> renderer;
    Object* moving = nullptr;

    explicit Screen(int _widgets, bool _onDemand = false) {
        Log::SetPrintLevel(LogLevel::Error);
        RegisterPlatformComponents();
        Device::SetScreenSize(1280, 720);
        renderer = SdlRenderer::CreateOffscreen(1280, 720);
        renderer->SetDrawOnDemand(_onDemand);
        world.drawPhase.Subscribe([this] { DrawWorld(*renderer, world); });
        Object* canvas = Object::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        Object::Create("EventSystem", canvas)->AddComponent<EventSystem>();
        // Panels of 20 rows: an image, a label and a button each, as the menus are built.
        int made = 0;
        for (int p = 0; made < _widgets; ++p) {
            Object* panel = Object::Create("Panel" + std::to_string(p), canvas);
            panel->rect.Stretch();
            for (int r = 0; r < 20 && made < _widgets; ++r) {
                Object* row = Object::Create("Row" + std::to_string(r), panel);
                row->rect.SetAnchors({0, 0}, {0, 0});
                row->rect.SetPivot({0, 0});
                row->rect.SetAnchoredPosition({float((p % 8) * 240), float(r * 54)});
                row->rect.SetSizeDelta({230, 50});
                auto* img = row->AddComponent<Image>();
                img->SetColor({0.2f, 0.2f + 0.01f * float(r), 0.3f, 0.9f});
                ++made;
                if (made < _widgets) {
                    Object* label = Object::Create("Label", row);
                    label->rect.Stretch();
                    auto* t = label->AddComponent<Text>();
                    t->SetFontSize(24);
                    t->SetAlignment(TextAnchor::MiddleCenter);
                    t->SetText("Voce " + std::to_string(made));
                    ++made;
                }
                if (made < _widgets) {
                    row->AddComponent<Button>();
                    ++made;
                }
                if (r == 0)
                    row->AddComponent<Animator>();
            }
            if (!moving)
                moving = panel->GetChild(0);
        }
        world.Tick(1 / 60.);  // layout, fonts and textures warm
    }
};

void BM_FrameLoopStill(benchmark::State& _state) {
    Screen s(int(_state.range(0)));
    for (auto _ : _state) s.world.Tick(1 / 60.);
    _state.counters["redraws"] = double(s.renderer->redrawCount());
}
BENCHMARK(BM_FrameLoopStill)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(16000)
    ->Arg(32000)
    ->Unit(benchmark::kMicrosecond);

void Changing(benchmark::State& _state, bool _onDemand) {
    Screen s(int(_state.range(0)), _onDemand);
    float x = 0;
    for (auto _ : _state) {
        x = x > 100 ? 0 : x + 1;
        s.moving->rect.SetAnchoredX(x);
        s.world.Tick(1 / 60.);
    }
    _state.counters["redraws"] = double(s.renderer->redrawCount());
}

void BM_FrameLoopChanging(benchmark::State& _state) {
    Changing(_state, false);
}
BENCHMARK(BM_FrameLoopChanging)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_FrameLoopChangingOnDemand(benchmark::State& _state) {
    Changing(_state, true);
}
BENCHMARK(BM_FrameLoopChangingOnDemand)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
