#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "ParticleTestKit.h"
#include "platform/particles/ParticleEffects.h"
#include "platform/particles/ParticleLayer.h"
#include "platform/particles/UIParticles.h"
#include "platform/render/Picture.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/FramePlanner.h"
#include "platform/ui/Image.h"

namespace fb::test {
namespace {

struct CanvasWorld : ParticleWorld {
    Object* canvasObj = nullptr;
    Canvas* canvas = nullptr;
    CanvasWorld(int _w = 1920, int _h = 1080) {
        Device::SetScreenSize(_w, _h);
        canvasObj = Object::Create("Canvas");
        canvas = canvasObj->AddComponent<Canvas>();
        canvasObj->AddComponent<CanvasScaler>()->matchWidthOrHeight = 1;
        canvas->Refresh();
    }
    DrawList Collect() {
        DrawList l;
        canvas->Collect(l);
        return l;
    }
    // A system under the canvas, centred, whose particles are born at _at (local units).
    ParticleSystem* System(const std::string& _name, Vec2 _at, Object* _parent = nullptr) {
        ParticleSystem* ps = QuietSystem(_name, _parent ? _parent : canvasObj);
        ps->gameObject()->rect.SetSizeDelta({1920, 1080});
        ps->shape = ShapeModule{};
        ps->shape.shapeType = ShapeModule::Type::Box;
        ps->shape.scale = {0, 0, 1};
        ps->shape.position = {_at.x, _at.y, 0};
        ps->gameObject()->AddComponent<UIParticles>();
        return ps;
    }
};

// The quads of command _i (which must be a run of quads).
std::vector<DrawQuad> QuadsAt(const DrawList& _l, size_t _i) {
    const DrawCommand& c = _l.commands().at(_i);
    EXPECT_EQ(c.kind, DrawCommand::Kind::Quads);
    if (c.kind != DrawCommand::Kind::Quads)
        return {};
    return {_l.QuadsOf(c), _l.QuadsOf(c) + c.quadCount};
}

TEST(UIParticles, DrawsEachParticleAtTheObjectsPlaceTintedAndScaled) {
    CanvasWorld w;
    ParticleSystem* ps = w.System("fx", {10, 20});
    ps->gameObject()->rect.SetAnchoredPosition({100, 0});
    ps->gameObject()->rect.SetLocalScale({2, 2, 1});
    ps->main.startSize = MinMaxCurve::Constant(8);
    ps->main.startColor = MinMaxGradient::Single({1, 0.5f, 0, 0.8f});
    auto* r = ps->gameObject()->GetComponent<UIParticles>();
    r->SetColor({1, 1, 1, 0.5f});
    ps->Emit(3);
    DrawList l = w.Collect();
    // One run of quads for the effect, a quad per particle.
    ASSERT_EQ(l.size(), 1u);
    EXPECT_NE(l.commands()[0].picture, nullptr);
    auto quads = QuadsAt(l, 0);
    ASSERT_EQ(quads.size(), 3u);
    for (const DrawQuad& q : quads) {
        EXPECT_NEAR(q.rect.center().x, 960 + 100 + 2 * 10, 1e-3);
        EXPECT_NEAR(q.rect.center().y, 540 + 2 * 20, 1e-3);
        EXPECT_NEAR(q.rect.width, 16, 1e-3);
        EXPECT_NEAR(q.color.a, 0.4, 1e-4);
        EXPECT_NEAR(q.color.g, 0.5, 1e-4);
    }
    // Solid look: plain squares (a run without a picture); a hidden object or a faded graphic: nothing.
    r->look = UIParticles::Look::Solid;
    l = w.Collect();
    EXPECT_EQ(l.commands()[0].picture, nullptr);
    EXPECT_EQ(QuadsAt(l, 0).size(), 3u);
    r->SetAlpha(0);
    EXPECT_EQ(w.Collect().size(), 0u);
    r->SetAlpha(1);
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(w.Collect().size(), 0u);
    // Particles never catch taps.
    ps->gameObject()->SetActive(true);
    EXPECT_EQ(w.canvas->Raycast({960 + 120, 580}), nullptr);
}

TEST(UIParticles, StreaksFollowTheMotion) {
    CanvasWorld w;
    ParticleSystem* ps = w.System("rain", {0, 0});
    auto* r = ps->gameObject()->GetComponent<UIParticles>();
    r->renderMode = UIParticles::RenderMode::Stretch;
    r->lengthScale = 2;
    r->speedScale = 0.05f;
    ps->main.startSize = MinMaxCurve::Constant(4);
    ps->shape.rotation = 180;  // falling
    ps->main.startSpeed = MinMaxCurve::Constant(1000);
    ps->Emit(1);
    DrawList l = w.Collect();
    auto quads = QuadsAt(l, 0);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].rect.width, 4, 1e-3);
    EXPECT_NEAR(quads[0].rect.height, 4 * 2 + 1000 * 0.05f, 1e-2);

    // Slanted: a staircase of upright pieces along the streak, end to end 58 units long.
    ps->Clear();
    ps->shape.rotation = 180 + 30;
    ps->Emit(1);
    l = w.Collect();
    quads = QuadsAt(l, 0);
    ASSERT_GT(quads.size(), 1u);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const DrawQuad& c : quads) {
        minX = std::min(minX, c.rect.x);
        maxX = std::max(maxX, c.rect.xMax());
        minY = std::min(minY, c.rect.y);
        maxY = std::max(maxY, c.rect.yMax());
    }
    // Within a few units of the box of a true 58 x 4 line at 30 degrees.
    float len = 58, a = 30 * 3.14159265f / 180;
    EXPECT_NEAR(maxX - minX, len * std::sin(a) + 4 * std::cos(a), 4);
    EXPECT_NEAR(maxY - minY, len * std::cos(a) + 4 * std::sin(a), 4);
}

TEST(UIParticles, PicturesLaterInTheTreeDrawOverTheParticles) {
    CanvasWorld w;
    Object* back = Object::Create("Background", w.canvasObj);
    back->AddComponent<Image>()->SetColor({0, 0, 0, 1});
    ParticleSystem* behind = w.System("behind", {0, 0});
    Object* layer = Object::Create("Layer", w.canvasObj);
    layer->AddComponent<Image>()->SetColor({0, 0, 1, 1});
    ParticleSystem* front = w.System("front", {0, 0});
    behind->Emit(5);
    front->Emit(2);
    DrawList l = w.Collect();
    // Back to front: the background, the particles behind the layer, the layer, the ones in front:
    // the two effects' runs of quads stay apart, on either side of the layer.
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l.commands()[0].color, (Color{0, 0, 0, 1}));
    EXPECT_EQ(QuadsAt(l, 1).size(), 5u);
    EXPECT_EQ(l.commands()[2].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(QuadsAt(l, 3).size(), 2u);
}

// The screenshot, read back through SDL_image.
struct Shot {
    SDL_Surface* s = nullptr;
    explicit Shot(const std::string& _path) {
        if (SDL_Surface* raw = IMG_Load(_path.c_str())) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Shot() {
        if (s)
            SDL_FreeSurface(s);
    }
    const uint8_t* At(int _x, int _y) const {
        return static_cast<const uint8_t*>(s->pixels) + _y * s->pitch + _x * 4;
    }
    // Pixels in the box that are not the colour given.
    int CountOther(int _x0, int _y0, int _x1, int _y1, int _r, int _g, int _b, int _tolerance = 6) const {
        int n = 0;
        for (int y = _y0; y < _y1; ++y)
            for (int x = _x0; x < _x1; ++x) {
                const uint8_t* p = At(x, y);
                if (std::abs(p[0] - _r) + std::abs(p[1] - _g) + std::abs(p[2] - _b) > _tolerance)
                    ++n;
            }
        return n;
    }
};

TEST(UIParticlesScreenshot, RainDrawsStreaksAndALayerInFrontHidesThem) {
    CanvasWorld w(640, 360);
    auto renderer = SdlRenderer::CreateOffscreen(640, 360);
    ASSERT_NE(renderer, nullptr);
    w.world.drawPhase.Subscribe([&] { DrawWorld(*renderer, w.world); });
    Object* back = Object::Create("Background", w.canvasObj);
    back->rect.Stretch();
    back->AddComponent<Image>()->SetColor({0, 0, 0, 1});
    LogProblems problems;
    Object* rain = ParticleEffects::Instantiate("Particles/rain", w.canvasObj);
    ASSERT_NE(rain, nullptr);
    ParticleSizerManager::InitEffect(*rain);
    // The left half of the picture is an opaque layer in front of the rain.
    Object* layer = Object::Create("Layer", w.canvasObj);
    layer->rect.SetAnchorMin({0, 0});
    layer->rect.SetAnchorMax({0.5f, 1});
    layer->rect.SetSizeDelta({0, 0});
    layer->AddComponent<Image>()->SetColor({0.2f, 0.1f, 0.05f, 1});
    w.Frames(20);
    std::string path = (std::filesystem::temp_directory_path() / "fatebook_particles_rain.png").string();
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    Shot shot(path);
    ASSERT_NE(shot.s, nullptr);
    EXPECT_TRUE(problems.lines.empty()) << problems.Joined();
    // Rain on the black right half: many lit pixels, in columns taller than they are wide.
    int lit = shot.CountOther(320, 0, 640, 360, 0, 0, 0, 30);
    EXPECT_GT(lit, 400);
    int tall = 0;
    for (int x = 320; x < 640; ++x)
        for (int y = 1; y + 3 < 360; ++y) {
            bool run = true;
            for (int k = 0; k < 4 && run; ++k) run = shot.At(x, y + k)[2] > 30;
            if (run) {
                ++tall;
                break;
            }
        }
    EXPECT_GT(tall, 40);  // columns holding a streak at least 4 pixels long
    // The layer's half shows the layer and nothing of the rain.
    EXPECT_EQ(shot.CountOther(0, 0, 318, 360, 51, 26, 13), 0);
}

}  // namespace
}  // namespace fb::test

namespace fb::test {
namespace {

struct HazeWorld : CanvasWorld {
    // A fog bank: large, faint haze spots, born in the middle.
    ParticleSystem* Bank(const std::string& _name, float _size, float _alpha, Vec2 _at = {0, 0}) {
        ParticleSystem* ps = System(_name, _at);
        ps->main.startSize = MinMaxCurve::Constant(_size);
        ps->main.startColor = MinMaxGradient::Single({0.8f, 0.6f, 0.4f, _alpha});
        ps->gameObject()->GetComponent<UIParticles>()->look = UIParticles::Look::Haze;
        return ps;
    }
};

// Large faint haze goes to one reduced layer that neighbouring banks share; small or strong
// particles, or a bank that asks not to, keep their own quads.
TEST(ParticleLayer, LargeFaintHazeSharesOneReducedLayer) {
    HazeWorld w;
    w.Bank("a", 800, 0.15f)->Emit(20);
    w.Bank("b", 600, 0.15f)->Emit(20);
    DrawList l = w.Collect();
    ASSERT_EQ(l.size(), 1u);
    const DrawCommand& c = l.commands()[0];
    ASSERT_EQ(QuadsAt(l, 0).size(), 1u);
    EXPECT_EQ(c.picture->width(), int(std::ceil(w.canvas->Size().x / ParticleLayer::kUnitsPerPixel)));
    EXPECT_NEAR(c.rect.width, w.canvas->Size().x, 1e-3);

    Object* between = Object::Create("between", w.canvasObj);
    between->SetSiblingIndex(1);
    between->AddComponent<Image>();
    EXPECT_EQ(w.Collect().size(), 3u) << "a picture between two banks keeps them in two layers";
    Object::Destroy(between);
    w.world.FlushDestroys();

    w.Bank("sparks", 12, 0.15f)->Emit(5);
    w.Bank("strong", 800, 0.9f)->Emit(5);
    auto* optedOut = w.Bank("optedOut", 800, 0.15f);
    optedOut->gameObject()->GetComponent<UIParticles>()->reducedLayer = false;
    optedOut->Emit(5);
    // The layer, then the three effects of full quads: one run, as they share the spot picture.
    l = w.Collect();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(QuadsAt(l, 1).size(), 5u + 5 + 5);
}

// The layer holds the spot's straight colour and the bell's alpha where it is drawn, and nothing
// elsewhere; drawn again in the same frame (a screenshot), it is the same picture.
TEST(ParticleLayer, HoldsTheSpotsColourAndAlpha) {
    HazeWorld w;
    w.Bank("a", 800, 0.2f, {-400, 0})->Emit(1);
    DrawList l = w.Collect();
    ASSERT_EQ(l.size(), 1u);
    auto pic = l.commands()[0].picture;
    std::vector<uint8_t> px;
    pic->WithPixels([&](const std::vector<uint8_t>& _p) { px = _p; });
    auto at = [&](float _cx, float _cy) {  // canvas units, y up
        int x = int(_cx / ParticleLayer::kUnitsPerPixel),
            y = pic->height() - 1 - int(_cy / ParticleLayer::kUnitsPerPixel);
        return &px[(size_t(y) * pic->width() + x) * 4];
    };
    Vec2 size = w.canvas->Size();
    const uint8_t* centre = at(size.x / 2 - 400, size.y / 2);
    EXPECT_NEAR(centre[0], 0.8 * 255, 2);
    EXPECT_NEAR(centre[1], 0.6 * 255, 2);
    EXPECT_NEAR(centre[3], 0.2 * 255, 2);
    const uint8_t* offSpot = at(size.x / 2 + 400, size.y / 2);
    EXPECT_EQ(offSpot[3], 0);
    DrawList again = w.Collect();
    EXPECT_EQ(again.Hash(), l.Hash());
    EXPECT_EQ(again.commands()[0].picture, pic);
}

// Painted again at most 20 times a second: frames in between show the same picture, so that a
// screen of slow fog is painted only when the fog has moved.
TEST(ParticleLayer, IsPaintedAtTheLayerRateNotTheFrameRate) {
    HazeWorld w;
    ParticleSystem* ps = w.Bank("a", 800, 0.15f);
    ps->main.startSpeed = MinMaxCurve::Constant(30);
    ps->Emit(10);
    DrawList l;
    w.world.drawPhase.Subscribe([&] {
        l.Clear();
        w.canvas->Collect(l);
    });
    std::vector<uint64_t> versions;
    for (int i = 0; i < 60; ++i) {
        w.world.Tick(kFrame);
        ASSERT_EQ(l.size(), 1u);
        versions.push_back(l.commands()[0].picture->version());
    }
    int changes = 0;
    for (size_t i = 1; i < versions.size(); ++i) changes += versions[i] != versions[i - 1];
    EXPECT_GE(changes, 15);
    EXPECT_LE(changes, 21);
}

}  // namespace
}  // namespace fb::test
