/*
 * Runs the particle effect files found in the resources folder through the real loader, so a new
 * file is tested as soon as it is there. Effects are built under a canvas, fitted by their sizers
 * and then run for a number of frames. The tests check that they build without complaints and
 * draw, that they carry the expected kind, that the effects named by story nodes exist, and that
 * average speed, size and transparency match the look wanted. The last test covers bad paths and
 * loading on a later frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "ParticleTestKit.h"
#include "platform/particles/ParticleEffects.h"
#include "platform/particles/UIParticles.h"
#include "platform/resources/ResourceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

namespace fb::test {
namespace {

namespace fs = std::filesystem;

const std::string kEffectsFolder = FATEBOOK_SOURCE_DIR "/resources/Particles";

// "Particles/rain", "Particles/Menu/FogMainMenu", ... for every effect file in the resources.
std::vector<std::string> EffectPaths() {
    // Each path is made relative to the folder, loses its extension and gets the loader's prefix,
    // so Menu/FogMainMenu.json becomes "Particles/Menu/FogMainMenu". The generic form keeps
    // forward slashes on every platform.
    std::vector<std::string> out;
    for (auto& e : fs::recursive_directory_iterator(kEffectsFolder))
        if (e.is_regular_file() && e.path().extension() == ".json") {
            std::string rel = fs::relative(e.path(), kEffectsFolder).replace_extension("").generic_string();
            out.push_back(std::string(ParticleEffects::kFolder) + rel);
        }
    // Directory iteration has no set order; sorting makes runs and their traces repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

bool IsMenuEffect(const std::string& _path) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    return _path.rfind("Particles/Menu/", 0) == 0;
}

// A fresh world with a scaled canvas, ready before any effect is made, because effects are created
// as children of the canvas object.
struct EffectScene : ParticleWorld {
    Object* canvasObj;
    Canvas* canvas;
    EffectScene() {
        canvasObj = Object::Create("Canvas");
        canvas = canvasObj->AddComponent<Canvas>();
        canvasObj->AddComponent<CanvasScaler>()->matchWidthOrHeight = 1;
    }
    // Built and fitted the way the game does it: node layers through the layer rule, menu effects
    // through the first sizer on the effect or below it.
    Object* Start(const std::string& _path) {
        // Null when the effect cannot be built, and then there is nothing to fit; callers must
        // check before using it.
        Object* fx = ParticleEffects::Instantiate(_path, canvasObj);
        if (!fx)
            return nullptr;
        if (IsMenuEffect(_path)) {
            if (auto* s = fx->GetComponentInChildren<ParticleSizerManager>(true))
                s->InitParticle();
        } else {
            ParticleSizerManager::InitEffect(*fx);
        }
        return fx;
    }
};

TEST(EffectFiles, EveryEffectBuildsCleanlyPlaysAndDraws) {
    auto paths = EffectPaths();
    ASSERT_GE(paths.size(), 13u);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        // A new scene for each effect, so particles and log lines of one cannot count for the
        // next.
        EffectScene s;
        // Listening begins before the effect is built, so complaints made while loading and
        // fitting are caught as well as those of the 30 frames.
        LogProblems problems;
        Object* fx = s.Start(path);
        ASSERT_NE(fx, nullptr);
        s.Frames(30);
        EXPECT_TRUE(problems.lines.empty()) << problems.Joined();
        EXPECT_EQ(fx->Size(), (Vec2{1920, 1080}));
        std::vector<ParticleSystem*> systems;
        fx->GetComponentsInChildren<ParticleSystem>(systems, true);
        ASSERT_FALSE(systems.empty());
        if (IsMenuEffect(path)) {
            EXPECT_EQ(systems.size(), 1u) << "the menu starts one sizer per effect";
        }
        for (ParticleSystem* ps : systems) {
            SCOPED_TRACE(ps->gameObject()->Path());
            // Each system waits for its sizer, so that nothing is seen before the effect is fitted.
            EXPECT_FALSE(ps->main.playOnAwake);
            EXPECT_NE(ps->gameObject()->GetComponent<ParticleSizerManager>(), nullptr);
            EXPECT_NE(ps->gameObject()->GetComponent<UIParticles>(), nullptr);
            EXPECT_TRUE(ps->isPlaying());
            EXPECT_GT(ps->particleCount(), 0);
            // The sizer scales x, y and z in the form of x: they must share it.
            const auto& v = ps->velocityOverLifetime;
            const auto& f = ps->forceOverLifetime;
            EXPECT_TRUE(v.y.mode == v.x.mode && v.z.mode == v.x.mode);
            EXPECT_TRUE(f.y.mode == f.x.mode && f.z.mode == f.x.mode);
        }
        DrawList l;
        // Collecting goes through the canvas, so this shows that the particles reach the draw list
        // and not merely that they exist.
        s.canvas->Collect(l);
        EXPECT_GT(l.size(), 0u);
    }
}

TEST(EffectFiles, EachEffectHasTheKindItIsScaledAs) {
    const std::map<std::string, ParticleType> kinds = {
        {"Particles/ash", ParticleType::Dust},
        {"Particles/dust", ParticleType::Dust},
        {"Particles/embers", ParticleType::Fire},
        {"Particles/fireflies", ParticleType::Fireflies},
        {"Particles/fog", ParticleType::Fog},
        {"Particles/rain", ParticleType::Rain},
        {"Particles/smoke", ParticleType::Smoke},
        {"Particles/snow", ParticleType::Dust},
        {"Particles/sparkle", ParticleType::Sparkle},
        {"Particles/wind", ParticleType::Wind},
        {"Particles/Menu/FogMainMenu", ParticleType::Fog},
        {"Particles/Menu/DustSelMenu", ParticleType::Dust},
        {"Particles/Menu/FogSelMenu", ParticleType::Fog},
    };
    std::set<std::string> files;
    // Kept as a set because the table below is checked against it by name, so an effect that was
    // renamed or removed shows up here.
    for (auto& p : EffectPaths()) files.insert(p);
    for (auto& [path, kind] : kinds) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(files.count(path));
        ParticleWorld w;
        Object* fx = ParticleEffects::Instantiate(path, nullptr);
        ASSERT_NE(fx, nullptr);
        std::vector<ParticleSizerManager*> sizers;
        fx->GetComponentsInChildren<ParticleSizerManager>(sizers, true);
        for (auto* s : sizers) EXPECT_EQ(s->partType, kind);
    }
}

TEST(EffectFiles, EveryEffectANodeNamesIsThere) {
    std::set<std::string> named;
    // The group takes the text between the quotes of the attribute, so particleEFX="rain" gives
    // rain.
    std::regex efx("particleEFX=\"([^\"]+)\"");
    for (auto& e : fs::directory_iterator(FATEBOOK_SOURCE_DIR "/resources/Nodes")) {
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        // The matches point into this string, so it has to stay alive for the whole loop rather
        // than be a temporary.
        std::string s = text.str();
        for (std::sregex_iterator it(s.begin(), s.end(), efx), end; it != end; ++it) named.insert((*it)[1]);
    }
    // If no node named an effect, the loop below would check nothing and still pass.
    ASSERT_FALSE(named.empty());
    for (const std::string& n : named)
        EXPECT_TRUE(ResourceStore::Resolve(ParticleEffects::kFolder + n, ResourceKind::Particle)) << n;
}

// What each effect must look like, in numbers: where its particles go and how fast.
TEST(EffectFiles, EffectsMoveTheWayTheyShould) {
    struct Motion {
        float meanVx = 0, meanVy = 0, meanSpeed = 0, meanSize = 0, alphaSpread = 0;
    };
    // Plays one effect for 60 frames and averages over the particles alive at that moment. The
    // particle list is a reference into the scene, so all the figures are taken before the scene
    // goes.
    auto measure = [](const std::string& _path) {
        EffectScene s;
        Object* fx = s.Start(_path);
        s.Frames(60);
        const auto& ps = fx->GetComponent<ParticleSystem>()->particles();
        Motion m;
        // Started at the opposite ends of the range, so the first particle sets both. Alphas of
        // 0.2 and 0.9 give a spread of 0.7.
        float minA = 1, maxA = 0;
        for (const Particle& p : ps) {
            m.meanVx += p.drawnVelocity.x;
            m.meanVy += p.drawnVelocity.y;
            // Speeds are averaged by length, so directions do not cancel out: velocities of 10 and
            // -10 along x have a mean x of 0 but a mean speed of 10.
            m.meanSpeed += std::hypot(p.drawnVelocity.x, p.drawnVelocity.y);
            m.meanSize += p.size;
            minA = std::min(minA, p.color.a);
            maxA = std::max(maxA, p.color.a);
        }
        // At least 1, so that an effect with no live particles does not divide by zero.
        float n = float(std::max<size_t>(1, ps.size()));
        m.meanVx /= n;
        m.meanVy /= n;
        m.meanSpeed /= n;
        m.meanSize /= n;
        m.alphaSpread = maxA - minA;
        return m;
    };
    Motion rain = measure("Particles/rain");
    // The y axis points up, so falling is negative: rain must average more than 1200 units a
    // second downwards.
    EXPECT_LT(rain.meanVy, -1200);  // falls fast
    EXPECT_LT(rain.meanSize, 5);    // in thin streaks
    Motion fog = measure("Particles/fog");
    EXPECT_LT(fog.meanSpeed, 80);  // drifts slowly
    EXPECT_GT(fog.meanVx, 5);      // sideways
    EXPECT_GT(fog.meanSize, 400);  // in big puffs
    Motion embers = measure("Particles/embers");
    EXPECT_GT(embers.meanVy, 50);  // rise
    Motion flies = measure("Particles/fireflies");
    EXPECT_LT(flies.meanSpeed, 80);     // wander
    // Blinking is seen as particles at different points of their fade in the same frame, hence a
    // wide spread of alpha.
    EXPECT_GT(flies.alphaSpread, 0.5);  // and blink
    Motion snow = measure("Particles/snow");
    // Together the two bounds keep the mean fall between 40 and 250 units a second, so snow that
    // hangs still fails as well as snow that drops like rain.
    EXPECT_LT(snow.meanVy, -40);
    EXPECT_GT(snow.meanVy, -250);  // falls, gently
    Motion wind = measure("Particles/wind");
    EXPECT_GT(wind.meanVx, 400);  // blows across
}

TEST(EffectFiles, MissingOrBrokenEffectsAreReported) {
    ParticleWorld w;
    Log::ClearHistory();
    EXPECT_EQ(ParticleEffects::Instantiate("Particles/no_such_effect", nullptr), nullptr);
    EXPECT_TRUE(Log::HistoryContains("Particle effect \"Particles/no_such_effect\" not found"));
    // A path that climbs out of the effects' folder gives null too.
    EXPECT_EQ(ParticleEffects::Instantiate("../outside", nullptr), nullptr);

    // Loaded on a later frame, as the layers ask for it.
    auto req = ParticleEffects::LoadAsync("Particles/rain");
    EXPECT_FALSE(req->isDone);
    // One frame is enough to finish the request, which must not be done at the moment it is made.
    w.Frames(1);
    ASSERT_TRUE(req->isDone);
    ASSERT_TRUE(req->result.has_value());
    EXPECT_EQ(req->result->name, "Particles/rain");
}

}  // namespace
}  // namespace fb::test
