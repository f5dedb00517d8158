/*
 * Feeds screen sizes to ComputeCameraFit and compares the canvas match, viewport and orthographic
 * size with values worked out by hand.
 */
#include <gtest/gtest.h>

#include "presentation/CameraFit.h"

namespace fb {
namespace {

TEST(CameraFit, FramesThe16By9PictureOnEveryAspect) {
    struct Case {
        int w, h;
        float match;
        Rect viewport;
        float ortho;
    };
    // At 1024x768 a 16:9 picture is 576 high, and 576/768 is 0.75, leaving 0.125 above and below.
    // The orthographic size is the height over 200 in that row and the width over 200 in the
    // others.
    const Case cases[] = {
        {1024, 768, 0, {0, 0.125f, 1, 0.75f}, 3.84f},            // 4:3: bands above and below
        {1920, 1080, 1, {0, 0, 1, 1}, 9.6f},                     // 16:9: the whole screen
        {2560, 1080, 1, {0.125f, 0, 0.75f, 1}, 12.8f},           // 64:27 ("21:9"): bands left and right
        {2000, 1000, 1, {0.0555556f, 0, 0.8888889f, 1}, 10.0f},  // 2:1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        CameraFit f = ComputeCameraFit(c.w, c.h);
        EXPECT_EQ(f.canvasMatch, c.match);
        EXPECT_NEAR(f.viewport.x, c.viewport.x, 1e-5);
        EXPECT_NEAR(f.viewport.y, c.viewport.y, 1e-5);
        EXPECT_NEAR(f.viewport.width, c.viewport.width, 1e-5);
        EXPECT_NEAR(f.viewport.height, c.viewport.height, 1e-5);
        EXPECT_NEAR(f.orthographicSize, c.ortho, 1e-4);
        // The framed picture is 16:9 in pixels.
        EXPECT_NEAR(f.viewport.width * c.w / (f.viewport.height * c.h), 16.0 / 9.0, 1e-4);
    }
    // An empty screen has no aspect ratio to divide by, so the whole viewport is expected.
    EXPECT_EQ(ComputeCameraFit(0, 0).viewport, (Rect{0, 0, 1, 1}));
}

}  // namespace
}  // namespace fb
