// A node change on the demo story, played headless as the game runs it (the offscreen renderer
// builds every changed frame and paints only for screenshots, so painting is left out): from the
// request on one node until the next node is built and fading in. The work beyond the designed fade
// is the time of the frame that loads the scene and of the loading frames after it, less the median
// cost of a frame of the fade itself (FB_BENCH_DETAIL=1 prints each node). Reported over every demo node: p50
// and p95 in milliseconds (budget: 5 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GameControl.h"
#include "core/NodeManager.h"
#include "game/GameComponents.h"
#include "platform/PlatformComponents.h"
#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/io/Files.h"
#include "platform/object/World.h"
#include "platform/resources/ResourceStore.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/FramePlanner.h"

namespace {

using namespace fb;
using Clock = std::chrono::steady_clock;

std::vector<std::string> DemoNodes() {
    std::vector<std::string> names;
    for (auto& root : ResourceStore::Roots()) {
        std::error_code ec;
        for (auto& e : std::filesystem::directory_iterator(std::filesystem::path(root) / "Nodes", ec))
            if (e.path().extension() == ".xml")
                names.push_back(e.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

double Percentile(std::vector<double> _v, double _p) {
    std::sort(_v.begin(), _v.end());
    return _v[static_cast<size_t>(_p * static_cast<double>(_v.size() - 1) + 0.5)];
}

void NodeChange(benchmark::State& _state) {
    Log::SetPrintLevel(LogLevel::Off);
    // The data folder in memory where there is one: the trophies won on reaching a node are saved, and
    // the flushes of a save have their own budget; they are not node-change work.
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string dir = (root / "fb_bench_node_change").string();
    std::filesystem::remove_all(dir);
    Files::SetDataPath(dir);
    Device::SetScreenSize(1280, 720);
    auto renderer = SdlRenderer::CreateOffscreen(1280, 720);
    World world;
    world.drawPhase.Subscribe([&] { DrawWorld(*renderer, world); });
    RegisterPlatformComponents();
    RegisterGameComponents();
    RegisterGameScenes(world);
    world.LoadSceneAsync(0);
    auto tick = [&] { world.Tick(1.0 / 60.0); };
    for (int i = 0;
         i < 1200 && !(GameControl::instance && GameControl::instance->gameState == GameState::Menu); ++i)
        tick();
    GameControl& gc = *GameControl::instance;
    gc.CreateNewCampaing("bench", "FERRIK", CampaignDifficulty::Easy, true);

    auto timedTick = [&] {
        auto t0 = Clock::now();
        tick();
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    };
    std::vector<double> beyondFade;
    const auto nodes = DemoNodes();
    for (auto _ : _state) {
        beyondFade.clear();
        for (const std::string& name : nodes) {
            auto t0 = Clock::now();
            gc.LoadNodeSceneFromMenu(name, false);
            double work = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            // The fade to black: frames of the designed fade, whose median is the cost of a frame.
            std::vector<double> fade;
            int guard = 0;
            while (gc.gameState == GameState::Loading && guard++ < 600) fade.push_back(timedTick());
            // The fade's last frame loaded the scene: from there until the node is on screen (or has
            // ended elsewhere: a movie going on, the thank-you screen) every frame is the change's work.
            double loadFrame = fade.empty() ? 0 : fade.back();
            if (!fade.empty())
                fade.pop_back();
            std::sort(fade.begin(), fade.end());
            const double frameCost = fade.empty() ? 0 : fade[fade.size() / 2];
            work += loadFrame - frameCost;
            guard = 0;
            while (guard++ < 600) {
                auto* n = gc.nodeMgr.get();
                if (!n || n->nodeReady || gc.gameState != GameState::Node)
                    break;
                work += timedTick() - frameCost;
            }
            if (std::getenv("FB_BENCH_DETAIL"))
                std::fprintf(stderr, "%s load %.2f frame %.2f loading frames %d work %.2f\n", name.c_str(),
                             loadFrame, frameCost, guard, work);
            beyondFade.push_back(std::max(0.0, work));
        }
    }
    _state.counters["nodes"] = static_cast<double>(beyondFade.size());
    _state.counters["p50_ms"] = Percentile(beyondFade, 0.5);
    _state.counters["p95_ms"] = Percentile(beyondFade, 0.95);
    _state.counters["max_ms"] = *std::max_element(beyondFade.begin(), beyondFade.end());
    _state.counters["budget_ms"] = 5;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(NodeChange)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
