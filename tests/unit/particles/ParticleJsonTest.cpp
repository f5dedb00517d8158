/*
 * Checks how particle settings written as JSON become modules on a particle system and its
 * renderer. Each test wraps component text in a small template, builds the object through the
 * template loader and then reads back the fields and the problems logged. The first test covers
 * the accepted forms of a value, the second that a mistake is reported once and leaves the default
 * in place, the third the renderer's settings and a picture that does not exist. The problem log
 * must be listening before the object is built.
 */
#include <gtest/gtest.h>

#include "ParticleTestKit.h"
#include "platform/particles/UIParticles.h"
#include "platform/ui/Templates.h"

namespace fb::test {
namespace {

// The text goes inside the components array as it is, so it may hold several component objects
// separated by commas. The object is called "fx", the name the error messages are searched for.
Object* Build(const std::string& _components) {
    return Templates::InstantiateFromText(R"({"name": "fx", "components": [)" + _components + "]}");
}

TEST(ParticleJson, EveryFormOfASettingIsRead) {
    ParticleWorld w;
    LogProblems problems;
    // The values are picked to tell the forms apart: a plain number, a pair, one curve, a minimum
    // and maximum curve, colours as hex text or as numbers. Some keys are written out of time
    // order on purpose.
    Object* o = Build(R"({"type": "ParticleSystem",
        "main": {"duration": 3, "loop": false, "prewarm": true, "startDelay": 0.5, "playOnAwake": false,
                 "startLifetime": [1, 2], "startSpeed": 40,
                 "startSize": {"curve": [[1, 30], [0, 10]]},
                 "startRotation": {"min": [[0, 0]], "max": [[0, 90]]},
                 "startColor": {"min": "#FF000080", "max": [0, 0, 1]},
                 "gravityModifier": -0.5, "simulationSpace": "World", "simulationSpeed": 2, "maxParticles": 7},
        "emission": {"rateOverTime": 12, "bursts": [{"time": 1, "count": [2, 4], "cycles": 0, "interval": 0.25},
                                                    {"count": 3}]},
        "shape": {"shapeType": "Edge", "radius": 50, "position": [1, 2], "rotation": 45, "scale": [2, 3, 4],
                  "spread": 10},
        "velocityOverLifetime": {"x": 1, "y": 2, "z": 3, "radial": [4, 5]},
        "forceOverLifetime": {"enabled": false, "x": [1, 2], "y": [3, 4], "z": [5, 6]},
        "colorOverLifetime": {"color": {"colorKeys": [[0, "#FFFFFF"], [1, [1, 0, 0]]], "alphaKeys": [[1, 0], [0, 1]]}},
        "sizeOverLifetime": {"size": {"curve": [[0, 0], [1, 1]]}},
        "noise": {"strength": 9, "frequency": 0.3}})");
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(problems.lines.empty()) << problems.Joined();
    auto* ps = o->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    const MainModule& m = ps->main;
    EXPECT_EQ(m.duration, 3);
    EXPECT_FALSE(m.loop);
    EXPECT_TRUE(m.prewarm);
    EXPECT_EQ(m.startDelay, 0.5f);
    EXPECT_FALSE(ps->isPlaying());  // playOnAwake off
    // A list of two numbers is read as a random range, not as a curve.
    EXPECT_EQ(m.startLifetime.mode, MinMaxCurve::Mode::TwoConstants);
    EXPECT_EQ(m.startSpeed.constant(), 40);
    EXPECT_EQ(m.startSize.mode, MinMaxCurve::Mode::Curve);
    EXPECT_EQ(m.startSize.curve().keys[0].value, 10);  // keys sorted by time
    // Halfway between 10 at time 0 and 30 at time 1. Unsorted keys would not give 20.
    EXPECT_EQ(m.startSize.Evaluate(0.5f, 0), 20);
    EXPECT_EQ(m.startRotation.mode, MinMaxCurve::Mode::TwoCurves);
    // The second argument blends between the two curves: halfway from 0 to 90 is 45.
    EXPECT_EQ(m.startRotation.Evaluate(0, 0.5f), 45);
    EXPECT_EQ(m.startColor.mode, MinMaxGradient::Mode::TwoColors);
    // The last two hex digits are the alpha: 80 is 128 of 255. The blue given as three numbers
    // gets an alpha of 1.
    EXPECT_NEAR(m.startColor.colorMin.a, 128 / 255.f, 1e-4);
    EXPECT_EQ(m.startColor.colorMax, (Color{0, 0, 1, 1}));
    EXPECT_EQ(m.gravityModifier.constant(), -0.5f);
    EXPECT_EQ(m.simulationSpace, SimulationSpace::World);
    EXPECT_EQ(m.simulationSpeed, 2);
    EXPECT_EQ(m.maxParticles, 7);
    ASSERT_EQ(ps->emission.bursts.size(), 2u);
    EXPECT_EQ(ps->emission.bursts[0].maxCount, 4);
    EXPECT_EQ(ps->emission.bursts[0].cycles, 0);
    // A burst count may be a single number as well as a pair.
    EXPECT_EQ(ps->emission.bursts[1].minCount, 3);
    EXPECT_EQ(ps->shape.shapeType, ShapeModule::Type::Edge);
    // Only x and y were written, so z falls back to 0.
    EXPECT_EQ(ps->shape.position, (Vec3{1, 2, 0}));
    EXPECT_EQ(ps->shape.scale, (Vec3{2, 3, 4}));
    EXPECT_TRUE(ps->velocityOverLifetime.enabled);  // written, so on
    EXPECT_EQ(ps->velocityOverLifetime.radial.constantMin, 4);
    EXPECT_FALSE(ps->forceOverLifetime.enabled);  // unless it says otherwise
    EXPECT_EQ(ps->forceOverLifetime.z.constantMax, 6);
    // Colour and alpha have keys of their own. Halfway from white to red is (1, 0.5, 0.5), and
    // alpha on its way from 1 to 0 is 0.5.
    EXPECT_EQ(ps->colorOverLifetime.color.Evaluate(0.5f), (Color{1, 0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(ps->sizeOverLifetime.enabled);
    EXPECT_EQ(ps->noise.strength, 9);
}

TEST(ParticleJson, MistakesAreReportedAndTheDefaultsKept) {
    ParticleWorld w;
    // One faulty piece of settings, and a part of the message it must cause.
    struct Case {
        const char* props;
        const char* message;
    };
    // They cover wrong types, lists of the wrong length, misspelt names at module and component
    // level, half a colour range, a duration of zero and an unknown shape.
    const Case cases[] = {
        {R"("main": {"startSpeed": "fast"})", "\"startSpeed\" should be a number, [min, max]"},
        {R"("main": {"startSize": [1, 2, 3]})", "\"startSize\" should be a number"},
        {R"("main": {"startSpeed": {"curve": [[0]]}})", "\"startSpeed\" should be"},
        {R"("main": {"startColour": "#FFFFFF"})", "\"main\" has no setting \"startColour\""},
        {R"("main": {"startColor": {"min": "#FFFFFF"}})", "\"startColor\" should be a colour or"},
        {R"("main": {"duration": 0})", "duration 0 is not positive"},
        {R"("shape": {"shapeType": "Cone"})", "\"shapeType\" = \"Cone\" is not one of Box, Circle, Edge"},
        {R"("emission": {"bursts": [{"count": "many"}]})", "a burst's count should be"},
        {R"("colorOverLifetime": {"color": {"alphaKeys": [[0]]}})", "keys should be [time, colour]"},
        {R"("noise": 3)", "\"noise\" should be an object of settings"},
        {R"("velocity": {})", "\"ParticleSystem\" has no setting \"velocity\""},
    };
    for (const Case& c : cases) {
        // A new listener for each case, so the count below belongs to this case alone.
        LogProblems problems;
        Object* o = Build(std::string(R"({"type": "ParticleSystem", )") + c.props + "}");
        // A mistake in a setting does not stop the object from being built.
        ASSERT_NE(o, nullptr);
        // Exactly one line: the mistake must neither pass in silence nor set off further
        // complaints.
        ASSERT_EQ(problems.lines.size(), 1u) << c.props << "\n" << problems.Joined();
        EXPECT_NE(problems.lines[0].find(c.message), std::string::npos) << problems.lines[0];
        // The message names the object as well, so that the faulty file entry can be found.
        EXPECT_NE(problems.lines[0].find("object \"fx\""), std::string::npos) << problems.lines[0];
        auto* ps = o->GetComponent<ParticleSystem>();
        // Compared with a freshly made module instead of fixed numbers, so the test still holds if
        // the defaults change.
        EXPECT_EQ(ps->main.startSpeed.constant(), MainModule{}.startSpeed.constant());
        EXPECT_EQ(ps->main.duration, MainModule{}.duration);
    }
}

TEST(ParticleJson, RendererSettingsAndAMissingPicture) {
    ParticleWorld w;
    LogProblems problems;
    // The renderer is a second component on the same object, with settings of its own.
    Object* o = Build(R"({"type": "ParticleSystem"},
        {"type": "UIParticles", "renderMode": "Stretch", "look": "Haze", "aspect": 2, "lengthScale": 3,
         "speedScale": 0.1, "color": [1, 1, 1, 0.5]})");
    auto* r = o->GetComponent<UIParticles>();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(problems.lines.empty()) << problems.Joined();
    EXPECT_EQ(r->renderMode, UIParticles::RenderMode::Stretch);
    EXPECT_EQ(r->look, UIParticles::Look::Haze);
    EXPECT_EQ(r->aspect, 2);
    EXPECT_EQ(r->speedScale, 0.1f);
    EXPECT_EQ(r->color().a, 0.5f);
    EXPECT_FALSE(r->raycastTarget());

    // A picture that is not there: said so, and the effect keeps its soft spots.
    Object* m =
        Build(R"({"type": "ParticleSystem"}, {"type": "UIParticles", "sprite": "Sprites/no_such_spark"})");
    EXPECT_FALSE(m->GetComponent<UIParticles>()->sprite.has_value());
    // Any of the logged lines may hold the message, so all are searched and the results joined.
    bool reported = false;
    for (auto& l : problems.lines)
        reported |= l.find("\"Sprites/no_such_spark\" not found") != std::string::npos;
    EXPECT_TRUE(reported) << problems.Joined();
}

}  // namespace
}  // namespace fb::test
