#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "../ui/UiTestSupport.h"
#include "platform/device/Log.h"
#include "platform/render/Picture.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/FramePlanner.h"
#include "platform/ui/InputQueue.h"
#include "platform/ui/Text.h"

namespace fb::test {
namespace {

struct Rgba {
    int r, g, b, a;
};

// The screenshot, read back through SDL_image.
class Shot {
public:
    explicit Shot(const std::string& _path) {
        SDL_Surface* s = IMG_Load(_path.c_str());
        if (s) {
            surface = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s);
        }
    }
    ~Shot() {
        if (surface)
            SDL_FreeSurface(surface);
    }
    bool ok() const { return surface != nullptr; }
    int w() const { return surface->w; }
    int h() const { return surface->h; }
    Rgba At(int _x, int _y) const {
        auto* p = static_cast<const uint8_t*>(surface->pixels) + _y * surface->pitch + _x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    int CountNotBlack(int _x0, int _y0, int _x1, int _y1) const {
        int n = 0;
        for (int y = _y0; y < _y1; ++y)
            for (int x = _x0; x < _x1; ++x) {
                Rgba c = At(x, y);
                if (c.r + c.g + c.b > 60)
                    ++n;
            }
        return n;
    }

private:
    SDL_Surface* surface = nullptr;
};

void ExpectColor(const Rgba& _c, int _r, int _g, int _b, int _tolerance = 3) {
    EXPECT_NEAR(_c.r, _r, _tolerance);
    EXPECT_NEAR(_c.g, _g, _tolerance);
    EXPECT_NEAR(_c.b, _b, _tolerance);
}

std::string TempPng(const std::string& _name) {
    return (std::filesystem::temp_directory_path() / ("fatebook_render_" + _name + ".png")).string();
}

struct RenderScene : UiScene {
    std::unique_ptr<Renderer> renderer;
    explicit RenderScene(int _w = 640, int _h = 360) : UiScene(_w, _h) {
        renderer = SdlRenderer::CreateOffscreen(_w, _h);
        world.drawPhase.Subscribe([this] { DrawWorld(*renderer, world); });
    }
    void Frame() { world.Tick(1 / 60.); }
    std::string Screenshot(const std::string& _name) {
        std::string p = TempPng(_name);
        EXPECT_TRUE(renderer->SaveScreenshot(p));
        return p;
    }
};

TEST(Renderer, ScreenshotShowsPicturesAndTextWhereTheLayoutPutsThem) {
    RenderScene s;  // 640 x 360: a third of the 1920 x 1080 canvas
    ASSERT_NE(s.renderer, nullptr);
    Image* img = s.AddImage("pic", {192, 108, 576, 576});  // pixels 64..256 across, 132..324 down
    img->SetSpritePath("pictures/quadrants");
    Object* label = UiScene::Place("label", s.canvasObj, {1050, 600, 800, 300});
    auto* text = label->AddComponent<Text>();
    text->SetFont("fonts/Interface");
    text->SetFontSize(120);
    text->SetText("Fatebook");
    s.Frame();
    Shot shot(s.Screenshot("pictures"));
    ASSERT_TRUE(shot.ok());
    ASSERT_EQ(shot.w(), 640);
    ExpectColor(shot.At(100, 170), 255, 0, 0);      // top-left quadrant: red
    ExpectColor(shot.At(220, 170), 0, 255, 0);      // top-right: green
    ExpectColor(shot.At(100, 290), 0, 0, 255);      // bottom-left: blue
    ExpectColor(shot.At(220, 290), 255, 255, 255);  // bottom-right: white
    ExpectColor(shot.At(30, 30), 0, 0, 0);          // nothing there
    // The text: glyphs inside its box (x 350..617, y 60..160 in pixels), nothing right of it.
    EXPECT_GT(shot.CountNotBlack(350, 60, 617, 160), 500);
    EXPECT_EQ(shot.CountNotBlack(620, 0, 640, 360), 0);
    EXPECT_EQ(shot.CountNotBlack(350, 170, 640, 360), 0);
}

TEST(Renderer, CameraViewportBandsAndTheOverlay) {
    RenderScene s(640, 480);
    auto* cam = Object::Create("Main Camera")->AddComponent<Camera>();
    cam->viewport = {0, 0.125f, 1, 0.75f};  // a 16:9 picture on a 4:3 screen
    cam->backgroundColor = {1, 0, 0, 1};
    s.canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    s.canvas->worldCamera = cam;
    Image* corner = s.AddImage("corner", {0, 0, 960, 540});  // the bottom-left quarter of the picture
    corner->SetColor({0, 0, 1, 1});
    s.Frame();
    {
        Shot shot(s.Screenshot("bands"));
        ASSERT_TRUE(shot.ok());
        ExpectColor(shot.At(320, 30), 0, 0, 0);     // band above
        ExpectColor(shot.At(320, 450), 0, 0, 0);    // band below
        ExpectColor(shot.At(480, 100), 255, 0, 0);  // camera background
        ExpectColor(shot.At(100, 400), 0, 0, 255);  // the image, bottom-left of the viewport
        ExpectColor(shot.At(100, 200), 255, 0, 0);  // above the image
    }
    auto* overlay = Object::Create("Fade")->AddComponent<ScreenOverlay>();
    overlay->color = {0, 0, 0, 0.5f};
    s.Frame();
    Shot shot(s.Screenshot("overlay"));
    ASSERT_TRUE(shot.ok());
    ExpectColor(shot.At(480, 100), 128, 0, 0);
    ExpectColor(shot.At(100, 400), 0, 0, 128);
}

// The null renderer plans and counts frames as the others do (same skipping of still frames, the
// same plan a rasteriser would get) but has no pixels: a screenshot fails with a clear line.
TEST(Renderer, NullRendererPlansFramesAndRefusesScreenshots) {
    UiScene s(640, 360);
    auto r = Renderer::CreateNull(640, 360);
    s.world.drawPhase.Subscribe([&] { DrawWorld(*r, s.world); });
    Image* img = s.AddImage("box", {0, 0, 960, 1080});
    img->SetColor({0, 1, 0, 1});
    s.world.Tick(1 / 60.);
    EXPECT_TRUE(r->lastFrameRedrawn());
    ASSERT_FALSE(r->lastPlan().passes.empty());
    EXPECT_EQ(r->lastPlan().width, 640);
    unsigned long drawn = r->redrawCount();
    s.world.Tick(1 / 60.);
    EXPECT_FALSE(r->lastFrameRedrawn());
    EXPECT_EQ(r->redrawCount(), drawn);
    img->SetColor({1, 0, 0, 1});
    s.world.Tick(1 / 60.);
    EXPECT_TRUE(r->lastFrameRedrawn());
    Log::ClearHistory();
    EXPECT_FALSE(r->SaveScreenshot(TempPng("null")));
    EXPECT_TRUE(Log::HistoryContains("draws no pixels"));
    EXPECT_FALSE(std::filesystem::exists(TempPng("null")));
}

TEST(Renderer, AStillScreenIsNotRedrawnAndChangesAreSeen) {
    RenderScene s;
    Image* img = s.AddImage("box", {0, 0, 960, 1080});
    img->SetColor({0, 1, 0, 1});
    s.Frame();
    EXPECT_TRUE(s.renderer->lastFrameRedrawn());
    unsigned long drawn = s.renderer->redrawCount();
    for (int i = 0; i < 5; ++i) s.Frame();
    EXPECT_FALSE(s.renderer->lastFrameRedrawn());
    EXPECT_EQ(s.renderer->redrawCount(), drawn);

    img->SetColor({1, 0, 1, 1});
    s.Frame();
    EXPECT_TRUE(s.renderer->lastFrameRedrawn());
    s.Frame();
    ExpectColor(Shot(s.Screenshot("still")).At(100, 100), 255, 0, 255);  // the skipped frame kept the change

    img->gameObject()->rect.SetAnchoredX(img->gameObject()->rect.anchoredPosition().x +
                                         30);  // layout changes count too
    s.Frame();
    EXPECT_TRUE(s.renderer->lastFrameRedrawn());
    s.renderer->Invalidate();
    s.Frame();
    EXPECT_TRUE(s.renderer->lastFrameRedrawn());
}

TEST(Renderer, MissingOrUndecodablePicturesDrawNothing) {
    RenderScene s;
    Log::ClearHistory();
    Image* missing = s.AddImage("missing", {0, 0, 960, 1080});
    missing->SetSpritePath("pictures/nothing_here");
    EXPECT_TRUE(Log::HistoryContains("Picture \"pictures/nothing_here\" not found"));
    Image* corrupt = s.AddImage("corrupt", {960, 0, 960, 1080});
    corrupt->SetSpritePath("pictures/corrupt");  // a good header over broken data
    ASSERT_TRUE(corrupt->sprite() && corrupt->sprite()->picture);
    EXPECT_EQ(corrupt->sprite()->size(), (Vec2{64, 64}));
    s.Frame();
    Shot shot(s.Screenshot("missing"));
    EXPECT_TRUE(Log::HistoryContains("Picture \"pictures/corrupt\" cannot be decoded"));
    EXPECT_EQ(shot.CountNotBlack(0, 0, 640, 360), 0);
    // An image that never had a sprite is a plain rectangle of its colour.
    missing->ClearSprite();
    s.Frame();
    ExpectColor(Shot(s.Screenshot("plain")).At(100, 100), 255, 255, 255);
}

TEST(Renderer, OffscreenFramesArePaintedWhenAScreenshotAsks) {
    RenderScene s;
    Image* img = s.AddImage("pic", {0, 0, 300, 300});
    img->SetSpritePath("pictures/quadrants");
    for (int i = 0; i < 3; ++i) s.Frame();
    EXPECT_EQ(s.renderer->textureCount(), 0u);  // recorded, not painted
    img->SetColor({1, 1, 1, 0.5f});
    s.Frame();
    Shot shot(s.Screenshot("demand"));
    EXPECT_EQ(s.renderer->textureCount(), 1u);
    ExpectColor(shot.At(10, 300), 128, 0, 0);  // the last frame's state: half-transparent red corner
}

TEST(Renderer, TexturesLiveOnlyWhileShown) {
    RenderScene s;
    s.renderer->SetDrawOnDemand(false);
    s.renderer->SetTextureGrace(3);
    Image* img = s.AddImage("pic", {0, 0, 300, 300});
    img->SetSpritePath("pictures/quadrants");
    EXPECT_EQ(s.renderer->textureCount(), 0u);  // loading a sprite decodes nothing
    s.Frame();
    EXPECT_EQ(s.renderer->textureCount(), 1u);
    img->gameObject()->SetActive(false);
    for (int i = 0; i < 5; ++i) s.Frame();
    EXPECT_EQ(s.renderer->textureCount(), 0u);
    img->gameObject()->SetActive(true);
    for (int i = 0; i < 10; ++i) s.Frame();  // shown on a still screen: kept
    EXPECT_EQ(s.renderer->textureCount(), 1u);
}

TEST(Renderer, PicturesBlendedAtAnotherSizeLookTheSameOnEveryPaint) {
    // A software target keeps a copy of such a picture at its drawn size after two paints at that
    // size: the first paint, and the ones after, must give the same pixels.
    RenderScene s;
    s.renderer->SetDrawOnDemand(false);
    Image* back = s.AddImage("back", {0, 0, 1920, 1080});
    back->SetColor({0.1f, 0.3f, 0.6f, 1});
    Image* img = s.AddImage("pic", {150, 90, 770, 515});  // 256.7 x 171.7 pixels, from 0.3 px in
    img->SetSpritePath("pictures/quadrants");
    img->SetColor({1, 0.8f, 0.9f, 0.6f});
    std::vector<std::vector<uint8_t>> shots;
    for (int i = 0; i < 4; ++i) {
        s.renderer->Invalidate();
        s.Frame();
        ASSERT_TRUE(s.renderer->lastFrameRedrawn());
        Shot shot(s.Screenshot("scaled" + std::to_string(i)));
        ASSERT_TRUE(shot.ok());
        std::vector<uint8_t> px;
        for (int y = 0; y < shot.h(); ++y)
            for (int x = 0; x < shot.w(); ++x) {
                Rgba c = shot.At(x, y);
                px.insert(px.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b)});
            }
        shots.push_back(std::move(px));
    }
    Shot last(s.Screenshot("scaled_last"));
    ExpectColor(last.At(100, 200), 163, 31, 61, 8);  // the red quarter, tinted, over the background
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_TRUE(shots[i] == shots[0]) << "paint " << i;
    // The picture moved to another size is drawn there, not at the old one.
    img->gameObject()->rect.SetSizeDelta({300, 300});
    for (int i = 0; i < 3; ++i) {
        s.renderer->Invalidate();
        s.Frame();
    }
    Shot moved(s.Screenshot("scaled_moved"));
    ExpectColor(moved.At(200, 250), 26, 77, 153, 3);  // background where the larger picture was
    ExpectColor(moved.At(75, 305), 10, 31, 198, 8);   // its blue quarter, tinted, where it is now
}

TEST(Renderer, FilledImagesAndPicturesFromPixels) {
    RenderScene s;
    std::vector<uint8_t> px(4 * 4 * 4, 255);  // 4 x 4 white
    auto pic = Picture::FromPixels(4, 4, px, "frame");
    ASSERT_NE(pic, nullptr);
    Image* img = s.AddImage("bar", {0, 0, 960, 540});
    img->SetSprite(Sprite{pic, {}, "frame"});
    img->SetType(Image::Type::Filled);
    img->SetFillAmount(0.5f);  // the left half of 0..320
    s.Frame();
    {
        Shot shot(s.Screenshot("fill"));
        ExpectColor(shot.At(80, 300), 255, 255, 255);
        ExpectColor(shot.At(240, 300), 0, 0, 0);
    }
    for (size_t i = 0; i < px.size(); i += 4) px[i + 1] = px[i + 2] = 0;  // the next frame is red
    pic->UpdatePixels(px);
    s.Frame();
    EXPECT_TRUE(s.renderer->lastFrameRedrawn());
    ExpectColor(Shot(s.Screenshot("frame")).At(80, 300), 255, 0, 0);
}

TEST(Picture, SizesComeFromTheHeaders) {
    World w;
    UseUiFixtures();
    struct Case {
        const char* path;
        int w, h;
    } cases[] = {
        {"pictures/quadrants", 64, 64}, {"pictures/sizes.jpg", 40, 30}, {"pictures/sizes.webp", 24, 12}};
    for (auto& c : cases) {
        auto file = ResourceStore::Resolve(c.path, ResourceKind::Any);
        if (!file)
            file = ResourceStore::Resolve(c.path, ResourceKind::Picture);
        ASSERT_TRUE(file) << c.path;
        auto p = Picture::FromFile(*file, c.path);
        ASSERT_NE(p, nullptr) << c.path;
        EXPECT_EQ(p->width(), c.w) << c.path;
        EXPECT_EQ(p->height(), c.h) << c.path;
    }
    EXPECT_EQ(Picture::FromResource("pictures/broken"), nullptr);
    // The store shares one picture per path.
    EXPECT_EQ(Picture::FromResource("pictures/quadrants"), Picture::FromResource("pictures/quadrants"));
}

// The store keeps its pictures after the last holder lets go (the next node shows them again), and
// reads a picture file again once it has changed.
TEST(Picture, KeptAcrossHoldersUntilTheFileChanges) {
    World w;
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("fb_pictures_" + std::to_string(::getpid()));
    fs::create_directories(root / "pictures");
    ResourceStore::AddRoot(root.string());
    fs::path file = root / "pictures" / "edited.png";
    fs::copy_file(FATEBOOK_TEST_DATA "/ui/pictures/quadrants.png", file,
                  fs::copy_options::overwrite_existing);
    auto first = Picture::FromResource("pictures/edited");
    ASSERT_NE(first, nullptr);
    const uint64_t id = first->id();
    const int width = first->width();
    first.reset();
    EXPECT_EQ(Picture::FromResource("pictures/edited")->id(), id);

    fs::copy_file(FATEBOOK_TEST_DATA "/ui/pictures/wide.png", file, fs::copy_options::overwrite_existing);
    auto edited = Picture::FromResource("pictures/edited");
    ASSERT_NE(edited, nullptr);
    EXPECT_NE(edited->id(), id);
    EXPECT_NE(edited->width(), width);
    fs::remove_all(root);
    EXPECT_EQ(Picture::FromResource("pictures/edited"), nullptr);
}

}  // namespace
}  // namespace fb::test

namespace fb::test {
namespace {

// Under the test environment's dummy video driver the window is real to SDL but shows nowhere.
TEST(RendererWindow, DrawsTakesScreenshotsAndTurnsWindowEventsIntoInput) {
    UiScene s(320, 180);
    auto r = SdlRenderer::CreateWindowed("fatebook test", 320, 180, false);
    if (!r)
        GTEST_SKIP() << "no video driver";
    EXPECT_FALSE(r->isOffscreen());
    EXPECT_EQ(Device::ScreenWidth(), r->width());
    Image* img = s.AddImage("box", {0, 0, 960, 1080});
    img->SetColor({1, 1, 0, 1});
    DrawWorld(*r, s.world);
    std::string path = TempPng("window");
    ASSERT_TRUE(r->SaveScreenshot(path));
    Shot shot(path);
    ASSERT_TRUE(shot.ok());
    ExpectColor(shot.At(r->width() / 4, r->height() / 2), 255, 255, 0);
    ExpectColor(shot.At(r->width() * 3 / 4, r->height() / 2), 0, 0, 0);

    InputQueue::Clear();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 40;
    e.button.y = 50;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_BACKSPACE;
    SDL_PushEvent(&e);
    EXPECT_FALSE(r->PollWindowEvents());
    // A real display may add its own events (pointer moves, focus): look for ours.
    std::vector<InputEvent> ours;
    for (auto& ev : InputQueue::TakeAll())
        if (ev.kind != InputEvent::Kind::PointerMove)
            ours.push_back(ev);
    ASSERT_EQ(ours.size(), 2u);
    EXPECT_EQ(ours[0].kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(ours[0].position, (Vec2{40, 50}));
    EXPECT_EQ(ours[1].kind, InputEvent::Kind::Key);
    EXPECT_EQ(ours[1].text, "Backspace");
    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_TRUE(r->PollWindowEvents());
}

}  // namespace
}  // namespace fb::test

namespace fb::test {
namespace {

// The first screen's pictures are decoded while the window opens, and the first frame waits for
// them; a picture the first frame asks for itself is drawn by a later frame, once it has arrived.
TEST(RendererWindow, FirstPicturesAreInTheFirstFrame) {
    for (bool early : {true, false}) {
        SCOPED_TRACE(early ? "asked for before the window" : "asked for by the frame");
        UiScene s(320, 180);
        auto picture = Picture::FromResource("pictures/quadrants");
        ASSERT_NE(picture, nullptr);
        std::vector<std::shared_ptr<Picture>> first;
        if (early)
            first.push_back(picture);
        auto r = SdlRenderer::CreateWindowed("fatebook test", 320, 180, false, RendererChoice::Auto, first);
        if (!r)
            GTEST_SKIP() << "no video driver";
        s.AddImage("pic", {0, 0, 1920, 1080})->SetSpritePath("pictures/quadrants");
        DrawWorld(*r, s.world);
        EXPECT_TRUE(r->lastFrameRedrawn());
        if (early) {
            EXPECT_FALSE(r->picturesPending());
            std::string path = TempPng("first_pictures");
            ASSERT_TRUE(r->SaveScreenshot(path));
            Shot shot(path);
            ASSERT_TRUE(shot.ok());
            ExpectColor(shot.At(r->width() / 4, r->height() / 4), 255, 0, 0);
            ExpectColor(shot.At(r->width() * 3 / 4, r->height() * 3 / 4), 255, 255, 255);
        } else {
            // Posted by the first frame's paint, it is taken by a later one.
            EXPECT_TRUE(r->picturesPending());
        }
        // A still screen counts its unchanged frames; a picture arriving is a change.
        bool arrived = false;
        for (int i = 0; i < (early ? 10 : 400) && !arrived; ++i) {
            DrawWorld(*r, s.world);
            arrived = r->lastFrameRedrawn();
            if (!arrived)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(arrived, !early);
        EXPECT_FALSE(r->picturesPending());
        const unsigned long still = early ? 10 : 0;  // the frames that waited for nothing, or none
        EXPECT_EQ(r->framesUnchanged(), still);
        DrawWorld(*r, s.world);
        DrawWorld(*r, s.world);
        EXPECT_FALSE(r->lastFrameRedrawn());
        EXPECT_EQ(r->framesUnchanged(), still + 2);
    }
}

}  // namespace
}  // namespace fb::test
