#pragma once
// A particle system: emits particles from its shape and moves them every frame by its modules.
// Time comes only from the frame (Update's dt, or Simulate in tests and benchmarks). Randomness comes
// from fb::Random: each start of the system takes one number from it to seed the system's own
// stream, from which every pick of its particles is drawn. A seeded run therefore emits the same
// particles, and the game's other draws from fb::Random do not depend on how many particles the
// frames happened to emit. Drawing is the business of a UIParticles on the same object.
//
// States: stopped (nothing emitted; particles left over still live out their lives), playing, paused
// (everything frozen). A non-looping system stops by itself once its cycle has ended and its last
// particle has died. Deactivating the object freezes it as it is; it goes on when shown again.
#include <cstdint>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/RectTransform.h"
#include "platform/particles/ParticleModules.h"

namespace fb {

class ParticleSystem : public Component {
public:
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    VelocityOverLifetimeModule velocityOverLifetime;
    ForceOverLifetimeModule forceOverLifetime;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    NoiseModule noise;

    // _withChildren: the systems on the objects below this one too.
    void Play(bool _withChildren = true);
    void Stop(bool _withChildren = true, StopBehavior _behavior = StopBehavior::StopEmitting);
    void Pause(bool _withChildren = true);
    void Clear(bool _withChildren = true);
    // Emits _count particles now, playing or not.
    void Emit(int _count);
    // Advances this system by _seconds of frame time (what each frame's update does).
    void Simulate(double _seconds);

    bool isPlaying() const { return state == State::Playing; }
    bool isPaused() const { return state == State::Paused; }
    bool isStopped() const { return state == State::Stopped; }
    // Playing, past the start delay and inside a cycle that still emits.
    bool isEmitting() const;
    int particleCount() const { return static_cast<int>(live.size()); }
    const std::vector<Particle>& particles() const { return live; }
    // Seconds into the current cycle.
    double time() const { return cycleTime; }

    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;
    const char* TypeName() const override { return "ParticleSystem"; }

protected:
    void Awake() override;
    void Update(double _dt) override;

private:
    enum class State { Stopped, Playing, Paused };

    void Restart();
    void Prewarm();
    void Step(double _dt);
    void Age(float _dt);
    void EmitOver(double _from, double _to);
    void EmitOne(const WorldTransform& _toCanvas);
    void Refresh(Particle& _p) const;
    float CycleFraction() const;
    float Pick();  // in [0, 1), from the system's own stream
    void Reseed();
    template <typename F>
    void ForSystems(bool _withChildren, F&& _f);

    State state = State::Stopped;
    std::vector<Particle> live;
    double cycleTime = 0;
    double delayLeft = 0;
    double rateCarry = 0;    // the fraction of a particle the rate has owed since the last emission
    bool cycleDone = false;  // a non-looping system whose cycle has ended
    bool everPlayed = false;
    uint64_t stream = 0;
    bool seeded = false;
};

}  // namespace fb
