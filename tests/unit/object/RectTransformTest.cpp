/*
 * Checks where objects end up in canvas space after anchors, pivots, sizes and parent scales are
 * applied. The first test runs a table of settings on an object under a stretched root; the second
 * follows scale and position down three levels. In both, the World is made before the objects, and
 * the stretched root is expected to fill 1920x1080.
 */
#include <gtest/gtest.h>

#include "platform/object/World.h"

namespace fb {
namespace {

struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect wantWorld;  // in canvas space, y up
};

TEST(RectTransform, AnchorsPivotAndOffsetsInAParentOf1920x1080) {
    const Case cases[] = {
        {"centred fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {200, 100},
         {0, 0},
         {860, 490, 200, 100}},
        {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {20, 10, 1880, 1060}},
        {"top-left corner, pivot top-left",
         {0, 1},
         {0, 1},
         {0, 1},
         {300, 200},
         {10, -10},
         {10, 870, 300, 200}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 120}, {0, 30}, {0, 30, 1920, 120}},
        {"right half, pivot right", {0.5f, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {-100, 0}, {860, 0, 960, 1080}},
    };
    World w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* root = Object::Create("root");
        root->rect.Stretch();
        auto* o = Object::Create("o", root);
        o->rect.SetAnchorMin(c.anchorMin);
        o->rect.SetAnchorMax(c.anchorMax);
        o->rect.SetPivot(c.pivot);
        o->rect.SetSizeDelta(c.sizeDelta);
        o->rect.SetAnchoredPosition(c.anchoredPosition);
        // Take "right half": the anchors span x from 960 to 1920, the pivot sits on the right
        // edge, and the offset moves it to 1920 - 100 = 1820, so the left edge is 1820 - 960 =
        // 860.
        EXPECT_EQ(o->WorldRect(), c.wantWorld);
        Object::Destroy(root);
        // Destroy is deferred, and no frame is ticked here, so the root is flushed by hand before
        // the next case makes its own.
        w.FlushDestroys();
    }
}

TEST(RectTransform, ScaleAndLocalPositionComposeThroughParents) {
    World w;
    auto* root = Object::Create("root");
    root->rect.Stretch();
    auto* panel = Object::Create("panel", root);
    panel->rect.SetSizeDelta({400, 400});
    panel->rect.SetLocalScale({2, 2, 1});
    auto* child = Object::Create("child", panel);
    child->rect.SetSizeDelta({100, 50});
    child->SetLocalPosition({50, -25});
    EXPECT_EQ(child->rect.anchoredPosition(), (Vec2{50, -25}));
    // Panel centred at (960, 540), doubled: the child's centre is 2 * (50, -25) away.
    EXPECT_EQ(child->WorldRect(), (Rect{960 + 100 - 100, 540 - 50 - 50, 200, 100}));
    // With both anchors at one point the size is the gap between the offsets, 100 - (-100) = 200,
    // and the panel's doubling is not part of it.
    child->rect.SetOffsetMin({-100, -100});
    child->rect.SetOffsetMax({100, 100});
    EXPECT_EQ(child->Size(), (Vec2{200, 200}));
}

}  // namespace
}  // namespace fb
