#pragma once
// Reads a particle system's settings from its template entry. A setting of the wrong form keeps its
// default and leaves a warning line naming the template, the object and the setting.
//
//   {"type": "ParticleSystem",
//    "main": {"duration": 10, "loop": true, "prewarm": true, "startDelay": 0, "playOnAwake": false,
//             "startLifetime": [10, 14], "startSpeed": 20, "startSize": [500, 900], "startRotation": 0,
//             "startColor": "#D8DDE0" or {"min": "#..", "max": [r, g, b, a]},
//             "gravityModifier": 0, "simulationSpace": "Local" | "World", "simulationSpeed": 1,
//             "maxParticles": 60},
//    "emission": {"rateOverTime": 2.5, "bursts": [{"time": 0, "count": 5 | [3, 8], "cycles": 1,
//                                                 "interval": 0.5, "probability": 1}]},
//    "shape": {"shapeType": "Box" | "Circle" | "Edge", "radius": 1, "radiusThickness": 1, "arc": 360,
//              "position": [0, -150], "rotation": -90, "scale": [2400, 500, 1], "spread": 20},
//    "velocityOverLifetime": {"x": 0, "y": [-8, 12], "radial": 0, "speedModifier": 1},
//    "forceOverLifetime": {"x": -60, "y": 0},
//    "colorOverLifetime": {"color": {"colorKeys": [[0, "#FFFFFF"]], "alphaKeys": [[0, 0], [0.3, 1], [1,
//    0]]}}, "sizeOverLifetime": {"size": {"curve": [[0, 0.8], [1, 1.2]]}}, "noise": {"strength": 6,
//    "frequency": 0.05}}
//
// A value that may vary is a number (a constant), [min, max] (a random pick), {"curve": [[t, v], ...]}
// or {"min": [[t, v], ...], "max": [[t, v], ...]} (a random pick between two curves). Modules after
// "shape" are on once written, unless they say "enabled": false.
#include <nlohmann/json.hpp>

#include "platform/particles/Curve.h"
#include "platform/particles/Gradient.h"

namespace fb {

class ParticleSystem;
class TemplateContext;

class ParticleJson {
public:
    using Json = nlohmann::ordered_json;

    // The limits of an effect, far above what any effect of the game uses (900 particles, cycles of
    // 12 s). A value beyond one is brought down to it with a warning, so that a damaged effect costs
    // bounded time and memory per frame.
    static constexpr int kMaxParticles = 10000;   // "maxParticles", and a burst's count
    static constexpr double kMaxDuration = 3600;  // "duration" and "startDelay", in seconds
    static constexpr int kMaxBurstCycles = 1000;  // a burst's "cycles"

    static void ReadSystem(ParticleSystem& _system, const Json& _props, TemplateContext& _ctx);

    // Each reads _obj[_key] when present; true when it was read.
    static bool ReadCurve(const Json& _obj, const char* _key, MinMaxCurve& _out, TemplateContext& _ctx);
    static bool ReadStartColor(const Json& _obj, const char* _key, MinMaxGradient& _out,
                               TemplateContext& _ctx);
    static bool ReadGradient(const Json& _obj, const char* _key, Gradient& _out, TemplateContext& _ctx);
};

}  // namespace fb
