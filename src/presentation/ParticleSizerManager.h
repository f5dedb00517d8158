#pragma once
// Fits a particle effect authored for the 1920 x 1080 screen to the actual screen before it plays:
// a factor from the screen's size, applied to the settings the effect's kind lists (speeds and sizes
// always; gravity, the emitter's scale, velocity, force or radial velocity for some kinds), then the
// system starts (without the systems below it). Sits beside the ParticleSystem of each effect, with
// its partType set in the effect's file.
//
// The factor is computed as the rule has it (usedScaleRatio). The particles here live in canvas
// units, and the canvas already follows the screen (pixels per canvas unit); what the rule wants in
// pixels is therefore usedScaleRatio over that canvas scale, and that is what is multiplied in
// (appliedScaleRatio). Without a scaled canvas the two are the same.
#include <cstdint>

#include "platform/object/Component.h"
#include "platform/particles/ParticleSystem.h"

namespace fb {

enum class ParticleType : int32_t {
    Aurora = 0,
    Dust = 1,
    Fire = 2,
    Fireflies = 3,
    Fog = 4,
    LightsWindow = 5,
    LightsSky = 6,
    Rain = 7,
    RainFerrik = 8,
    Rosone = 9,
    Smoke = 10,
    Sparkle = 11,
    Sun = 12,
    Vortex = 13,
    Wind = 14,
};

class ParticleSizerManager : public Component {
public:
    // Which settings a kind scales (start speed and start size for every known kind).
    struct ScaledSettings {
        bool startSpeed = false;
        bool startSize = false;
        bool gravity = false;
        bool shape = false;
        bool velocity = false;
        bool force = false;
        bool radial = false;
    };
    static ScaledSettings SettingsFor(ParticleType _type);
    // Steps 1 to 4 of the factor for a screen of _w x _h pixels.
    static float UsedScaleRatioFor(float _w, float _h);

    ParticleType partType = ParticleType::Aurora;
    float refW = 1920;
    float refH = 1080;
    float refRatio = 1920.f / 1080.f;
    float currentW = 0, currentH = 0, currentRatio = 0;
    float scaleRatio = 1;
    float usedScaleRatio = 1;
    float appliedScaleRatio = 1;

    ParticleSystem* partSystem = nullptr;
    MainModule* partMain = nullptr;
    ShapeModule* partShape = nullptr;
    VelocityOverLifetimeModule* partVelOverTime = nullptr;
    ForceOverLifetimeModule* partForceOverTime = nullptr;

    // The values before scaling.
    float originalStartSpeedConstant = 0, originalStartSpeedConstantMin = 0,
          originalStartSpeedConstantMax = 0;
    Curve originalStartSpeedCurve;
    float originalStartSizeConstant = 0, originalStartSizeConstantMin = 0, originalStartSizeConstantMax = 0;
    Curve originalStartSizeCurve;
    float originalGravityConstant = 0, originalGravityConstantMin = 0, originalGravityConstantMax = 0;
    Curve originalGravityCurve;
    float originalScaleX = 1, originalScaleY = 1, originalScaleZ = 1;
    float originalVelConstantX = 0, originalVelConstantY = 0, originalVelConstantZ = 0;
    float originalVelConstantMinX = 0, originalVelConstantMinY = 0, originalVelConstantMinZ = 0;
    float originalVelConstantMaxX = 0, originalVelConstantMaxY = 0, originalVelConstantMaxZ = 0;
    float originalForceConstantX = 0, originalForceConstantY = 0, originalForceConstantZ = 0;
    float originalForceConstantMinX = 0, originalForceConstantMinY = 0, originalForceConstantMinZ = 0;
    float originalForceConstantMaxX = 0, originalForceConstantMaxY = 0, originalForceConstantMaxZ = 0;

    // Computes the factor, scales the effect and starts it. Run again (a new screen size), it scales
    // from the authored values, not from the already scaled ones.
    void InitParticle();

    // Fits a node layer's effect once it is in place: with a particle system on its root, the root's
    // sizer and then those of its direct children (nothing when the root has no sizer); without
    // one, the sizers of its children and of their children.
    static void InitEffect(Object& _effectRoot);

    // Registers the component and its action InitParticle with the ComponentRegistry.
    static void Register();

    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;
    const char* TypeName() const override { return "ParticleSizerManager"; }

private:
    float CanvasScale() const;
    void ScaleSetting(MinMaxCurve& _c, float& _constant, float& _min, float& _max, Curve& _curve) const;
    struct Originals3 {
        float* constant[3];
        float* min[3];
        float* max[3];
    };
    // x, y and z of velocity or force over lifetime, in the form of x.
    void ScaleVector(MinMaxCurve* (&_xyz)[3], const Originals3& _keep) const;

    bool scaled = false;
    // The modules as authored, put back before a second fit.
    MainModule authoredMain;
    ShapeModule authoredShape;
    VelocityOverLifetimeModule authoredVelocity;
    ForceOverLifetimeModule authoredForce;
};

}  // namespace fb
