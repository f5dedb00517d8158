/*
 * Checks the particle simulation by its numbers, without drawing: how many particles are born, how
 * long they live, where they move, how they look and how playback is controlled. The tests set up
 * a system, start it with Play or put particles out directly with Emit, step it by a stretch of
 * time and compare the result with values worked out by hand. Time moves in fixed frames of a
 * sixtieth of a second, which is why exact counts and positions can be expected. Settings go in
 * before the call that uses them, and randomness comes from a seed where two runs are compared.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ParticleTestKit.h"

namespace fb::test {
namespace {

// particleCount counts the living, so the totals equal rate times time only because no particle
// dies within these runs.
TEST(ParticleEmission, RateTimesTimeUnderTheFixedClock) {
    struct Case {
        float rate;
        float duration;
        bool loop;
        double seconds;
        int expected;
    };
    // At 7.5 per second a frame owes 0.125 of a particle, so one is born every eight frames;
    // dropping the fraction would give none at all. The last row owes 0.5 * 1.9 = 0.95, which must
    // not be rounded up.
    const Case cases[] = {
        {10, 100, true, 2.0, 20},    // inside one cycle
        {60, 100, true, 0.5, 30},    // one a frame
        {7.5f, 100, true, 4.0, 30},  // fractions carried from frame to frame
        {10, 1, true, 3.0, 30},      // across cycle ends, the carry kept
        {10, 1, false, 3.0, 10},     // one cycle only
        {0.5f, 100, true, 1.9, 0},   // not yet a whole particle
    };
    for (const Case& c : cases) {
        ParticleWorld w;
        ParticleSystem* ps = QuietSystem();
        ps->main.duration = c.duration;
        ps->main.loop = c.loop;
        ps->emission.rateOverTime = MinMaxCurve::Constant(c.rate);
        ps->Play();
        Advance(*ps, c.seconds);
        EXPECT_EQ(ps->particleCount(), c.expected)
            << "rate " << c.rate << " for " << c.seconds << " s, loop " << c.loop;
    }
}

TEST(ParticleEmission, BurstsMaxParticlesAndRateCurves) {
    ParticleWorld w;
    ParticleSystem* ps = QuietSystem();
    ps->main.duration = 10;
    // The burst gives exactly 5 particles, three times, one second apart. The checks fall at 0.4,
    // 0.6 and 3.6 s, giving 0, 5 and 15. The duration of 10 s keeps the next cycle from repeating
    // the burst within the test.
    ps->emission.bursts = {{0.5f, 5, 5, 3, 1.0f, 1}};  // at 0.5, 1.5 and 2.5 s
    ps->Play();
    Advance(*ps, 0.4);
    EXPECT_EQ(ps->particleCount(), 0);
    Advance(*ps, 0.2);
    EXPECT_EQ(ps->particleCount(), 5);
    Advance(*ps, 3);
    EXPECT_EQ(ps->particleCount(), 15);

    // The cap holds whatever the rate owes.
    ParticleSystem* capped = QuietSystem("capped");
    capped->main.maxParticles = 12;
    capped->emission.rateOverTime = MinMaxCurve::Constant(100);
    capped->Play();
    Advance(*capped, 1);
    EXPECT_EQ(capped->particleCount(), 12);

    // A rate curve over the duration: 0 in the first half, 20 per second in the second.
    ParticleSystem* curved = QuietSystem("curved");
    curved->main.duration = 2;
    curved->main.loop = false;
    // The curve's time runs from 0 to 1 over the duration, so the jump at 0.5 comes after one
    // second. The second half then owes 20 * 1 = 20 particles; the checks allow one either way, as
    // a frame may fall on the steep part of the curve.
    curved->emission.rateOverTime = MinMaxCurve::OfCurve({{{0, 0}, {0.4999f, 0}, {0.5f, 20}, {1, 20}}});
    curved->Play();
    Advance(*curved, 1);
    EXPECT_LE(curved->particleCount(), 1);
    Advance(*curved, 1);
    EXPECT_NEAR(curved->particleCount(), 20, 1);
}

// A system that does not loop goes through two ends: emission stops with the cycle at 0.5 s, but
// it counts as playing until its last particle has died.
TEST(ParticleLifetime, ParticlesDieAtTheEndOfTheirLifeAndTheSystemStopsItself) {
    ParticleWorld w;
    ParticleSystem* ps = QuietSystem();
    ps->main.startLifetime = MinMaxCurve::Constant(1);
    ps->main.duration = 0.5f;
    ps->main.loop = false;
    ps->emission.bursts = {{0, 10, 10, 1, 0.01f, 1}};
    ps->Play();
    Advance(*ps, kFrame);
    ASSERT_EQ(ps->particleCount(), 10);
    Advance(*ps, 58 * kFrame);  // 59 frames: just short of a second
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());  // the half-second cycle is over
    // This makes 61 frames in all, about 1.017 s, just past the lifetime of one second.
    Advance(*ps, 2 * kFrame);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());

    // Random lifetimes stay inside their range.
    ParticleSystem* r = QuietSystem("range");
    r->main.startLifetime = MinMaxCurve::Range(0.5f, 1.5f);
    // Emit puts particles out at once on a system that was never played; stepping it still ages
    // them.
    r->Emit(200);
    Advance(*r, 0.49);
    EXPECT_EQ(r->particleCount(), 200);
    Advance(*r, 0.5);
    // At 0.99 s a lifetime spread evenly over 0.5 to 1.5 s leaves about 51 % alive, near 102 of
    // 200. The wide bounds allow for chance, while 0.49 s and 1.52 s lie outside the range and
    // give exact counts.
    EXPECT_GT(r->particleCount(), 50);
    EXPECT_LT(r->particleCount(), 150);
    Advance(*r, 0.53);
    EXPECT_EQ(r->particleCount(), 0);
}

// Each source of motion gets a system of its own, run for one second, so that its effect can be
// read from the position or velocity alone.
TEST(ParticleMotion, StartSpeedGravityVelocityAndForceMoveParticlesAsComputed) {
    ParticleWorld w;
    const int n = 60;
    const double dt = kFrame;

    // Start speed along the shape's direction (a box turned upside down sends them down).
    ParticleSystem* fall = QuietSystem("fall");
    fall->shape = ShapeModule{};
    fall->shape.shapeType = ShapeModule::Type::Box;
    // A box without width or height is a single point, so the whole final offset comes from the
    // speed: 120 * 1 s downwards.
    fall->shape.scale = {0, 0, 1};
    fall->shape.rotation = 180;
    fall->main.startSpeed = MinMaxCurve::Constant(120);
    fall->Emit(1);
    Advance(*fall, 1);
    EXPECT_NEAR(fall->particles()[0].position.x, 0, 1e-3);
    EXPECT_NEAR(fall->particles()[0].position.y, -120, 1e-2);

    // Velocity over lifetime adds to the own velocity; the speed modifier scales the sum.
    ParticleSystem* vol = QuietSystem("vol");
    vol->velocityOverLifetime.enabled = true;
    vol->velocityOverLifetime.x = MinMaxCurve::Constant(30);
    // A range with equal ends gives a certain value while still going through the range form. With
    // the modifier, x moves (0 + 30) * 2 = 60 and y moves -10 * 2 = -20.
    vol->velocityOverLifetime.y = MinMaxCurve::Range(-10, -10);
    vol->velocityOverLifetime.speedModifier = MinMaxCurve::Constant(2);
    vol->Emit(1);
    Advance(*vol, 1);
    EXPECT_NEAR(vol->particles()[0].position.x, 60, 1e-2);
    EXPECT_NEAR(vol->particles()[0].position.y, -20, 1e-2);
    EXPECT_NEAR(vol->particles()[0].velocity.x, 0, 1e-6);  // not accumulated into the own velocity

    // A force accumulates: v = a t, and the position is the sum of each frame's step.
    ParticleSystem* force = QuietSystem("force");
    force->forceOverLifetime.enabled = true;
    force->forceOverLifetime.y = MinMaxCurve::Constant(100);
    force->Emit(1);
    Advance(*force, 1);
    // The velocity is raised before the position is moved, so frame i moves by i * 100 * dt * dt.
    // Over 60 frames that is 100 / 3600 * 1830 = 50.83, a little more than the exact 50. Moving
    // first would give 49.17 and fail the check below.
    double stepped = 100 * dt * dt * n * (n + 1) / 2;  // semi-implicit Euler over 60 frames
    EXPECT_NEAR(force->particles()[0].velocity.y, 100, 1e-2);
    EXPECT_NEAR(force->particles()[0].position.y, stepped, 1e-2);
    EXPECT_NEAR(force->particles()[0].position.y, 0.5 * 100, 0.02 * 50 + 1);  // close to a t^2 / 2

    // Gravity: a modifier of 1 is 981 units per second squared downwards.
    ParticleSystem* g = QuietSystem("gravity");
    g->main.gravityModifier = MinMaxCurve::Constant(1);
    g->Emit(1);
    Advance(*g, 1);
    EXPECT_NEAR(g->particles()[0].velocity.y, -981, 0.1);

    // Radial velocity moves particles away from the centre at its speed.
    ParticleSystem* radial = QuietSystem("radial");
    radial->shape = ShapeModule{};
    radial->shape.radius = 100;
    // All particles must start at the same distance for one expected value to fit them: 100 on the
    // rim plus 50 * 1 s outwards is 150, whatever their angle.
    radial->shape.radiusThickness = 0;  // on the rim
    radial->velocityOverLifetime.enabled = true;
    radial->velocityOverLifetime.radial = MinMaxCurve::Constant(50);
    radial->Emit(20);
    Advance(*radial, 1);
    for (const Particle& p : radial->particles())
        EXPECT_NEAR(std::hypot(p.position.x, p.position.y), 150, 0.05);
}

TEST(ParticleShape, ParticlesAreBornInsideTheirShape) {
    struct Case {
        ShapeModule::Type type;
        Vec3 scale;
        float radius;
        float rotation;
        Vec2 position;
        Rect bounds;  // where every particle must be born
    };
    // Bounds are the lower left corner, width and height. The first box is 400 x 100 around (0,
    // 500), so it covers -200 to 200 and 450 to 550; turned by 90 degrees its sides change places.
    // For an edge the radius is half the length, and the height is 0.
    const Case cases[] = {
        {ShapeModule::Type::Box, {400, 100, 1}, 1, 0, {0, 500}, {-200, 450, 400, 100}},
        {ShapeModule::Type::Box, {400, 100, 1}, 1, 90, {0, 0}, {-50, -200, 100, 400}},  // turned
        {ShapeModule::Type::Circle, {1, 1, 1}, 80, 0, {100, 0}, {20, -80, 160, 160}},
        {ShapeModule::Type::Edge, {1, 1, 1}, 300, 0, {0, -500}, {-300, -500, 600, 0}},
    };
    for (const Case& c : cases) {
        ParticleWorld w;
        ParticleSystem* ps = QuietSystem();
        ps->shape = ShapeModule{};
        ps->shape.shapeType = c.type;
        ps->shape.scale = c.scale;
        ps->shape.radius = c.radius;
        ps->shape.rotation = c.rotation;
        ps->shape.position = {c.position.x, c.position.y, 0};
        ps->Emit(300);
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const Particle& p : ps->particles()) {
            minX = std::min(minX, p.position.x);
            maxX = std::max(maxX, p.position.x);
            minY = std::min(minY, p.position.y);
            maxY = std::max(maxY, p.position.y);
            // The bounds of a circle are a square, whose corners would let particles outside the
            // circle pass, so the distance from the centre is checked as well.
            if (c.type == ShapeModule::Type::Circle) {
                EXPECT_LE(std::hypot(p.position.x - c.position.x, p.position.y - c.position.y),
                          c.radius + 1e-3);
            }
        }
        const float e = 1e-3f;
        EXPECT_GE(minX, c.bounds.x - e);
        EXPECT_LE(maxX, c.bounds.xMax() + e);
        EXPECT_GE(minY, c.bounds.y - e);
        EXPECT_LE(maxY, c.bounds.yMax() + e);
        // And they spread over it rather than piling up at one spot.
        EXPECT_GT(maxX - minX, c.bounds.width * 0.8f);
        // The edge has no height, so both sides are 0 there and a strict comparison would fail.
        EXPECT_GE(maxY - minY, c.bounds.height * 0.8f);
    }
}

TEST(ParticleLook, SizeAndColourOverLifetime) {
    ParticleWorld w;
    ParticleSystem* ps = QuietSystem();
    ps->main.startLifetime = MinMaxCurve::Constant(2);
    ps->main.startSize = MinMaxCurve::Constant(10);
    ps->main.startColor = MinMaxGradient::Single({1, 0.5f, 0.5f, 0.8f});
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color.alphaKeys = {{0, 0}, {0.5f, 1}, {1, 0}};
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = MinMaxCurve::OfCurve({{{0, 1}, {1, 3}}});
    ps->Emit(1);
    // Read before any step: the look is already worked out at birth, so a particle never shows its
    // full start alpha for a frame.
    EXPECT_NEAR(ps->particles()[0].color.a, 0, 1e-6);  // fades in from nothing
    Advance(*ps, 0.5);
    EXPECT_NEAR(ps->particles()[0].color.a, 0.4, 1e-3);
    EXPECT_NEAR(ps->particles()[0].size, 15, 1e-2);
    Advance(*ps, 0.5);
    EXPECT_NEAR(ps->particles()[0].color.a, 0.8, 1e-3);
    EXPECT_NEAR(ps->particles()[0].color.g, 0.5, 1e-6);
    EXPECT_NEAR(ps->particles()[0].size, 20, 1e-2);
    Advance(*ps, 0.75);
    // The age is now 1.75 s, or 0.875 of the life. Alpha is a quarter of the way up from its last
    // key, and 0.25 * 0.8 = 0.2.
    EXPECT_NEAR(ps->particles()[0].color.a, 0.2, 1e-3);
}

std::vector<Particle> RunSeeded(uint64_t _seed) {
    ParticleWorld w;
    // Seeded before the system is made and played, so that whatever either draws comes from this
    // seed. Ranges are used for many settings below so that a draw taken out of order would show
    // in the result.
    Random::Seed(_seed);
    ParticleSystem* ps = QuietSystem();
    ps->shape = ShapeModule{};
    ps->shape.radius = 200;
    ps->shape.spread = 40;
    ps->main.startSpeed = MinMaxCurve::Range(10, 90);
    ps->main.startLifetime = MinMaxCurve::Range(1, 3);
    ps->main.startSize = MinMaxCurve::Range(2, 8);
    ps->main.startColor = MinMaxGradient::Between({1, 0, 0, 1}, {0, 0, 1, 1});
    ps->emission.rateOverTime = MinMaxCurve::Range(20, 40);
    ps->velocityOverLifetime.enabled = true;
    ps->velocityOverLifetime.x = MinMaxCurve::Range(-20, 20);
    ps->noise.enabled = true;
    ps->noise.strength = 30;
    ps->Play();
    Advance(*ps, 2);
    // Returned as a copy, since the world and its system are local to this function.
    return ps->particles();
}

TEST(ParticleDeterminism, TheSameSeedGivesTheSameParticles) {
    auto a = RunSeeded(99), b = RunSeeded(99), c = RunSeeded(100);
    // Two empty lists would also be equal, so the run must have left a fair number alive. A rate
    // of at least 20 over 2 s owes 40 or more, some of which have died by then.
    ASSERT_GT(a.size(), 20u);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position) << i;
        EXPECT_EQ(a[i].size, b[i].size) << i;
        EXPECT_EQ(a[i].color, b[i].color) << i;
        EXPECT_EQ(a[i].age, b[i].age) << i;
    }
    bool differs = a.size() != c.size();
    // When the counts differ the loop does not run at all, which also keeps the index inside the
    // shorter list.
    for (size_t i = 0; !differs && i < a.size(); ++i) differs = !(a[i].position == c[i].position);
    EXPECT_TRUE(differs);
}

// Particles must draw from a random sequence of their own. If they used the shared one, effects
// that are only for show would change the game's later draws.
TEST(ParticleDeterminism, TheGamesOwnDrawsDoNotDependOnHowManyParticlesWereEmitted) {
    auto nextDrawAfter = [](double _seconds) {
        ParticleWorld w;
        Random::Seed(5);
        ParticleSystem* ps = QuietSystem();
        ps->main.startSpeed = MinMaxCurve::Range(10, 90);
        ps->emission.rateOverTime = MinMaxCurve::Range(100, 200);
        ps->Play();
        Advance(*ps, _seconds);
        return Random::Range(0, 1 << 30);
    };
    // The runs emit roughly 10 to 20 and 300 to 600 particles, yet the next shared draw must be
    // the same. The range of the draw is wide, so equal values by chance are very unlikely.
    EXPECT_EQ(nextDrawAfter(0.1), nextDrawAfter(3.0));
}

TEST(ParticlePlayback, PlayStopPauseClearAndDelay) {
    ParticleWorld w;
    ParticleSystem* ps = QuietSystem();
    // The speed makes a stopped clock visible: the position checks after Pause and Stop would tell
    // nothing if the particles stood still.
    ps->main.startSpeed = MinMaxCurve::Constant(60);
    ps->main.startDelay = 0.5f;
    ps->emission.rateOverTime = MinMaxCurve::Constant(20);
    EXPECT_TRUE(ps->isStopped());
    ps->Play();
    Advance(*ps, 0.45);
    EXPECT_EQ(ps->particleCount(), 0);  // still in the start delay
    EXPECT_FALSE(ps->isEmitting());
    Advance(*ps, 0.55);
    int n = ps->particleCount();
    // One second has passed, half of it in the delay, so 0.5 s * 20 = 10 particles are born.
    EXPECT_EQ(n, 10);

    ps->Pause();
    Vec2 before = ps->particles()[0].position;
    Advance(*ps, 1);
    EXPECT_TRUE(ps->isPaused());
    EXPECT_EQ(ps->particleCount(), n);
    EXPECT_EQ(ps->particles()[0].position, before);

    ps->Play();  // resumes, no new delay
    Advance(*ps, 0.5);
    // Half a second at 20 per second adds 10. Starting the delay again would have used up that
    // half second and added none.
    EXPECT_EQ(ps->particleCount(), n + 10);

    ps->Stop();  // no more emission; those alive go on moving
    before = ps->particles()[0].position;
    Advance(*ps, 1);
    EXPECT_EQ(ps->particleCount(), n + 10);
    EXPECT_NE(ps->particles()[0].position, before);
    // A system told to stop is not playing even while its 20 particles live on, unlike one that
    // has merely run out its cycle.
    EXPECT_FALSE(ps->isPlaying());

    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();  // a stopped system starts over, delay included
    Advance(*ps, 0.45);
    EXPECT_EQ(ps->particleCount(), 0);

    ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
}

// Play, Pause and Stop reach the whole tree below by default, grandchildren included; passing
// false keeps them to the one system.
TEST(ParticlePlayback, ChildrenPlayWithTheirParentUnlessToldNot) {
    ParticleWorld w;
    ParticleSystem* root = QuietSystem("root");
    ParticleSystem* child = QuietSystem("child", root->gameObject());
    ParticleSystem* grandchild = QuietSystem("grandchild", child->gameObject());
    root->Play(false);
    EXPECT_TRUE(root->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    // The root is already playing here, and the call must still go on to its children.
    root->Play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_TRUE(grandchild->isPlaying());
    root->Pause();
    EXPECT_TRUE(grandchild->isPaused());
    root->Stop(false);
    EXPECT_TRUE(root->isStopped());
    EXPECT_TRUE(child->isPaused());
}

TEST(ParticlePlayback, FrameUpdatesPlayOnAwakePrewarmAndInactiveObjects) {
    ParticleWorld w;
    Object* o = Object::Create("awake");
    // Hidden before the component is added, so that the settings below are in place when
    // activation starts the system.
    o->SetActive(false);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->main.startLifetime = MinMaxCurve::Constant(2);
    ps->emission.rateOverTime = MinMaxCurve::Constant(30);
    o->SetActive(true);  // playOnAwake is on by default
    EXPECT_TRUE(ps->isPlaying());
    w.Frames(60);
    EXPECT_EQ(ps->particleCount(), 30);
    // Both emission and ageing stand still. If the hidden second counted, the first particles
    // would pass their 2 s of life before the last check and the count would not be 60.
    o->SetActive(false);  // frozen while hidden
    w.Frames(60);
    EXPECT_EQ(ps->particleCount(), 30);
    o->SetActive(true);
    w.Frames(60);
    EXPECT_EQ(ps->particleCount(), 60);

    // Prewarm: on the first frame a looping system is already as full as after a whole cycle.
    ParticleSystem* warm = QuietSystem("warm");
    // A cycle emits 4 * 50 = 200 particles, but each lives 2 s, so 2 * 50 = 100 are alive once the
    // flow is steady. The count is read straight after Play, with no step in between.
    warm->main.duration = 4;
    warm->main.prewarm = true;
    warm->main.startLifetime = MinMaxCurve::Constant(2);
    warm->emission.rateOverTime = MinMaxCurve::Constant(50);
    warm->Play();
    EXPECT_NEAR(warm->particleCount(), 100, 2);
    float oldest = 0;
    for (const Particle& p : warm->particles()) oldest = std::max(oldest, p.age);
    // The ages must reach almost the full lifetime; a hundred particles born all at once would
    // pass the count but not this.
    EXPECT_GT(oldest, 1.9f);
}

TEST(ParticleSpace, WorldSpaceParticlesStayWhereTheyWereBornWhenTheEmitterMoves) {
    ParticleWorld w;
    ParticleSystem* local = QuietSystem("local");
    ParticleSystem* world = QuietSystem("world");
    world->main.simulationSpace = SimulationSpace::World;
    // The emitter moves between the birth and the step, and the particles have no motion of their
    // own, so the space alone decides where they end up. The world one must stay at x = 1060
    // rather than follow the emitter to 1260.
    for (ParticleSystem* ps : {local, world}) {
        ps->gameObject()->rect.SetAnchoredPosition({100, 0});
        ps->Emit(1);
        ps->gameObject()->rect.SetAnchoredPosition({300, 0});
        Advance(*ps, 0.1);
    }
    // Local: relative to the emitter wherever it goes. World: where the emitter was (canvas units;
    // the root's parent is the 1920 x 1080 canvas with its origin at the bottom-left).
    EXPECT_EQ(local->particles()[0].position, (Vec2{0, 0}));
    EXPECT_NEAR(world->particles()[0].position.x, 960 + 100, 1e-3);
    EXPECT_NEAR(world->particles()[0].position.y, 540, 1e-3);
}

}  // namespace
}  // namespace fb::test
