#pragma once
// A world for particle tests, systems with plain settings, and a counter of warning and error lines.
#include <string>
#include <vector>

#include "platform/PlatformComponents.h"
#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/device/Random.h"
#include "platform/object/World.h"
#include "platform/particles/ParticleComponents.h"
#include "platform/particles/ParticleSystem.h"
#include "presentation/ParticleSizerManager.h"

namespace fb::test {

inline constexpr double kFrame = 1.0 / 60.0;

struct ParticleWorld {
    World world;
    ParticleWorld() {
        RegisterPlatformComponents();
        RegisterParticleComponents();
        ParticleSizerManager::Register();
        Device::SetScreenSize(1920, 1080);
        Random::Seed(1234);
    }
    void Frames(int _n) {
        for (int i = 0; i < _n; ++i) world.Tick(kFrame);
    }
};

// A system on its own object that emits nothing by itself and moves its particles only by what a
// test switches on: no start speed, no gravity, long lives, a point emitter.
inline ParticleSystem* QuietSystem(const std::string& _name = "ps", Object* _parent = nullptr) {
    Object* o = Object::Create(_name, _parent);
    // Built inactive, as templates build, so that it awakes with its settings in place.
    o->SetActive(false);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.startSpeed = MinMaxCurve::Constant(0);
    ps->main.startLifetime = MinMaxCurve::Constant(100);
    ps->main.duration = 100;
    ps->emission.rateOverTime = MinMaxCurve::Constant(0);
    ps->shape.enabled = false;
    o->SetActive(true);
    return ps;
}

inline void Advance(ParticleSystem& _ps, double _seconds) {
    int frames = int(_seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) _ps.Simulate(kFrame);
}

// Counts warning and error lines while it lives, keeping them for the failure message.
struct LogProblems {
    std::vector<std::string> lines;
    int id;
    LogProblems() {
        id = Log::AddListener([this](LogLevel _l, const std::string& _line) {
            if (_l >= LogLevel::Warning)
                lines.push_back(_line);
        });
    }
    ~LogProblems() { Log::RemoveListener(id); }
    std::string Joined() const {
        std::string s;
        for (auto& l : lines) s += l + "\n";
        return s;
    }
};

}  // namespace fb::test
