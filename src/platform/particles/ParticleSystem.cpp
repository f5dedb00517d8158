/*
 * Emits particles over a single or looping cycle, moves them until they die, and switches between
 * stopped, playing and paused. Frame time enters through Simulate and reaches Step, which ages the
 * live particles first and then has EmitOver work out how many new ones the elapsed stretch owes;
 * EmitOne builds each of them. Prewarm runs the same Step ahead of time. The random picks come
 * from one stream, which has to be seeded first, by Restart or by an Emit on a system that never
 * started. The live particles sit in one vector, which UIParticles reads for drawing.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "platform/device/Random.h"
#include "platform/object/Object.h"
#include "platform/particles/ParticleJson.h"

namespace fb {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
// A cycle shorter than this would make the emission loop spin.
constexpr double kMinDuration = 0.01;
// Frame steps of the prewarm: fine enough for the slow effects that prewarm (fog, motes). A long
// cycle is prewarmed in at most kMaxPrewarmSteps coarser steps, so that starting an effect stays
// a bounded amount of work whatever its duration.
constexpr double kPrewarmStep = 1.0 / 30.0;
constexpr double kMaxPrewarmSteps = 600;
// Ages add up frame times in floats: a particle of one second dies on the 60th frame of 1/60 s even
// when the sum comes out a hair short.
constexpr float kAgeSlack = 1e-5f;

bool Dead(const Particle& _p) {
    return _p.age >= _p.lifetime - kAgeSlack;
}

// A smooth wave close to the sine (within 0.001): the wander needs smoothness, not the last digit,
// and a library sine of a growing angle is most of the cost of a frame of motes and fireflies.
float Wave(float _x) {
    constexpr float pi = std::numbers::pi_v<float>;
    _x -= kTwoPi * std::floor((_x + pi) / kTwoPi);  // into [-pi, pi)
    // A parabola through 0 at 0 and ±pi and through ±1 at ±pi/2; the next line bends it towards
    // the sine. At pi/6 it gives 0.556, which the correction brings to 0.5.
    float y = (4 / pi) * _x - (4 / (pi * pi)) * _x * std::fabs(_x);
    return 0.225f * (y * std::fabs(y) - y) + y;
}

Vec2 Rotate(Vec2 _v, float _degrees) {
    if (_degrees == 0)
        return _v;
    float a = _degrees * kDegToRad;
    float c = std::cos(a), s = std::sin(a);
    return {_v.x * c - _v.y * s, _v.x * s + _v.y * c};
}

}  // namespace

template <typename F>
void ParticleSystem::ForSystems(bool _withChildren, F&& _f) {
    if (!_withChildren || !gameObject()) {
        _f(*this);
        return;
    }
    std::vector<ParticleSystem*> all;
    object().GetComponentsInChildren<ParticleSystem>(all, true);
    for (ParticleSystem* s : all) _f(*s);
}

// A paused system goes on where it was, with its old stream; a stopped one starts a new cycle with
// a new seed; a playing one is left alone.
void ParticleSystem::Play(bool _withChildren) {
    ForSystems(_withChildren, [](ParticleSystem& _s) {
        if (_s.state == State::Paused)
            _s.state = State::Playing;
        else if (_s.state == State::Stopped)
            _s.Restart();
    });
}

// Stopping a paused system also unfreezes its leftover particles, since Simulate holds back only
// the paused state.
void ParticleSystem::Stop(bool _withChildren, StopBehavior _behavior) {
    ForSystems(_withChildren, [_behavior](ParticleSystem& _s) {
        _s.state = State::Stopped;
        if (_behavior == StopBehavior::StopEmittingAndClear)
            _s.live.clear();
    });
}

void ParticleSystem::Pause(bool _withChildren) {
    ForSystems(_withChildren, [](ParticleSystem& _s) {
        if (_s.state == State::Playing)
            _s.state = State::Paused;
    });
}

void ParticleSystem::Clear(bool _withChildren) {
    ForSystems(_withChildren, [](ParticleSystem& _s) { _s.live.clear(); });
}

bool ParticleSystem::isEmitting() const {
    return state == State::Playing && delayLeft <= 0 && !cycleDone && emission.enabled;
}

void ParticleSystem::Reseed() {
    stream = Random::Engine()();
    seeded = true;
}

float ParticleSystem::Pick() {
    // splitmix64: a full-period step and a strong mix; the top 24 bits make the float.
    stream += 0x9E3779B97F4A7C15ull;
    uint64_t z = stream;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The shift leaves 24 bits, which a float holds exactly, so the largest result is
    // 16777215/16777216 and 1 is never returned.
    return float(z >> 40) * (1.0f / 16777216.0f);
}

// Particles left from an earlier run stay in the list and live on. The seed and the Playing state
// must be set before Prewarm, whose steps draw picks and emit only while playing.
void ParticleSystem::Restart() {
    Reseed();
    state = State::Playing;
    everPlayed = true;
    cycleTime = 0;
    rateCarry = 0;
    cycleDone = false;
    delayLeft = std::max(0.f, main.startDelay);
    if (main.prewarm && main.loop)
        Prewarm();
}

void ParticleSystem::Prewarm() {
    // One whole cycle run in advance, delay included: the effect is already in full swing when shown.
    double saved = delayLeft;
    // The delay is set aside so that the steps emit from the first one on; once restored, it still
    // holds back the emission that follows.
    delayLeft = 0;
    double duration = std::max(double(main.duration), kMinDuration);
    // A cycle of 60 s would need 1800 steps, so it runs in 600 steps of 0.1 s instead.
    int steps = int(std::clamp(std::ceil(duration / kPrewarmStep), 1.0, kMaxPrewarmSteps));
    for (int i = 0; i < steps; ++i) Step(duration / steps);
    delayLeft = saved;
}

void ParticleSystem::Awake() {
    // everPlayed keeps a system that was started and stopped before its Awake from being started
    // again.
    if (main.playOnAwake && !everPlayed)
        Play(false);
}

void ParticleSystem::Update(double _dt) {
    Simulate(_dt);
}

void ParticleSystem::Simulate(double _seconds) {
    if (state == State::Paused || _seconds <= 0)
        return;
    Step(_seconds * std::max(0.f, main.simulationSpeed));
}

float ParticleSystem::CycleFraction() const {
    double duration = std::max(double(main.duration), kMinDuration);
    return float(std::clamp(cycleTime / duration, 0.0, 1.0));
}

void ParticleSystem::Step(double _dt) {
    if (_dt <= 0)
        return;
    // Ageing comes before emission, so that a new particle is not aged by the frame it is born in.
    // It also runs when stopped, which lets leftovers finish their lives.
    Age(float(_dt));
    if (state != State::Playing)
        return;
    double remaining = _dt;
    // Only the part of the frame after the delay emits: with 0.04 s of delay left, a step of 0.1 s
    // emits over 0.06 s.
    if (delayLeft > 0) {
        double d = std::min(delayLeft, remaining);
        delayLeft -= d;
        remaining -= d;
    }
    double duration = std::max(double(main.duration), kMinDuration);
    // Splits the step at cycle ends. With a looping cycle of 1 s, at 0.9 and a step of 0.3, it
    // emits over 0.9 to 1.0 and then over 0 to 0.2, so bursts at the start of the new cycle are
    // not missed.
    while (remaining > 1e-12 && !cycleDone) {
        double step = std::min(remaining, duration - cycleTime);
        EmitOver(cycleTime, cycleTime + step);
        cycleTime += step;
        remaining -= step;
        if (cycleTime >= duration - 1e-9) {
            if (main.loop)
                cycleTime = 0;
            else
                cycleDone = true;
        }
    }
    if (cycleDone && live.empty())
        state = State::Stopped;
}

void ParticleSystem::EmitOver(double _from, double _to) {
    if (!emission.enabled)
        return;
    double duration = std::max(double(main.duration), kMinDuration);
    int count = 0;
    const MinMaxCurve& r = emission.rateOverTime;
    // A pick is drawn only for the two modes that choose between two values; the others leave the
    // stream untouched.
    bool randomRate = r.mode == MinMaxCurve::Mode::TwoConstants || r.mode == MinMaxCurve::Mode::TwoCurves;
    float rate = std::max(0.f, r.Evaluate(float(_from / duration), randomRate ? Pick() : 0.f));
    rateCarry += double(rate) * (_to - _from);
    // A hair of slack: 60 frames of 1/60 s at 10 per second owe 10 particles, not 9.999999.
    double whole = std::floor(rateCarry + 1e-6);
    // The slack above can round up past what is owed, so the rest is kept from going negative.
    rateCarry = std::max(0.0, rateCarry - whole);
    count += int(std::min(whole, double(INT_MAX / 2)));
    for (const ParticleBurst& b : emission.bursts) {
        // The stretch includes its start and excludes its end, so a burst on the border of two
        // steps fires once, in the later one.
        auto fire = [&](double _t) {
            if (_t < _from || _t >= _to || _t >= duration)
                return;
            if (b.probability < 1 && Pick() > b.probability)
                return;
            // A maximum below the minimum counts as the minimum. With 3 and 5, the pick adds 0, 1
            // or 2, giving 3 to 5.
            int lo = std::max(0, b.minCount), hi = std::max(lo, b.maxCount);
            // Summed in a wide type: counts set from code are not bounded as the reader bounds them.
            long long picked = lo + (long long)(Pick() * float((long long)hi - lo + 1));
            count = int(std::min<long long>((long long)count + std::min<long long>(hi, picked), INT_MAX));
        };
        double interval = std::max(double(b.repeatInterval), 0.001);
        if (b.cycles <= 0) {
            // Jumps to the first repeat not before _from: with time 0, interval 0.25 and _from
            // 0.5, k starts at 2.
            double k0 = std::max(0.0, std::ceil((_from - b.time) / interval - 1e-9));
            for (double k = k0;; k += 1) {
                double t = b.time + k * interval;
                if (t >= _to || t >= duration)
                    break;
                fire(t);
            }
        } else {
            for (int k = 0; k < b.cycles; ++k) fire(b.time + k * interval);
        }
    }
    if (count <= 0)
        return;
    // Particles beyond maxParticles are dropped, not owed: rateCarry has already been reduced by
    // them.
    int room = std::max(0, main.maxParticles - particleCount());
    count = std::min(count, room);
    WorldTransform toCanvas;
    if (main.simulationSpace == SimulationSpace::World && gameObject())
        toCanvas = object().GetWorldTransform();
    for (int i = 0; i < count; ++i) EmitOne(toCanvas);
}

// Ignores the state, the start delay and emission.enabled, but still respects maxParticles. A zero
// or negative count emits nothing.
void ParticleSystem::Emit(int _count) {
    if (!seeded)
        Reseed();
    WorldTransform toCanvas;
    if (main.simulationSpace == SimulationSpace::World && gameObject())
        toCanvas = object().GetWorldTransform();
    int room = std::max(0, main.maxParticles - particleCount());
    for (int i = 0; i < std::min(_count, room); ++i) EmitOne(toCanvas);
}

void ParticleSystem::EmitOne(const WorldTransform& _toCanvas) {
    float frac = CycleFraction();
    // The picks are always drawn in the same order, so that a seed fixes every particle.
    float u = Pick(), v = Pick(), w = Pick();
    Particle p;
    Vec2 pos{0, 0};
    float angle = 90;
    if (shape.enabled) {
        switch (shape.shapeType) {
            case ShapeModule::Type::Box:
                pos = {(u - 0.5f) * shape.scale.x, (v - 0.5f) * shape.scale.y};
                break;
            case ShapeModule::Type::Circle: {
                float a = u * std::clamp(shape.arc, 0.f, 360.f);
                // Thickness 0 leaves only the rim, 1 the full disc. For a full disc, v = 0.25
                // lands at half the radius, which encloses a quarter of the area.
                float inner = 1 - std::clamp(shape.radiusThickness, 0.f, 1.f);
                // Uniform over the ring's area, not bunched at the centre.
                float r = std::sqrt(inner * inner + (1 - inner * inner) * v) * shape.radius;
                pos = {std::cos(a * kDegToRad) * r * shape.scale.x,
                       std::sin(a * kDegToRad) * r * shape.scale.y};
                angle = a;
                break;
            }
            case ShapeModule::Type::Edge:
                pos = {(u * 2 - 1) * shape.radius * shape.scale.x, 0};
                break;
        }
        // spread is the full width of the fan: 30 turns the direction by up to 15 degrees either
        // way.
        angle += (w - 0.5f) * shape.spread + shape.rotation;
        // The offset is added after the turn, so that rotation spins the shape about its own
        // centre and does not swing its position.
        pos = Rotate(pos, shape.rotation) + Vec2{shape.position.x, shape.position.y};
    }
    float speed = main.startSpeed.Evaluate(frac, Pick());
    p.velocity = Vec2{std::cos(angle * kDegToRad), std::sin(angle * kDegToRad)} * speed;
    // The lower bound keeps Refresh and Age from dividing by zero.
    p.lifetime = std::max(0.001f, main.startLifetime.Evaluate(frac, Pick()));
    p.startSize = std::max(0.f, main.startSize.Evaluate(frac, Pick()));
    p.rotation = main.startRotation.Evaluate(frac, Pick());
    p.startColor = main.startColor.Evaluate(Pick());
    // These picks are kept for life, so a particle holds its place between two curves instead of
    // jumping every frame.
    p.pickVelocity = Pick();
    p.pickForce = Pick();
    p.pickSize = Pick();
    p.pickGravity = Pick();
    p.noisePhaseX = Pick() * kTwoPi;
    p.noisePhaseY = Pick() * kTwoPi;
    p.noiseRate = 0.7f + 0.6f * Pick();
    if (main.simulationSpace == SimulationSpace::World) {
        // World particles are fixed in canvas space at birth, so later moves of the object do not
        // carry them along.
        p.position = _toCanvas.Apply(pos);
        p.velocity = p.velocity * _toCanvas.scale;
        p.startSize *= (std::fabs(_toCanvas.scale.x) + std::fabs(_toCanvas.scale.y)) / 2;
    } else {
        p.position = pos;
    }
    p.drawnVelocity = p.velocity;
    // Size and colour are needed at once, as the particle may be drawn before its first Age.
    Refresh(p);
    live.push_back(p);
}

// Works from the start values each time, so the curves' factors do not pile up from frame to
// frame.
void ParticleSystem::Refresh(Particle& _p) const {
    float t = std::clamp(_p.age / _p.lifetime, 0.f, 1.f);
    _p.size = _p.startSize;
    if (sizeOverLifetime.enabled)
        _p.size *= std::max(0.f, sizeOverLifetime.size.Evaluate(t, _p.pickSize));
    _p.color = _p.startColor;
    if (colorOverLifetime.enabled)
        _p.color = Multiply(_p.color, colorOverLifetime.color.Evaluate(t));
}

void ParticleSystem::Age(float _dt) {
    if (live.empty())
        return;
    // The gravity curve is read at the system's place in its cycle, the other curves at the
    // particle's share of its own life.
    float frac = CycleFraction();
    const VelocityOverLifetimeModule& vol = velocityOverLifetime;
    const ForceOverLifetimeModule& fol = forceOverLifetime;
    bool radial = vol.enabled && !vol.radial.IsZero();
    Vec2 centre{0, 0};
    if (radial && main.simulationSpace == SimulationSpace::World && gameObject())
        centre = object().GetWorldTransform().Apply(Vec2{0, 0});
    float omega = kTwoPi * noise.frequency;
    for (Particle& p : live) {
        p.age += _dt;
        if (Dead(p))
            continue;
        float t = p.age / p.lifetime;
        p.velocity.y -= kParticleGravity * main.gravityModifier.Evaluate(frac, p.pickGravity) * _dt;
        if (fol.enabled)
            p.velocity =
                p.velocity + Vec2{fol.x.Evaluate(t, p.pickForce), fol.y.Evaluate(t, p.pickForce)} * _dt;
        // Gravity and forces build up in p.velocity; the velocity module and the noise are added
        // to this copy, so they act for one frame only.
        Vec2 v = p.velocity;
        if (vol.enabled) {
            v = v + Vec2{vol.x.Evaluate(t, p.pickVelocity), vol.y.Evaluate(t, p.pickVelocity)};
            if (radial) {
                Vec2 d = p.position - centre;
                float len = std::sqrt(d.x * d.x + d.y * d.y);
                // A particle at the centre has no outward direction, and dividing by its distance
                // would blow up. Elsewhere d / len is a unit vector: (3, 4) at radial speed 10
                // adds (6, 8).
                if (len > 1e-4f)
                    v = v + d * (vol.radial.Evaluate(t, p.pickVelocity) / len);
            }
        }
        if (noise.enabled && noise.strength != 0) {
            float a = omega * p.noiseRate * p.age;
            v = v + Vec2{Wave(p.noisePhaseX + a), Wave(p.noisePhaseY + a * 0.83f)} * noise.strength;
        }
        // Applied last, so it scales the whole motion, noise included, without changing the stored
        // velocity.
        if (vol.enabled)
            v = v * vol.speedModifier.Evaluate(t, p.pickVelocity);
        p.position = p.position + v * _dt;
        p.drawnVelocity = v;
        Refresh(p);
    }
    // The dead are removed after the loop, because erasing inside it would invalidate the
    // iteration.
    std::erase_if(live, Dead);
}

void ParticleSystem::ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) {
    ParticleJson::ReadSystem(*this, _props, _ctx);
}

}  // namespace fb
