#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"

namespace fb::test {
namespace {

// The game's camera fit around a 16:9 picture: bands above and below on narrower screens (the scaler
// matches the width), bands left and right on wider ones (it matches the height).
void FitCamera(Camera& _cam, CanvasScaler& _scaler, int _w, int _h) {
    float r = (float(_w) / float(_h)) / (16.f / 9.f);
    if (r < 1) {
        _scaler.matchWidthOrHeight = 0;
        _cam.viewport = {0, (1 - r) / 2, 1, r};
    } else {
        _scaler.matchWidthOrHeight = 1;
        float e = 1 - (16.f / 9.f) / (float(_w) / float(_h));
        _cam.viewport = {e / 2, 0, 1 - e, 1};
    }
}

Object* Corner(Object* _parent, Vec2 _anchor, Vec2 _offset) {
    Object* o = Object::Create("corner", _parent);
    o->rect.SetAnchors(_anchor, _anchor);
    o->rect.SetPivot(_anchor);
    o->rect.SetAnchoredPosition(_offset);
    o->rect.SetSizeDelta({100, 100});
    return o;
}

struct CameraCase {
    int w, h;
    Rect viewportPx;      // y from the bottom
    Vec2 topRightCentre;  // screen pixels, y down
    Vec2 bottomLeftCentre;
};

TEST(CanvasScaler, CameraFitKeepsTheReferenceCanvasInsideTheBands) {
    const CameraCase cases[] = {
        {1024,
         768,
         {0, 96, 1024, 576},
         {992, 128},
         {48 * 1024.f / 1920, 768 - (96 + 60 * 1024.f / 1920)}},                // 4:3
        {1920, 1080, {0, 0, 1920, 1080}, {1860, 60}, {48, 1080 - 60}},          // 16:9
        {2560, 1080, {320, 0, 1920, 1080}, {2180, 60}, {320 + 48, 1080 - 60}},  // 21:9
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        UiScene s(c.w, c.h);
        auto* cam = Object::Create("Main Camera")->AddComponent<Camera>();
        FitCamera(*cam, *s.scaler, c.w, c.h);
        s.canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
        s.canvas->worldCamera = cam;
        s.canvas->Refresh();
        EXPECT_NEAR(s.canvas->Size().x, 1920, 0.01);
        EXPECT_NEAR(s.canvas->Size().y, 1080, 0.01);
        Rect px = s.canvas->PixelRect();
        EXPECT_NEAR(px.x, c.viewportPx.x, 0.01);
        EXPECT_NEAR(px.y, c.viewportPx.y, 0.01);
        EXPECT_NEAR(px.width, c.viewportPx.width, 0.01);
        EXPECT_NEAR(px.height, c.viewportPx.height, 0.01);

        Object* tr = Corner(s.canvasObj, {1, 1}, {-10, -10});
        Object* bl = Corner(s.canvasObj, {0, 0}, {-2, 10});  // centre at (48, 60) in canvas units
        Vec2 a = s.events->ScreenPointOf(tr), b = s.events->ScreenPointOf(bl);
        EXPECT_NEAR(a.x, c.topRightCentre.x, 0.01);
        EXPECT_NEAR(a.y, c.topRightCentre.y, 0.01);
        EXPECT_NEAR(b.x, c.bottomLeftCentre.x, 0.01);
        EXPECT_NEAR(b.y, c.bottomLeftCentre.y, 0.01);
        // And back: the screen point maps into the widget's own rectangle.
        Vec2 back = s.canvas->ScreenToCanvas(a);
        EXPECT_NEAR(back.x, 1860, 0.01);
        EXPECT_NEAR(back.y, 1020, 0.01);
    }
}

struct OverlayCase {
    int w, h;
    float match;
    Vec2 canvasSize;
    Vec2 topRightCentre;
};

TEST(CanvasScaler, OverlayCanvasSizeFollowsTheMatchInLogSpace) {
    const OverlayCase cases[] = {
        {2560, 1080, 0, {1920, 810}, {2480, 80}},   // 21:9, width kept
        {2560, 1080, 1, {2560, 1080}, {2500, 60}},  // 21:9, height kept
        {1024, 768, 1, {1440, 1080}, {1380 * 768.f / 1080, 768 - 1020 * 768.f / 1080}},
        // Half way: the geometric mean of the two ratios, sqrt(1024/1920 * 768/1080).
        {1024,
         768,
         0.5f,
         {1024 / std::sqrt(1024.f / 1920 * 768.f / 1080), 768 / std::sqrt(1024.f / 1920 * 768.f / 1080)},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
        UiScene s(c.w, c.h, c.match);
        EXPECT_NEAR(s.canvas->Size().x, c.canvasSize.x, 0.05);
        EXPECT_NEAR(s.canvas->Size().y, c.canvasSize.y, 0.05);
        if (c.topRightCentre.x == 0)
            continue;
        Vec2 p = s.events->ScreenPointOf(Corner(s.canvasObj, {1, 1}, {-10, -10}));
        EXPECT_NEAR(p.x, c.topRightCentre.x, 0.01);
        EXPECT_NEAR(p.y, c.topRightCentre.y, 0.01);
    }
}

TEST(CanvasScaler, NestedAnchorsPivotsAndScaleCompose) {
    UiScene s(1280, 720);  // scale 2/3: the canvas stays 1920 x 1080
    Object* panel = Object::Create("panel", s.canvasObj);
    panel->rect.SetAnchorMin({0.25f, 0.25f});
    panel->rect.SetAnchorMax({0.75f, 0.75f});
    panel->rect.SetSizeDelta({0, 0});
    panel->rect.SetLocalScale({2, 2, 1});  // scales around its pivot, the canvas centre
    Object* child = Object::Create("child", panel);
    child->rect.SetAnchors({0, 1}, {0, 1});  // the panel's top-left corner
    child->rect.SetPivot({0, 1});
    child->rect.SetSizeDelta({10, 10});
    // Panel 960 x 540 around (960, 540), doubled: 1920 x 1080 from (0, 0); the child is 20 x 20 at its
    // top-left.
    Rect r = child->WorldRect();
    EXPECT_EQ(r, (Rect{0, 1060, 20, 20}));
    Vec2 p = s.events->ScreenPointOf(child);
    EXPECT_NEAR(p.x, 10 * 2.f / 3, 0.01);
    EXPECT_NEAR(p.y, 10 * 2.f / 3, 0.01);
}

}  // namespace
}  // namespace fb::test
