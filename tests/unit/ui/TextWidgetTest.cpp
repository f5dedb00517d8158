/*
 * Checks where a text widget's lines land on the canvas and how large they are drawn. A test puts
 * a Text on an object in a fresh UiScene, changes its settings and collects the canvas again, so
 * it mostly compares draw commands rather than the widget's inner state. The expected sizes come
 * from Text::Layout() and TextGenerator, which keeps font metrics out of the tests.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "UiTestSupport.h"
#include "platform/ui/Text.h"

namespace fb::test {
namespace {

// Collects the canvas anew at each call, so the result reflects the settings in force at that
// moment. The commands are copied because the list ends with the function.
std::vector<DrawCommand> TextLines(Canvas& _c) {
    DrawList list;
    _c.Collect(list);
    std::vector<DrawCommand> out;
    for (auto& cmd : list.commands())
        if (cmd.kind == DrawCommand::Kind::TextLine)
            out.push_back(cmd);
    return out;
}

TEST(TextWidget, NineAlignmentsPlaceTheLinesInTheBox) {
    struct Case {
        TextAnchor anchor;
        int column;  // 0 left, 1 centre, 2 right
        int row;     // 0 top, 1 middle, 2 bottom
    } cases[] = {
        {TextAnchor::UpperLeft, 0, 0},  {TextAnchor::UpperCenter, 1, 0},  {TextAnchor::UpperRight, 2, 0},
        {TextAnchor::MiddleLeft, 0, 1}, {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
        {TextAnchor::LowerLeft, 0, 2},  {TextAnchor::LowerCenter, 1, 2},  {TextAnchor::LowerRight, 2, 2}};
    for (auto& c : cases) {
        SCOPED_TRACE(int(c.anchor));
        UiScene s;
        const Rect box{100, 100, 800, 400};
        Object* o = UiScene::Place("t", s.canvasObj, box);
        auto* t = o->AddComponent<Text>();
        t->SetFontSize(40);
        t->SetAlignment(c.anchor);
        t->SetText("Una\nriga più lunga");
        auto lines = TextLines(*s.canvas);
        ASSERT_EQ(lines.size(), 2u);
        const TextLayout& l = t->Layout();
        // y grows upward, so the block's top is its largest y. In the middle row half the block
        // stands above the box's centre, at 100 + 400 / 2 = 300.
        float blockTop = c.row == 0   ? box.yMax()
                         : c.row == 1 ? box.y + box.height / 2 + l.preferredHeight / 2
                                      : box.y + l.preferredHeight;
        for (size_t i = 0; i < 2; ++i) {
            const Rect& r = lines[i].rect;
            EXPECT_NEAR(r.width, l.lines[i].width, 0.01);
            float x = c.column == 0   ? box.x
                      : c.column == 1 ? box.x + (box.width - r.width) / 2
                                      : box.xMax() - r.width;
            EXPECT_NEAR(r.x, x, 0.01);
            EXPECT_NEAR(r.yMax(), blockTop - float(i) * l.lineHeight, 0.01);
        }
    }
}

TEST(TextWidget, TruncateDropsLinesBelowTheBoxAndScaleSizesTheGlyphs) {
    UiScene s;
    Object* o = UiScene::Place("t", s.canvasObj, {0, 0, 300, 100});
    auto* t = o->AddComponent<Text>();
    t->SetFontSize(30);
    t->SetText("uno due tre quattro cinque sei sette otto nove dieci undici dodici");
    // Counted under the default overflow mode, before Truncate is set, as the number to fall
    // below.
    size_t all = TextLines(*s.canvas).size();
    t->SetVerticalOverflow(Text::VerticalOverflow::Truncate);
    auto kept = TextLines(*s.canvas);
    EXPECT_GT(all, kept.size());
    for (auto& line : kept) EXPECT_GE(line.rect.y, -0.5f);
    o->rect.SetLocalScale({2.5f, 2.5f, 1});
    auto scaled = TextLines(*s.canvas);
    ASSERT_FALSE(scaled.empty());
    EXPECT_FLOAT_EQ(scaled[0].textScale, 2.5f);
    // kept was collected before scaling, so its width is the unscaled one.
    EXPECT_NEAR(scaled[0].rect.width, kept[0].rect.width * 2.5f, 0.01);
}

// A kind of text that presents another copy, as the justified book text does.
struct ShoutingText : Text {
    // DrawnText() returns a reference, so the copy must outlive the call.
    std::string shown;
    const std::string& DrawnText() override {
        shown = text();
        // toupper takes an unsigned char value; a UTF-8 byte above 127 may be negative as a plain
        // char.
        for (char& c : shown) c = char(std::toupper(static_cast<unsigned char>(c)));
        return shown;
    }
};

TEST(TextWidget, LayoutAndDrawingUseTheDrawnText) {
    UiScene s;
    Object* o = UiScene::Place("t", s.canvasObj, {0, 0, 2000, 100});
    auto* t = o->AddComponent<ShoutingText>();
    t->SetText("piano");
    auto lines = TextLines(*s.canvas);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "PIANO");
    EXPECT_FLOAT_EQ(t->preferredWidth(),
                    TextGenerator::MeasureWidth("PIANO", t->GetGenerationSettings({2000, 100})));
    EXPECT_EQ(t->text(), "piano");
}

}  // namespace
}  // namespace fb::test
