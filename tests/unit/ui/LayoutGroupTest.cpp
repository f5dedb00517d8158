/*
 * Builds small object trees under a LayoutGroup and compares the resulting rectangles with sums
 * worked out by hand. Each test makes the children and sets the group's fields first, then runs a
 * layout pass (RebuildAll, Rebuild or a world tick) and reads sizes and positions after it. The
 * later half of a test changes the tree left by the earlier half, so the order of the steps
 * matters.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"

namespace fb::test {
namespace {

Object* Row(Object* _parent, const std::string& _name, Vec2 _size) {
    Object* o = Object::Create(_name, _parent);
    o->rect.SetSizeDelta(_size);
    return o;
}

TEST(LayoutGroup, StacksRowsAndTheContentGrowsWithThem) {
    UiScene s;
    Object* content = UiScene::Place("Content", s.canvasObj, {100, 0, 600, 1000});
    content->rect.SetAnchors({0, 1}, {0, 1});  // hangs from the top, as scroll content does
    content->rect.SetPivot({0, 1});
    content->rect.SetAnchoredPosition({100, 0});
    auto* g = content->AddComponent<LayoutGroup>();
    g->paddingTop = 20;
    g->paddingLeft = 10;
    g->spacing = 10;
    g->childControlWidth = true;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<Object*> rows;
    for (int i = 0; i < 5; ++i) rows.push_back(Row(content, "Row" + std::to_string(i), {200, 140}));
    rows[2]->SetActive(false);                                     // hidden rows take no room
    rows[3]->AddComponent<LayoutElement>()->preferredHeight = 60;  // only read when heights are controlled
    Object* badge = Row(content, "Badge", {30, 30});
    badge->AddComponent<LayoutElement>()->ignoreLayout = true;
    LayoutGroup::RebuildAll(content);

    // Four visible rows and three gaps count: 20 + 560 + 30 = 610. The hidden row adds neither its
    // height nor a gap.
    EXPECT_FLOAT_EQ(content->Size().y, 20 + 4 * 140 + 3 * 10);
    Rect c = content->WorldRect();
    float top = c.yMax() - 20;
    for (int i : {0, 1, 3, 4}) {
        SCOPED_TRACE(i);
        Rect r = rows[size_t(i)]->WorldRect();
        EXPECT_FLOAT_EQ(r.yMax(), top);
        EXPECT_FLOAT_EQ(r.x, c.x + 10);
        EXPECT_FLOAT_EQ(r.width, 590);  // controlled: spans the content less its padding
        // One row plus one gap, 140 + 10. Row3 therefore has to close up into the place the hidden
        // Row2 would have had.
        top -= 150;
    }
    EXPECT_EQ(badge->rect.anchoredPosition(), (Vec2{0, 0}));  // left where it was

    // Row3's preferred 60 now replaces its own 140, while the rows without a LayoutElement keep
    // 140: 20 + 420 + 60 + 30 = 530.
    g->childControlHeight = true;
    s.world.Tick(1 / 60.);  // applied in the late update too
    EXPECT_FLOAT_EQ(rows[3]->Size().y, 60);
    EXPECT_FLOAT_EQ(content->Size().y, 20 + 3 * 140 + 60 + 3 * 10);
}

TEST(LayoutGroup, HorizontalAlignmentAndTextPreferredSizes) {
    UiScene s;
    Object* bar = UiScene::Place("Bar", s.canvasObj, {0, 0, 1000, 200});
    auto* g = bar->AddComponent<LayoutGroup>();
    g->axis = LayoutGroup::Axis::Horizontal;
    g->childAlignment = TextAnchor::MiddleCenter;
    g->spacing = 20;
    Object* a = Row(bar, "A", {100, 100});
    Object* b = Row(bar, "B", {300, 50});
    g->Rebuild();
    // 420 wide block centred in 1000: starts at 290.
    EXPECT_FLOAT_EQ(a->WorldRect().x, 290);
    // 290 + 100 for A + 20 of spacing.
    EXPECT_FLOAT_EQ(b->WorldRect().x, 410);
    EXPECT_FLOAT_EQ(a->WorldRect().center().y, 100);
    EXPECT_FLOAT_EQ(b->WorldRect().center().y, 100);

    auto* t = Object::Create("Label", bar)->AddComponent<Text>();
    t->SetFontSize(40);
    t->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    t->SetText("Campagna");
    g->childControlWidth = true;
    g->Rebuild();
    // The text supplies its own preferred width, with no LayoutElement. The second check keeps the
    // first from passing on two equal but tiny widths.
    EXPECT_NEAR(t->object().Size().x, t->preferredWidth(), 0.01);
    EXPECT_GT(t->object().Size().x, 100);
}

}  // namespace
}  // namespace fb::test
