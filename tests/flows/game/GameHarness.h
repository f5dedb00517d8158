#pragma once
// Plays the real game headless for a flow test: a fresh data folder, the real scenes and components,
// a fixed 60 fps clock. Taps go through the real raycast. Every frame is planned (not painted) with
// the canvases' reuse checked: a canvas drawn from its old list although its tree has changed (a
// change that nothing marked) fails the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/GameControl.h"
#include "game/GameComponents.h"
#include "platform/PlatformComponents.h"
#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/io/Files.h"
#include "platform/object/ComponentRegistry.h"
#include "platform/object/World.h"
#include "platform/render/FramePlan.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FramePlanner.h"

namespace fb::testing {

class GameHarness {
public:
    explicit GameHarness(const std::string& _name, bool _freshFolder = true, GameLaunchOptions _launch = {}) {
        dataDir = std::filesystem::temp_directory_path() /
                  ("fatebook_flow_" + _name + "_" + std::to_string(::getpid()));
        if (_freshFolder)
            std::filesystem::remove_all(dataDir);
        Files::SetDataPath(dataDir.string());
        Device::SetScreenSize(1920, 1080);
        Log::ClearHistory();
        RegisterPlatformComponents();
        RegisterGameComponents();
        RegisterGameScenes(world, _launch);
        Canvas::SetCheckReuse(world, true);
        world.drawPhase.Subscribe([this] {
            plan.Reset(Device::ScreenWidth(), Device::ScreenHeight());
            PlanFrame(world, plan);
        });
    }
    ~GameHarness() {
        if (Canvas::reuseMismatches(world) > 0)
            ADD_FAILURE() << Canvas::reuseMismatches(world)
                          << " frames drew a canvas from an old list although its tree had changed";
    }

    void Boot() { world.LoadSceneAsync(0); }
    void Frames(int _n) {
        for (int i = 0; i < _n; ++i) world.Tick(1.0 / 60.0);
    }
    void Seconds(double _s) { Frames(static_cast<int>(_s * 60.0 + 0.5)); }
    // Boots and plays until the start-up has reached the menu (or gives up after 20 s).
    bool BootToMenu() {
        Boot();
        for (int i = 0; i < 1200; ++i) {
            Frames(1);
            if (GameControl::instance && GameControl::instance->gameState == GameState::Menu)
                return true;
        }
        return false;
    }
    bool Click(const std::string& _path) {
        Object* o = Object::FindGlobal(_path);
        EventSystem* es = EventSystem::Current();
        return o && o->activeInHierarchy() && es && es->Click(o);
    }
    GameControl& gc() { return *GameControl::instance; }
    std::string File(const std::string& _name) const { return (dataDir / _name).string(); }

    World world;
    FramePlan plan;
    std::filesystem::path dataDir;
};

}  // namespace fb::testing
