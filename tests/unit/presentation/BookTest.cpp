/*
 * Checks the book panel end to end: story text goes in through InitBook, the panel builds itself
 * over several frames, and the tests then read back line count, scroll height and element
 * positions. The scenes advance time only by calling Tick, so nothing may be measured before
 * BuildUntilDone has returned true. Input goes through the scene's event object as wheel notches,
 * drags and clicks, and a Tick follows each scroll or drag step so the content can move. The
 * demo's own node files supply the long text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../ui/UiTestSupport.h"
#include "core/NodeReaderXml.h"
#include "platform/render/Fonts.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Templates.h"
#include "presentation/BookManager.h"
#include "presentation/PresentationComponents.h"
#include "presentation/TextJustified.h"

namespace fb {
namespace {

// Parses each node file once per language and keeps the longest story, counted in bytes. A file
// that fails to parse is skipped, and the result is empty if none parses, which the caller guards
// against with its size check.
std::string LongestDemoStory() {
    std::string best;
    for (auto& e : std::filesystem::directory_iterator(FATEBOOK_TEST_DATA "/../../resources/Nodes")) {
        std::ifstream in(e.path());
        std::stringstream ss;
        ss << in.rdbuf();
        for (const char* lang : {"eng", "ita"}) {
            NodeReadResult r = NodeReaderXml::ReadNodeData(ss.str(), lang);
            if (r.ok() && r.node->nodeStory.storyText.size() > best.size())
                best = r.node->nodeStory.storyText;
        }
    }
    return best;
}

// Registers the components before instantiating the template that relies on them. If the template
// or its manager is not found, mgr stays null, so each test asserts it before calling
// BuildUntilDone, which dereferences it unchecked.
struct BookScene : test::UiScene {
    Object* book = nullptr;
    BookManager* mgr = nullptr;
    BookScene() {
        RegisterPresentationComponents();
        book = Templates::Instantiate("Book", canvasObj);
        mgr = book ? book->GetComponent<BookManager>() : nullptr;
    }
    // Runs frames only until bookDone is set, at most 60 of them, which is one second of scene
    // time. False means the limit was reached first.
    bool BuildUntilDone(int _maxFrames = 60) {
        for (int i = 0; i < _maxFrames && !mgr->bookDone; ++i) world.Tick(1.0 / 60.0);
        return mgr->bookDone;
    }
};

TEST(Book, RealFontsAreUsed) {
    // Every measure below would pass on the generator's estimates too; they are about SDL_ttf's.
    EXPECT_TRUE(OpenFontMetrics("fonts/Book", FontStyle::Normal, 36));
}

// The longest story of the demo, at each text size: the scroll height follows the justified lines,
// the whole text fits in it, and wheel notches bring its last line into the view.
TEST(Book, LongestDemoNodeFitsAndScrollsToItsEndAtEveryTextSize) {
    const std::string story = LongestDemoStory();
    ASSERT_GT(story.size(), 300u);
    for (int32_t size = 0; size < 4; ++size) {
        SCOPED_TRACE("size " + std::to_string(size));
        // A new scene for each size keeps the scroll offset and layout of one size from leaking
        // into the next.
        BookScene s;
        ASSERT_TRUE(s.mgr);
        s.mgr->InitBook(story);
        s.mgr->ResizeBook(size);
        ASSERT_TRUE(s.BuildUntilDone());
        EXPECT_FALSE(s.mgr->panelContainer->activeSelf());
        const auto row = BookManager::SizeFor(size, 36);
        EXPECT_EQ(s.mgr->bookText->fontSize(), row.fontSize);
        const int lines = s.mgr->lineCount();
        ASSERT_GT(lines, 3);
        // 908 is the height of the view, shared by maxLine lines. A text of exactly maxLine lines
        // is therefore 908 high and has nothing to scroll.
        EXPECT_NEAR(s.mgr->scrollHeight, float(lines) * 908.0f / float(row.maxLine), 0.01f);
        EXPECT_NEAR(s.mgr->bookTextContentTransform->Size().y, s.mgr->scrollHeight, 0.01f);
        EXPECT_LE(s.mgr->bookText->preferredHeight(), s.mgr->scrollHeight + 0.5f);
        EXPECT_EQ(s.mgr->backImgs.size(), 2u);

        s.mgr->ShowBookPanel();
        s.world.Tick(1.0 / 60.0);
        Object* view = s.mgr->bookScroolRect;
        const Rect viewRect = view->WorldRect();
        const Vec2 at = s.events->ScreenPointOf(view);
        for (int notch = 0; notch < 200; ++notch) {
            s.events->Scroll(at, -1);
            s.world.Tick(1.0 / 60.0);
        }
        for (int i = 0; i < 60; ++i) s.world.Tick(1.0 / 60.0);
        // The text's last line lies inside the view.
        const TextLayout& l = s.mgr->bookText->Layout();
        ASSERT_FALSE(l.lines.empty());
        const Rect text = s.mgr->bookTextTransform->WorldRect();
        // World y grows upwards while a line's top is counted downwards from the start of the
        // text, hence the subtractions from yMax.
        const float lastBottom = text.yMax() - l.lines.back().top - l.fontHeight;
        EXPECT_GE(lastBottom, viewRect.y - 0.5f);
        EXPECT_LE(lastBottom + l.fontHeight, viewRect.yMax() + 0.5f);
        const float scrolled = s.mgr->bookTextContentTransform->rect.anchoredPosition().y;
        // The offset stops at the content height less the view height: a content of 1500 stops at
        // 592, and one shorter than 908 stays at 0.
        EXPECT_NEAR(scrolled, std::max(0.0f, s.mgr->scrollHeight - 908.0f), 1.0f);
        if (size == int32_t(TextSize::Larger)) {
            EXPECT_GT(scrolled, 200.0f);  // more than a screen
        }
        // The parchment follows the text.
        EXPECT_NEAR(s.mgr->panelBackImg->rect.anchoredPosition().y, scrolled, 0.01f);
    }
}

TEST(Book, DraggingTheTextScrollsIt) {
    BookScene s;
    ASSERT_TRUE(s.mgr);
    std::string story;
    for (int i = 0; i < 400; ++i) story += "parola ";
    s.mgr->InitBook(story);
    ASSERT_TRUE(s.BuildUntilDone());
    ASSERT_GT(s.mgr->scrollHeight, 2000.0f);
    s.mgr->ShowBookPanel();
    s.world.Tick(1.0 / 60.0);
    const Vec2 at = s.events->ScreenPointOf(s.mgr->bookScroolRect);
    s.events->PointerDown(at);
    for (int i = 1; i <= 10; ++i) {
        // Ten steps of 30 add up to a drag of 300. The check below asks for only 200, so it does
        // not depend on the content following the pointer exactly.
        s.events->PointerMove({at.x, at.y - float(i) * 30});  // screen y grows downwards: the finger goes up
        s.world.Tick(1.0 / 60.0);
    }
    s.events->PointerUp({at.x, at.y - 300});
    s.world.Tick(1.0 / 60.0);
    EXPECT_GT(s.mgr->bookTextContentTransform->rect.anchoredPosition().y, 200.0f);
}

TEST(Book, ParagraphMarkStartsANewParagraphAndBackButtonBringsTheControlsBack) {
    BookScene s;
    ASSERT_TRUE(s.mgr);
    bool controlsShown = false;
    s.mgr->SetContainerPanelActive = [&](bool _on) { controlsShown = _on; };
    s.mgr->InitBook("The door was shut. ** Behind it, something breathed.");
    ASSERT_TRUE(s.BuildUntilDone());
    // Each word is put back with a space after it and the mark becomes a bare newline. That
    // explains the space before the newline and the one at the end.
    EXPECT_EQ(s.mgr->bookText->text(), "The door was shut. \nBehind it, something breathed. ");
    EXPECT_EQ(s.mgr->lineCount(), 2);
    s.mgr->ShowBookPanel();
    EXPECT_TRUE(s.mgr->panelContainer->activeSelf());
    ASSERT_TRUE(s.events->Click(s.book->Find("PanelContainer/LeftCtrlPanel/BackButton")));
    EXPECT_FALSE(s.mgr->panelContainer->activeSelf());
    EXPECT_TRUE(controlsShown);
}

TEST(Book, ParchmentTilesFollowTheScrollBandByBandUpToTheEighth) {
    BookScene s;
    ASSERT_TRUE(s.mgr);
    s.mgr->InitBook("word");
    ASSERT_TRUE(s.BuildUntilDone());
    // The cases are multiples of the tile height, so they hold for whatever positive height the
    // template gives.
    const float h = s.mgr->panelBackImgSizeDelta.y;
    ASSERT_GT(h, 0);
    struct Case {
        float a, first, second;
    };
    // The number of whole tile heights scrolled picks the band: 2.5h is in band 2, so the tiles
    // sit at -2h and -3h. At 9.5h the band is held at 7, giving -7h and -8h. Above the start, at
    // -10, the second tile goes to +h to cover the gap over the first.
    const Case cases[] = {{-10, 0, h},
                          {0.5f * h, 0, -h},
                          {2.5f * h, -2 * h, -3 * h},
                          {7.5f * h, -7 * h, -8 * h},
                          {9.5f * h, -7 * h, -8 * h}};
    for (const Case& c : cases) {
        s.mgr->bookTextContentTransform->rect.SetAnchoredY(c.a);
        s.world.Tick(1.0 / 60.0);
        SCOPED_TRACE(c.a);
        EXPECT_NEAR(s.mgr->panelBackImg->rect.anchoredPosition().y, c.a, 0.01f);
        EXPECT_NEAR(s.mgr->backImgs[0]->rect.anchoredPosition().y, c.first, 0.01f);
        EXPECT_NEAR(s.mgr->backImgs[1]->rect.anchoredPosition().y, c.second, 0.01f);
    }
}

}  // namespace
}  // namespace fb
