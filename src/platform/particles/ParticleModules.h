#pragma once
// The settings of a particle system, grouped as effects are authored: the main settings, emission,
// the emitter's shape, and what happens to each particle over its life. Distances are canvas units
// (effects are authored on the 1920 x 1080 canvas, y up), times seconds, angles degrees
// counter-clockwise from the x axis. Settings "over the duration" are evaluated at the system's own
// normalised time; settings "over lifetime" at the particle's age over its lifetime.
#include <cstdint>
#include <vector>

#include "platform/object/Geometry.h"
#include "platform/particles/Curve.h"
#include "platform/particles/Gradient.h"

namespace fb {

enum class SimulationSpace { Local, World };

// Canvas units per second squared for a gravity modifier of 1: the usual 9.81 with a metre drawn as
// 100 canvas units.
inline constexpr float kParticleGravity = 981.f;

struct MainModule {
    float duration = 5;  // one cycle of emission (and of the "over the duration" settings)
    bool loop = true;
    bool prewarm = false;  // a looping system starts as if one cycle had already run
    float startDelay = 0;
    bool playOnAwake = true;
    MinMaxCurve startLifetime = MinMaxCurve::Constant(5);
    MinMaxCurve startSpeed = MinMaxCurve::Constant(100);
    MinMaxCurve startSize = MinMaxCurve::Constant(20);
    MinMaxCurve startRotation = MinMaxCurve::Constant(0);
    MinMaxGradient startColor;
    MinMaxCurve gravityModifier = MinMaxCurve::Constant(0);  // over the duration
    SimulationSpace simulationSpace = SimulationSpace::Local;
    float simulationSpeed = 1;
    int maxParticles = 1000;
};

struct ParticleBurst {
    float time = 0;  // into the cycle
    int minCount = 0;
    int maxCount = 0;
    int cycles = 1;  // 0: every repeatInterval until the cycle ends
    float repeatInterval = 0.01f;
    float probability = 1;
};

struct EmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime = MinMaxCurve::Constant(10);  // particles per second, over the duration
    std::vector<ParticleBurst> bursts;
};

// Where particles are born and which way they start. Box: anywhere in a scale.x by scale.y box;
// Circle: in a ring of the radius (radiusThickness 1 fills the disc, 0 only the rim), stretched by
// the scale, starting outwards from the centre; Edge: on a line of length 2 x radius x scale.x,
// starting along the shape's up. Box and Edge start along the shape's up; rotation turns the shape
// and its directions; spread scatters each direction by up to half of it either way.
struct ShapeModule {
    enum class Type { Box, Circle, Edge };

    bool enabled = true;
    Type shapeType = Type::Circle;
    float radius = 1;
    float radiusThickness = 1;
    float arc = 360;  // Circle: the part of the ring used, from angle 0 counter-clockwise
    Vec3 position{0, 0, 0};
    float rotation = 0;
    Vec3 scale{1, 1, 1};
    float spread = 0;
};

// An extra velocity over lifetime, added to the particle's own; radial moves away from the centre
// of the system (towards it when negative); speedModifier multiplies the whole velocity.
struct VelocityOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve x = MinMaxCurve::Constant(0);
    MinMaxCurve y = MinMaxCurve::Constant(0);
    MinMaxCurve z = MinMaxCurve::Constant(0);  // kept for effects written with one; 2D ignores it
    MinMaxCurve radial = MinMaxCurve::Constant(0);
    MinMaxCurve speedModifier = MinMaxCurve::Constant(1);
};

// An acceleration over lifetime (canvas units per second squared), accumulated into the velocity.
struct ForceOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve x = MinMaxCurve::Constant(0);
    MinMaxCurve y = MinMaxCurve::Constant(0);
    MinMaxCurve z = MinMaxCurve::Constant(0);
};

// Multiplies the start colour over lifetime: fades in and out through the alpha keys.
struct ColorOverLifetimeModule {
    bool enabled = false;
    Gradient color;
};

// Multiplies the start size over lifetime.
struct SizeOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve size = MinMaxCurve::Constant(1);
};

// A smooth wander of its own for each particle (fireflies, motes): a velocity of up to strength
// canvas units per second whose direction turns about frequency times a second.
struct NoiseModule {
    bool enabled = false;
    float strength = 0;
    float frequency = 0.5f;
};

struct Particle {
    Vec2 position;       // local space, or canvas space when simulated in world space
    Vec2 velocity;       // its own: start speed, gravity and forces
    Vec2 drawnVelocity;  // the velocity it moved with last step (streaks follow it)
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float size = 1;      // start size times size over lifetime
    float rotation = 0;  // degrees
    Color startColor;
    Color color;  // start colour times colour over lifetime
    // The particle's own picks, made once at its birth so that it behaves the same all its life.
    float pickVelocity = 0;
    float pickForce = 0;
    float pickSize = 0;
    float pickGravity = 0;
    float noisePhaseX = 0;
    float noisePhaseY = 0;
    float noiseRate = 1;
};

}  // namespace fb
