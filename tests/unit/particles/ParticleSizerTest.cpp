/*
 * Checks how a particle effect is fitted to the screen: a factor is worked out from the screen
 * size, the share that a parent canvas already applies is taken out, and what remains multiplies
 * the settings that the effect's kind lets it touch. The cases set the screen size, build a system
 * with a sizer, run InitParticle and then read the scaled settings beside the values kept from
 * before scaling. InitParticle also starts the system, so one case uses isPlaying to see which
 * sizers of a tree were run. The screen size is shared state and has to be set before the fit that
 * depends on it.
 */
#include <gtest/gtest.h>

#include "ParticleTestKit.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Templates.h"

namespace fb::test {
namespace {

// The factor is checked twice for each size: through the static function, and through a component
// on a system without a canvas, where the used and the applied ratio must agree.
TEST(ParticleSizer, FactorFromTheScreenSize) {
    struct Case {
        int w, h;
        float expected;
    };
    // Rows near each other separate rules that could be confused. 1440 x 1080 gives 0.75 both as
    // the product of the two ratios and as the aspect compared with 16:9; 1024 x 768 tells them
    // apart, with 0.533 * 0.711 = 0.379 against 0.75.
    const Case cases[] = {
        {1920, 1080, 1.f},
        {2560, 1080, 2560.f / 1920.f},                  // wider than 16:9: the width decides
        {1280, 720, 1280.f / 1920.f},                   // 16:9, smaller
        {1440, 1080, 0.75f},                            // 4:3: width and height ratios multiplied
        {1024, 768, (1024.f / 1920) * (768.f / 1080)},  // about 0.379
        {1920, 1200, 0.9f},                             // 16:10 takes the ratio itself, not 1.111
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ParticleSizerManager::UsedScaleRatioFor(float(c.w), float(c.h)), c.expected, 1e-4)
            << c.w << " x " << c.h;
        ParticleWorld w;
        Device::SetScreenSize(c.w, c.h);
        ParticleSystem* ps = QuietSystem();
        auto* sizer = ps->gameObject()->AddComponent<ParticleSizerManager>();
        sizer->InitParticle();
        EXPECT_NEAR(sizer->usedScaleRatio, c.expected, 1e-4);
        EXPECT_NEAR(sizer->appliedScaleRatio, c.expected, 1e-4);  // no canvas: the same
        // The plain aspect ratio compared with 16:9 is kept separately from the factor in use:
        // 1280 x 720 has 1 here, while its used ratio is 0.667.
        EXPECT_NEAR(sizer->scaleRatio, (float(c.w) / float(c.h)) / (1920.f / 1080.f), 1e-5);
    }
}

// A system with every setting the sizer may touch, each in a form it scales.
ParticleSystem* FullSystem(ParticleType _type) {
    // Nothing is scaled yet when this returns, so a test can still replace single settings before
    // it calls InitParticle.
    ParticleSystem* ps = QuietSystem();
    ps->main.startSpeed = MinMaxCurve::Constant(100);
    ps->main.startSize = MinMaxCurve::Range(10, 20);
    // The second key's value of 2 is what the tests follow: scaling a curve multiplies its key
    // values.
    ps->main.gravityModifier = MinMaxCurve::OfCurve({{{0, 1}, {1, 2}}});
    ps->shape.scale = {10, 20, 1};
    auto& v = ps->velocityOverLifetime;
    v.enabled = true;
    v.x = MinMaxCurve::Constant(3);
    v.y = MinMaxCurve::Constant(4);
    v.z = MinMaxCurve::Constant(5);
    v.radial = MinMaxCurve::Constant(6);
    auto& f = ps->forceOverLifetime;
    f.enabled = true;
    f.x = MinMaxCurve::Range(1, 2);
    f.y = MinMaxCurve::Range(3, 4);
    f.z = MinMaxCurve::Range(5, 6);
    auto* sizer = ps->gameObject()->AddComponent<ParticleSizerManager>();
    sizer->partType = _type;
    return ps;
}

// Each kind is run against the same full system, so a setting that is scaled by mistake shows up
// just as one that is missed.
TEST(ParticleSizer, EachKindScalesItsOwnSettings) {
    // speed, size, gravity, shape, velocity, force, radial
    struct Row {
        int type;
        bool speed, size, gravity, shape, velocity, force, radial;
    };
    // A 1 means that the setting is multiplied by the factor, a 0 that it keeps its authored
    // value. The last two rows cast numbers outside the list of kinds.
    const Row rows[] = {
        {0, 1, 1, 0, 0, 0, 0, 0},   // Aurora
        {1, 1, 1, 0, 0, 1, 1, 0},   // Dust
        {2, 1, 1, 1, 0, 1, 0, 0},   // Fire
        {3, 1, 1, 0, 0, 1, 0, 0},   // Fireflies
        {4, 1, 1, 0, 0, 0, 0, 0},   // Fog
        {5, 1, 1, 0, 1, 0, 0, 0},   // LightsWindow
        {6, 1, 1, 0, 0, 0, 0, 0},   // LightsSky
        {7, 1, 1, 1, 0, 1, 1, 0},   // Rain
        {8, 1, 1, 1, 0, 1, 1, 0},   // RainFerrik
        {9, 1, 1, 0, 0, 0, 0, 0},   // Rosone
        {10, 1, 1, 0, 0, 0, 0, 0},  // Smoke
        {11, 1, 1, 0, 0, 0, 0, 0},  // Sparkle
        {12, 1, 1, 0, 0, 0, 1, 0},  // Sun
        {13, 1, 1, 0, 0, 1, 0, 1},  // Vortex
        {14, 1, 1, 0, 0, 0, 1, 0},  // Wind
        {15, 0, 0, 0, 0, 0, 0, 0},  // not a kind: nothing
        {-1, 0, 0, 0, 0, 0, 0, 0},
    };
    // The screen below is wider than 16:9, so the factor is the width ratio, 1.333. With no canvas
    // it is applied whole: a start speed of 100 becomes 133.33 where the row says so and stays 100
    // elsewhere.
    const float k = 2560.f / 1920.f;
    for (const Row& r : rows) {
        ParticleWorld w;
        Device::SetScreenSize(2560, 1080);
        ParticleSystem* ps = FullSystem(static_cast<ParticleType>(r.type));
        ps->gameObject()->GetComponent<ParticleSizerManager>()->InitParticle();
        auto f = [k](bool _scaled) { return _scaled ? k : 1.f; };
        SCOPED_TRACE("kind " + std::to_string(r.type));
        EXPECT_NEAR(ps->main.startSpeed.constant(), 100 * f(r.speed), 1e-3);
        EXPECT_NEAR(ps->main.startSize.constantMin, 10 * f(r.size), 1e-3);
        EXPECT_NEAR(ps->main.startSize.constantMax, 20 * f(r.size), 1e-3);
        EXPECT_NEAR(ps->main.gravityModifier.curve().keys[1].value, 2 * f(r.gravity), 1e-3);
        EXPECT_NEAR(ps->shape.scale.y, 20 * f(r.shape), 1e-3);
        EXPECT_NEAR(ps->velocityOverLifetime.x.constant(), 3 * f(r.velocity), 1e-3);
        EXPECT_NEAR(ps->velocityOverLifetime.z.constant(), 5 * f(r.velocity), 1e-3);
        EXPECT_NEAR(ps->forceOverLifetime.y.constantMin, 3 * f(r.force), 1e-3);
        EXPECT_NEAR(ps->forceOverLifetime.z.constantMax, 6 * f(r.force), 1e-3);
        EXPECT_NEAR(ps->velocityOverLifetime.radial.constant(), 6 * f(r.radial), 1e-3);
        EXPECT_TRUE(ps->isPlaying());  // every kind starts, known or not
    }
}

// Rain is used because it scales speed, size, gravity, velocity and force, so one fit covers
// constants, ranges and curves together.
TEST(ParticleSizer, FormsOfASettingAndTheValuesKeptBeforeScaling) {
    ParticleWorld w;
    Device::SetScreenSize(1440, 1080);  // 0.75
    ParticleSystem* ps = FullSystem(ParticleType::Rain);
    ps->main.startSpeed = MinMaxCurve::Range(100, 200);
    ps->main.startSize = MinMaxCurve::Between({{{0, 1}}}, {{{0, 2}}});  // two curves: left alone
    ps->velocityOverLifetime.y = MinMaxCurve::Range(-8, 12);  // x decides the form: y becomes a constant
    auto* sizer = ps->gameObject()->GetComponent<ParticleSizerManager>();
    sizer->InitParticle();
    EXPECT_NEAR(ps->main.startSpeed.constantMin, 75, 1e-3);
    EXPECT_NEAR(ps->main.startSpeed.constantMax, 150, 1e-3);
    // The kept values are the authored ones, not the scaled 75 and 150; a later fit depends on
    // them.
    EXPECT_EQ(sizer->originalStartSpeedConstantMin, 100);
    EXPECT_EQ(sizer->originalStartSpeedConstantMax, 200);
    EXPECT_EQ(ps->main.startSize.mode, MinMaxCurve::Mode::TwoCurves);
    EXPECT_EQ(ps->main.startSize.curveMax.keys[0].value, 2);
    EXPECT_EQ(sizer->originalGravityCurve.keys[1].value, 2);
    EXPECT_NEAR(ps->main.gravityModifier.curve().keys[0].value, 0.75, 1e-4);
    // The x axis is a constant, so y is handled as a constant too: the upper end of its range, 12,
    // is taken and kept, and 12 * 0.75 = 9 is written back. The lower end, -8, plays no part.
    EXPECT_EQ(ps->velocityOverLifetime.y.mode, MinMaxCurve::Mode::Constant);
    EXPECT_NEAR(ps->velocityOverLifetime.y.constant(), 9, 1e-4);
    EXPECT_EQ(sizer->originalVelConstantY, 12);
    EXPECT_EQ(sizer->originalForceConstantMinZ, 5);
    EXPECT_EQ(sizer->originalForceConstantMaxX, 2);

    // Velocity is scaled only while its speed modifier is one constant.
    ParticleSystem* curvedSpeed = FullSystem(ParticleType::Fireflies);
    // Fireflies do scale their velocity, so with a constant modifier x would go from 3 to 2.25 on
    // this screen. The range here is what keeps it at 3.
    curvedSpeed->velocityOverLifetime.speedModifier = MinMaxCurve::Range(1, 2);
    curvedSpeed->gameObject()->GetComponent<ParticleSizerManager>()->InitParticle();
    EXPECT_EQ(curvedSpeed->velocityOverLifetime.x.constant(), 3);

    // A second fit starts again from the authored values.
    Device::SetScreenSize(1920, 1080);
    // The factor is now 1, so the authored 200 and 12 must come back. Scaling the current values
    // instead would leave 150 and 9.
    sizer->InitParticle();
    EXPECT_NEAR(ps->main.startSpeed.constantMax, 200, 1e-3);
    EXPECT_NEAR(ps->velocityOverLifetime.y.constant(), 12, 1e-4);
}

// The scaler matches the height, so the canvas draws at 720 / 1080 = 2/3. The factor for the
// screen is also 2/3, and dividing one by the other leaves 1 to apply.
TEST(ParticleSizer, TheCanvasShareOfTheScaleIsNotAppliedTwice) {
    ParticleWorld w;
    Device::SetScreenSize(1280, 720);
    Object* canvasObj = Object::Create("Canvas");
    canvasObj->AddComponent<Canvas>();
    canvasObj->AddComponent<CanvasScaler>()->matchWidthOrHeight = 1;  // 1280 x 720 shows 1920 x 1080 units
    ParticleSystem* ps = FullSystem(ParticleType::Fog);
    // The system is made without a parent and moved under the canvas before InitParticle, as the
    // fit has to find the canvas above it.
    ps->gameObject()->SetParent(canvasObj);
    auto* sizer = ps->gameObject()->GetComponent<ParticleSizerManager>();
    sizer->InitParticle();
    EXPECT_NEAR(sizer->usedScaleRatio, 2.f / 3.f, 1e-4);
    EXPECT_NEAR(sizer->appliedScaleRatio, 1, 1e-4);  // the canvas already drew it 2/3 as large
    EXPECT_NEAR(ps->main.startSpeed.constant(), 100, 1e-3);
}

TEST(ParticleSizer, AnEffectIsFittedByTheSizersOfItsRootAndChildren) {
    ParticleWorld w;
    Device::SetScreenSize(1280, 720);
    // The systems start out stopped, so a playing one shows that its own sizer was run. The bare
    // child staying stopped shows that a sizer's start does not spread down the tree as a plain
    // Play() does.
    auto sized = [](const std::string& _name, Object* _parent, bool _sizer) {
        ParticleSystem* ps = QuietSystem(_name, _parent);
        if (_sizer)
            ps->gameObject()->AddComponent<ParticleSizerManager>()->partType = ParticleType::Fog;
        return ps;
    };
    // A root system with a sizer: the root and its direct children.
    ParticleSystem* root = sized("root", nullptr, true);
    ParticleSystem* child = sized("child", root->gameObject(), true);
    ParticleSystem* bare = sized("bare", root->gameObject(), false);
    ParticleSystem* grand = sized("grand", child->gameObject(), true);
    ParticleSizerManager::InitEffect(*root->gameObject());
    EXPECT_TRUE(root->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    EXPECT_FALSE(bare->isPlaying());
    EXPECT_FALSE(grand->isPlaying());

    // A root system without a sizer: nothing at all.
    ParticleSystem* lone = sized("lone", nullptr, false);
    ParticleSystem* loneChild = sized("loneChild", lone->gameObject(), true);
    ParticleSizerManager::InitEffect(*lone->gameObject());
    EXPECT_FALSE(loneChild->isPlaying());

    // No system on the root: children and grandchildren, not deeper.
    Object* holder = Object::Create("holder");
    ParticleSystem* a = sized("a", holder, true);
    ParticleSystem* b = sized("b", a->gameObject(), true);
    ParticleSystem* c = sized("c", b->gameObject(), true);
    ParticleSizerManager::InitEffect(*holder);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    EXPECT_FALSE(c->isPlaying());
}

TEST(ParticleSizer, KindReadFromTheEffectFile) {
    ParticleWorld w;
    LogProblems problems;
    // The value is pasted into the JSON as it stands, so a name must bring its own quotes while a
    // number goes in bare.
    auto kindOf = [](const std::string& _value) {
        Object* o = Templates::InstantiateFromText(
            R"({"components": [{"type": "ParticleSystem"}, {"type": "ParticleSizerManager", "partType": )" +
            _value + "}]}");
        return static_cast<int>(o->GetComponent<ParticleSizerManager>()->partType);
    };
    EXPECT_EQ(kindOf("\"Rain\""), 7);
    EXPECT_EQ(kindOf("\"Wind\""), 14);
    EXPECT_EQ(kindOf("3"), 3);
    EXPECT_EQ(kindOf("42"), 42);  // kept; it scales nothing
    EXPECT_TRUE(problems.lines.empty()) << problems.Joined();
    // An unknown name falls back to kind 0 and logs one problem, unlike the unknown number above,
    // which is kept without a word. The log must still be empty before this call for the count of
    // one to hold.
    EXPECT_EQ(kindOf("\"Drizzle\""), 0);
    ASSERT_EQ(problems.lines.size(), 1u);
    EXPECT_NE(problems.lines[0].find("\"Drizzle\" is not a particle kind"), std::string::npos);
}

}  // namespace
}  // namespace fb::test
