#include <gtest/gtest.h>

#include "GameHarness.h"
#include "platform/render/Camera.h"
#include "platform/render/FramePlan.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FramePlanner.h"

namespace fb {
namespace {
using testing::GameHarness;

// On any window the main screen keeps the 16:9 picture: the main canvas is drawn through the main
// camera, whose fitted viewport leaves black bands, not stretched over the whole window.
TEST(ScreenFit, MainCanvasIsDrawnThroughTheFittedMainCameraOnAnyWindow) {
    struct Case {
        int w, h;
        Rect picture;  // pixels, y from the bottom
    };
    for (Case c : {Case{1024, 768, {0, 96, 1024, 576}}, Case{1400, 600, {166.67f, 0, 1066.67f, 600}},
                   Case{1920, 1080, {0, 0, 1920, 1080}}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        GameHarness h("fit");
        Device::SetScreenSize(c.w, c.h);
        ASSERT_TRUE(h.BootToMenu());
        h.Frames(2);
        auto* canvas = h.gc().mainCanvasGo->GetComponent<Canvas>();
        ASSERT_NE(canvas, nullptr);
        ASSERT_NE(Camera::Main(), nullptr);
        EXPECT_EQ(canvas->camera(), Camera::Main());
        Rect px = canvas->PixelRect();
        EXPECT_NEAR(px.x, c.picture.x, 1);
        EXPECT_NEAR(px.y, c.picture.y, 1);
        EXPECT_NEAR(px.width, c.picture.width, 1);
        EXPECT_NEAR(px.height, c.picture.height, 1);
        EXPECT_NEAR(px.width / px.height, 16.f / 9.f, 0.01f);

        // What is drawn: the canvas in the main camera's pass, clipped to its viewport.
        FramePlan plan;
        plan.Reset(c.w, c.h);
        PlanFrame(h.world, plan);
        bool drawnThroughMain = false;
        for (auto& pass : plan.passes)
            for (auto& cp : pass.canvases)
                if (pass.hasCamera && cp->pixelRect == px &&
                    pass.pixelRect == Camera::Main()->PixelRect(c.w, c.h))
                    drawnThroughMain = true;
        EXPECT_TRUE(drawnThroughMain);
    }
}

}  // namespace
}  // namespace fb
