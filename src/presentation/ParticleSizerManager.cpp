/*
 * Rescales a particle system's settings in place and then starts it. InitEffect walks the top
 * levels of an effect and calls InitParticle on the sizers it meets. InitParticle derives one
 * factor from the screen size and the canvas scale, saves the authored modules or puts them back,
 * asks SettingsFor which settings the kind scales, and passes those through ScaleSetting and
 * ScaleVector. The kind comes from ReadProperties, so the properties have to be read before
 * InitParticle runs; otherwise the default, Aurora, decides.
 */
#include "presentation/ParticleSizerManager.h"

#include <cmath>

#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/object/ComponentRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/TemplateContext.h"
#include "platform/ui/Canvas.h"

namespace fb {
namespace {

// Spellings accepted for partType in an effect's file, compared exactly. A new kind needs an entry
// here as well as in the enum and in the upper bound of SettingsFor.
constexpr std::pair<const char*, ParticleType> kTypeNames[] = {
    {"Aurora", ParticleType::Aurora},
    {"Dust", ParticleType::Dust},
    {"Fire", ParticleType::Fire},
    {"Fireflies", ParticleType::Fireflies},
    {"Fog", ParticleType::Fog},
    {"LightsWindow", ParticleType::LightsWindow},
    {"LightsSky", ParticleType::LightsSky},
    {"Rain", ParticleType::Rain},
    {"RainFerrik", ParticleType::RainFerrik},
    {"Rosone", ParticleType::Rosone},
    {"Smoke", ParticleType::Smoke},
    {"Sparkle", ParticleType::Sparkle},
    {"Sun", ParticleType::Sun},
    {"Vortex", ParticleType::Vortex},
    {"Wind", ParticleType::Wind},
};

}  // namespace

ParticleSizerManager::ScaledSettings ParticleSizerManager::SettingsFor(ParticleType _type) {
    ScaledSettings s;
    int v = static_cast<int>(_type);
    // The enum can hold any integer, because ReadProperties casts numbers without a range check.
    // 14 is Wind, the last kind; a kind numbered 15 would scale nothing until this bound is
    // raised.
    if (v < 0 || v > 14)
        return s;  // an unknown kind scales nothing
    s.startSpeed = s.startSize = true;
    switch (_type) {
        case ParticleType::Dust:
            s.velocity = s.force = true;
            break;
        case ParticleType::Fire:
            s.gravity = s.velocity = true;
            break;
        case ParticleType::Fireflies:
            s.velocity = true;
            break;
        case ParticleType::LightsWindow:
            s.shape = true;
            break;
        case ParticleType::Rain:
        case ParticleType::RainFerrik:
            s.gravity = s.velocity = s.force = true;
            break;
        case ParticleType::Sun:
        case ParticleType::Wind:
            s.force = true;
            break;
        case ParticleType::Vortex:
            s.velocity = s.radial = true;
            break;
        // Aurora, Fog, LightsSky, Rosone, Smoke and Sparkle scale just start speed and start size.
        default:
            break;
    }
    return s;
}

// The height must not be zero; InitParticle replaces a missing screen size before calling. The
// reference size is fixed here, so changing refW or refH does not alter the result.
float ParticleSizerManager::UsedScaleRatioFor(float _w, float _h) {
    constexpr float kRefW = 1920, kRefH = 1080;
    float scale = (_w / _h) / (kRefW / kRefH);
    // At 16:9 or wider the width alone counts: 2560 x 1440 gives 1.333. Narrower screens multiply
    // both ratios: 1024 x 768 gives 0.533 x 0.711, about 0.379. For 1920 x 1200 this product would
    // be 1.111, but the 16:10 case below replaces it with 0.9.
    float used = scale >= 1 ? _w / kRefW : (_w / kRefW) * (_h / kRefH);
    // A 16:10 screen takes the ratio itself.
    if (std::fabs(scale - 0.9f) <= 0.001f)
        used = scale;
    return used;
}

float ParticleSizerManager::CanvasScale() const {
    Canvas* c = Canvas::RootCanvasOf(object());
    if (!c)
        return 1;
    c->Refresh();
    float s = c->ScaleFactor();
    // InitParticle divides by this result, so a zero or negative factor becomes 1, the same as
    // having no canvas.
    return s > 0 ? s : 1;
}

// Saves the authored value in the field that fits the curve's mode, then scales the curve in
// place. Fields for the other modes keep what they held, so they say nothing about this curve.
void ParticleSizerManager::ScaleSetting(MinMaxCurve& _c, float& _constant, float& _min, float& _max,
                                        Curve& _curve) const {
    float f = appliedScaleRatio;
    switch (_c.mode) {
        case MinMaxCurve::Mode::Constant:
            _constant = _c.constant();
            _c.SetConstant(_constant * f);
            break;
        case MinMaxCurve::Mode::Curve:
            // Copied before Scale changes the curve itself.
            _curve = _c.curveMax;
            _c.curveMax.Scale(f);
            break;
        case MinMaxCurve::Mode::TwoConstants:
            _min = _c.constantMin;
            _max = _c.constantMax;
            // Both ends take the same factor, so the spread shrinks or grows with them: 2 to 4 at
            // factor 0.5 becomes 1 to 2.
            _c.constantMin = _min * f;
            _c.constantMax = _max * f;
            break;
        case MinMaxCurve::Mode::TwoCurves:
            break;  // left as authored
    }
}

void ParticleSizerManager::ScaleVector(MinMaxCurve* (&_xyz)[3], const Originals3& _keep) const {
    float f = appliedScaleRatio;
    // The mode of x decides for all three axes, so y and z are read in that form whatever their
    // own mode is. When x is a curve or a pair of curves, no axis is scaled.
    switch (_xyz[0]->mode) {
        case MinMaxCurve::Mode::Constant:
            for (int i = 0; i < 3; ++i) {
                *_keep.constant[i] = _xyz[i]->constant();
                _xyz[i]->SetConstant(*_keep.constant[i] * f);
            }
            break;
        case MinMaxCurve::Mode::TwoConstants:
            for (int i = 0; i < 3; ++i) {
                *_keep.min[i] = _xyz[i]->constantMin;
                *_keep.max[i] = _xyz[i]->constantMax;
                *_xyz[i] = MinMaxCurve::Range(*_keep.min[i] * f, *_keep.max[i] * f);
            }
            break;
        default:
            break;
    }
}

void ParticleSizerManager::InitParticle() {
    currentW = float(Device::ScreenWidth());
    currentH = float(Device::ScreenHeight());
    // Falling back to the reference size makes scaleRatio and usedScaleRatio 1 and avoids a
    // division by zero height.
    if (currentW <= 0 || currentH <= 0) {
        Log::Warning("ParticleSizerManager \"{}\": no screen size; the effect plays as authored",
                     object().Path());
        currentW = refW;
        currentH = refH;
    }
    currentRatio = currentW / currentH;
    refRatio = refW / refH;
    scaleRatio = currentRatio / refRatio;
    usedScaleRatio = UsedScaleRatioFor(currentW, currentH);
    // On 3840 x 2160 usedScaleRatio is 2. With a canvas scale of 2 the applied factor is 1, since
    // the canvas already enlarges the effect; with a canvas scale of 1 it is 2.
    appliedScaleRatio = usedScaleRatio / CanvasScale();

    partSystem = object().GetComponent<ParticleSystem>();
    if (!partSystem) {
        Log::Warning("ParticleSizerManager \"{}\": no particle system on the object", object().Path());
        return;
    }
    // These point into the particle system itself, so writing through them changes the live
    // settings. They are valid only as long as partSystem is.
    partMain = &partSystem->main;
    partShape = &partSystem->shape;
    partVelOverTime = &partSystem->velocityOverLifetime;
    partForceOverTime = &partSystem->forceOverLifetime;
    // The modules are put back whole before scaling, so factors do not pile up. A start speed of
    // 10 fitted at 0.5 becomes 5; a second fit at 2 starts from 10 again and gives 20.
    if (scaled) {
        *partMain = authoredMain;
        *partShape = authoredShape;
        *partVelOverTime = authoredVelocity;
        *partForceOverTime = authoredForce;
    } else {
        // Taken on the first run only, before anything below touches the modules. Settings changed
        // on the system after that are overwritten by these copies at the next fit.
        authoredMain = *partMain;
        authoredShape = *partShape;
        authoredVelocity = *partVelOverTime;
        authoredForce = *partForceOverTime;
        scaled = true;
    }

    ScaledSettings s = SettingsFor(partType);
    if (s.startSpeed)
        ScaleSetting(partMain->startSpeed, originalStartSpeedConstant, originalStartSpeedConstantMin,
                     originalStartSpeedConstantMax, originalStartSpeedCurve);
    if (s.startSize)
        ScaleSetting(partMain->startSize, originalStartSizeConstant, originalStartSizeConstantMin,
                     originalStartSizeConstantMax, originalStartSizeCurve);
    if (s.gravity)
        ScaleSetting(partMain->gravityModifier, originalGravityConstant, originalGravityConstantMin,
                     originalGravityConstantMax, originalGravityCurve);
    if (s.shape) {
        originalScaleX = partShape->scale.x;
        originalScaleY = partShape->scale.y;
        originalScaleZ = partShape->scale.z;
        partShape->scale = {originalScaleX * appliedScaleRatio, originalScaleY * appliedScaleRatio,
                            originalScaleZ * appliedScaleRatio};
    }
    // With a speedModifier that is not a constant, x, y and z stay as authored. The radial step
    // further down does not depend on this test.
    if (s.velocity && partVelOverTime->speedModifier.mode == MinMaxCurve::Mode::Constant) {
        MinMaxCurve* xyz[3] = {&partVelOverTime->x, &partVelOverTime->y, &partVelOverTime->z};
        ScaleVector(xyz, {{&originalVelConstantX, &originalVelConstantY, &originalVelConstantZ},
                          {&originalVelConstantMinX, &originalVelConstantMinY, &originalVelConstantMinZ},
                          {&originalVelConstantMaxX, &originalVelConstantMaxY, &originalVelConstantMaxZ}});
    }
    if (s.force) {
        MinMaxCurve* xyz[3] = {&partForceOverTime->x, &partForceOverTime->y, &partForceOverTime->z};
        ScaleVector(xyz,
                    {{&originalForceConstantX, &originalForceConstantY, &originalForceConstantZ},
                     {&originalForceConstantMinX, &originalForceConstantMinY, &originalForceConstantMinZ},
                     {&originalForceConstantMaxX, &originalForceConstantMaxY, &originalForceConstantMaxZ}});
    }
    // No separate original is kept for radial; a second fit gets it back through authoredVelocity.
    if (s.radial)
        partVelOverTime->radial.SetConstant(partVelOverTime->radial.constant() * appliedScaleRatio);

    // Comes last so that the system starts with the scaled settings.
    partSystem->Play(false);
}

void ParticleSizerManager::InitEffect(Object& _root) {
    // Objects without a sizer are passed over silently, so plain children may be mixed in.
    auto initOn = [](Object& _o) {
        if (auto* s = _o.GetComponent<ParticleSizerManager>())
            s->InitParticle();
    };
    if (_root.GetComponent<ParticleSystem>()) {
        // Returning here also leaves the children alone, even those that have sizers.
        if (!_root.GetComponent<ParticleSizerManager>())
            return;
        initOn(_root);
        for (auto& c : _root.children()) initOn(*c);
        return;
    }
    // Here the search goes two levels down, one more than for a root with a particle system. A
    // sizer on the root itself is not run, and anything deeper is not reached.
    for (auto& c : _root.children()) {
        initOn(*c);
        for (auto& g : c->children()) initOn(*g);
    }
}

void ParticleSizerManager::Register() {
    ComponentRegistry::Register<ParticleSizerManager>("ParticleSizerManager");
    ComponentRegistry::RegisterAction("ParticleSizerManager", "InitParticle",
                                      [](Component& _c, const nlohmann::ordered_json&) {
                                          // The action's JSON argument is ignored, and a component
                                          // of another type makes the call do nothing.
                                          if (auto* s = dynamic_cast<ParticleSizerManager*>(&_c))
                                              s->InitParticle();
                                      });
}

void ParticleSizerManager::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    auto it = _p.find("partType");
    // Without the property, partType keeps its current value, Aurora on a new component.
    if (it == _p.end())
        return;
    // A number outside the known kinds is kept: such an effect plays unscaled, as authored.
    if (it->is_number_integer()) {
        partType = static_cast<ParticleType>(it->get<int32_t>());
        return;
    }
    if (it->is_string())
        for (auto& [name, value] : kTypeNames)
            if (*it == name) {
                partType = value;
                return;
            }
    // Reached by an unknown name, such as "fog" in lower case, and by values that are neither text
    // nor an integer, such as 1.5. partType is left unchanged.
    _ctx.Warn("property \"partType\" = {} is not a particle kind (Aurora, Dust, ..., Wind, or a number)",
              it->dump());
}

}  // namespace fb
