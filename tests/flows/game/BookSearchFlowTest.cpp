// The search in the book, in the real game booted headless, over the demo story's texts in English
// and Italian: the panel's opening and keys, the counts and arrows, the highlight laid on the
// found word's glyphs at every text size and while the book scrolls, and a screenshot of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "GameHarness.h"
#include "audio/NarrativeManager.h"
#include "core/NodeReaderXml.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/FramePlanner.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Templates.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"
#include "presentation/BookManager.h"
#include "presentation/MainCanvasManager.h"
#include "presentation/NodeAudioLinks.h"
#include "presentation/SearchPanelManager.h"
#include "presentation/TextJustified.h"

namespace fb {
namespace {
using testing::GameHarness;

std::vector<std::string> DemoStories(const std::string& _lang) {
    std::vector<std::string> out;
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::directory_iterator(FATEBOOK_TEST_DATA "/../../resources/Nodes"))
        files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        std::ifstream in(f);
        std::stringstream ss;
        ss << in.rdbuf();
        NodeReadResult r = NodeReaderXml::ReadNodeData(ss.str(), _lang);
        if (r.ok() && !r.node->nodeStory.storyText.empty())
            out.push_back(r.node->nodeStory.storyText);
    }
    return out;
}

std::vector<size_t> Occurrences(const std::string& _text, const std::string& _w) {
    std::vector<size_t> at;
    for (size_t p = _text.find(_w); p != std::string::npos; p = _text.find(_w, p + 1)) at.push_back(p);
    return at;
}

// A demo text and a lower-case word of it found exactly three times, far enough apart that no two
// can share a line, and never with a capital first letter.
struct ThreeMatches {
    std::string story, word;
};
ThreeMatches FindThreeMatches(const std::string& _lang) {
    for (const std::string& s : DemoStories(_lang)) {
        std::istringstream words(s);
        std::string w;
        while (words >> w) {
            if (utf8::Count(w) < 3 ||
                !std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
                continue;
            auto at = Occurrences(s, w);
            std::string cap = w;
            cap[0] = char(cap[0] - 'a' + 'A');
            if (at.size() == 3 && at[1] - at[0] > 150 && at[2] - at[1] > 150 && Occurrences(s, cap).empty())
                return {s, w};
        }
    }
    return {};
}

std::string StoryWith(const std::string& _lang, const std::string& _word) {
    std::string best;
    for (const std::string& s : DemoStories(_lang))
        if (s.find(_word) != std::string::npos && s.size() > best.size())
            best = s;
    return best;
}

struct SearchGame {
    GameHarness h;
    Object* book = nullptr;
    BookManager* bookMgr = nullptr;
    SearchPanelManager* search = nullptr;
    EventSystem* es = nullptr;

    explicit SearchGame(const std::string& _name) : h(_name) {}
    bool Open(const std::string& _story, TextSize _size = TextSize::Medium) {
        if (!h.BootToMenu())
            return false;
        h.gc().SaveVideoPreferences(false, _size);
        h.gc().ChangeGameState(GameState::ClearingData);
        h.gc().ChangeGameState(GameState::Node);
        Object* container = h.gc().mainCanvasMgr ? h.gc().mainCanvasMgr->nodeContainer : nullptr;
        if (!container)
            return false;
        book = Templates::Instantiate("Book", container);
        bookMgr = book ? book->GetComponent<BookManager>() : nullptr;
        if (!bookMgr)
            return false;
        bookMgr->InitBook(_story);
        h.Seconds(0.5);
        if (!bookMgr->bookDone)
            return false;
        bookMgr->ShowBookPanel();
        h.Frames(1);
        search = bookMgr->searchMgr;
        es = EventSystem::Current();
        return search && es;
    }
    // The panel opened by its key and filled in.
    void OpenPanel() {
        es->Key("/");
        h.Seconds(0.45);
    }
    void Search(const std::string& _word) {
        search->searchInputField->SetText(_word);
        ASSERT_TRUE(es->Click(search->searchButtonGo));
    }
    std::string Count() { return search->resultsText->text(); }
    bool Arrow(bool _next) { return es->Click(_next ? search->nextWordBtnGo : search->prevWordBtnGo); }
    Object* Highlight() { return search->searchEvidenceImgGo; }
    // The drawn run of the book text holding the focused match, in canvas space.
    Rect FocusedRunWorld(int* _lineOut = nullptr) {
        TextJustified& t = *bookMgr->bookText;
        const int at = search->focusedByteStart();
        for (const auto& r : t.LaidOutRuns())
            if (r.startCharIdx <= at && at < r.endCharIdx) {
                if (_lineOut)
                    *_lineOut = r.line;
                const TextLayout& l = t.Layout();
                const Rect local = t.object().LocalRect();
                Rect box{r.x, local.yMax() - l.lines[size_t(r.line)].top - l.fontHeight, r.width,
                         l.fontHeight};
                return t.object().GetWorldTransform().Apply(box);
            }
        return {0, 0, 0, 0};
    }
};

// The highlight lies on the drawn word: it starts where the word's run starts when the word opens
// the run (else inside it), is as wide as the word and as tall as the line box.
void ExpectOnWord(SearchGame& _g, const std::string& _word) {
    ASSERT_TRUE(_g.Highlight());
    const int at = _g.search->focusedByteStart();
    ASSERT_GE(at, 0);
    const std::string& drawn = _g.bookMgr->bookText->DrawnText();
    EXPECT_EQ(drawn.substr(size_t(at), _word.size()), _word);
    const Rect run = _g.FocusedRunWorld();
    const Rect hl = _g.Highlight()->WorldRect();
    TextSettings s = _g.bookMgr->bookText->GetGenerationSettings(_g.bookMgr->bookTextTransform->Size());
    const float wordW = TextGenerator::MeasureWidth(_word, s);
    EXPECT_NEAR(hl.width, wordW, 0.5f);
    EXPECT_GE(hl.x, run.x - 0.5f);
    EXPECT_LE(hl.xMax(), run.xMax() + 0.5f);
    // A word that starts its run starts where the run does.
    bool startsRun = false;
    for (const auto& r : _g.bookMgr->bookText->LaidOutRuns())
        if (r.startCharIdx == at)
            startsRun = true;
    if (startsRun) {
        EXPECT_NEAR(hl.x, run.x, 0.5f);
    }
    EXPECT_NEAR(hl.y, run.y, 0.5f);
    EXPECT_NEAR(hl.height, run.height, 0.5f);
}

TEST(BookSearch, ShortWordsDoNothingAndNoMatchLeavesTheArrowsOff) {
    const std::string story = StoryWith("eng", "the");
    ASSERT_FALSE(story.empty());
    SearchGame g("search_short");
    ASSERT_TRUE(g.Open(story));
    g.OpenPanel();
    EXPECT_TRUE(g.search->searchInputFieldGo->activeSelf());
    EXPECT_TRUE(g.search->searchInputField->isFocused());
    // Two characters, by the button and by the end of editing; two accented letters are still two.
    for (const std::string w : {"of", "th", "\xC3\xA0\xC3\xA8"}) {
        SCOPED_TRACE(w);
        g.Search(w);
        g.search->searchInputField->ActivateInputField();
        g.es->TypeText("");
        g.es->Key("Return");
        EXPECT_EQ(g.search->bookResearchResults().wordToSearch, "");
        EXPECT_EQ(g.Count(), "");
        EXPECT_FALSE(g.search->nextWordBtn->interactable);
    }
    g.Search("zqxwv");
    EXPECT_EQ(g.Count(), "0");
    EXPECT_EQ(g.search->resultsText->fontSize(), 18);
    EXPECT_FALSE(g.search->nextWordBtn->interactable);
    EXPECT_FALSE(g.search->prevWordBtn->interactable);
    g.Arrow(true);
    g.es->Key("F3");
    EXPECT_EQ(g.Highlight(), nullptr);
    EXPECT_EQ(g.Count(), "0");
}

// Three matches in both languages: next focuses 1, 2, 3 and back to 1; previous right after a
// search focuses 1, then wraps to 3. A capitalised word does not find the lower-case one.
TEST(BookSearch, ThreeMatchesSteppedBothWaysInBothLanguages) {
    for (const char* lang : {"eng", "ita"}) {
        SCOPED_TRACE(lang);
        ThreeMatches m = FindThreeMatches(lang);
        ASSERT_FALSE(m.word.empty());
        SearchGame g(std::string("search_three_") + lang);
        ASSERT_TRUE(g.Open(m.story));
        g.OpenPanel();
        g.Search(m.word);
        EXPECT_EQ(g.search->bookResearchResults().matchesAmount, 3);
        EXPECT_EQ(g.Count(), "3");
        EXPECT_TRUE(g.search->nextWordBtn->interactable);
        for (const char* want : {"1/3", "2/3", "3/3", "1/3"}) {
            ASSERT_TRUE(g.Arrow(true));
            EXPECT_EQ(g.Count(), want);
            EXPECT_EQ(g.search->resultsText->fontSize(), 18);
            ExpectOnWord(g, m.word);
        }
        // The lines are in text order: the focus runs down the book.
        g.Search(m.word);
        EXPECT_EQ(g.Count(), "3");
        EXPECT_EQ(g.Highlight(), nullptr);
        ASSERT_TRUE(g.Arrow(false));
        EXPECT_EQ(g.Count(), "1/3");
        ASSERT_TRUE(g.Arrow(false));
        EXPECT_EQ(g.Count(), "3/3");
        // The keys step as the arrows do once the field has let go.
        g.es->Key("F3");
        EXPECT_EQ(g.Count(), "1/3");
        g.es->Key("Shift+F3");
        EXPECT_EQ(g.Count(), "3/3");
        g.es->Key("Up");
        EXPECT_EQ(g.Count(), "2/3");

        std::string cap = m.word;
        cap[0] = char(cap[0] - 'a' + 'A');
        g.Search(cap);
        EXPECT_EQ(g.Count(), "0");
    }
}

// Counts longer than three characters are drawn smaller.
TEST(BookSearch, CountFontSizes) {
    const std::string story = StoryWith("eng", "the");
    SearchGame g("search_sizes");
    ASSERT_TRUE(g.Open(story, TextSize::Larger));
    g.OpenPanel();
    g.Search("the");
    const int n = g.search->bookResearchResults().matchesAmount;
    ASSERT_GE(n, 10);                                  // the longest text has "the" on many lines
    EXPECT_EQ(g.search->resultsText->fontSize(), 18);  // "NN"
    for (int i = 1; i <= 10; ++i) {
        g.Arrow(true);
        const std::string shown = std::to_string(i) + "/" + std::to_string(n);
        EXPECT_EQ(g.Count(), shown);
        EXPECT_EQ(g.search->resultsText->fontSize(), shown.size() > 3 ? 14 : 18) << shown;
    }
    EXPECT_EQ(g.search->resultsText->fontSize(), 14);  // "10/NN"
}

// Accented Italian words: found on whole characters and highlighted on their own glyphs, at every
// text size, and the highlight keeps to the word while the book scrolls. A text-size change
// removes it. No laid-out line of an Italian text starts inside a character.
TEST(BookSearch, AccentedWordsAtEveryTextSizeAndWhileScrolling) {
    for (const std::string word : {"citt\xC3\xA0", "perch\xC3\xA9"}) {
        const std::string story = StoryWith("ita", word);
        ASSERT_FALSE(story.empty()) << word;
        for (TextSize size : {TextSize::Small, TextSize::Medium, TextSize::Large, TextSize::Larger}) {
            SCOPED_TRACE(word + " size " + std::to_string(int(size)));
            SearchGame g("search_accent");
            ASSERT_TRUE(g.Open(story, size));
            const std::string& drawn = g.bookMgr->bookText->DrawnText();
            for (const TextLineInfo& l : g.bookMgr->bookText->Layout().lines)
                EXPECT_NE(static_cast<unsigned char>(drawn[size_t(l.startCharIdx)]) & 0xC0, 0x80);
            g.OpenPanel();
            g.Search(word);
            const int n = g.search->bookResearchResults().matchesAmount;
            ASSERT_GE(n, 1);
            // The last match: deepest in the book, so scrolling brings it up.
            ASSERT_TRUE(g.Arrow(false));
            if (n > 1) {
                ASSERT_TRUE(g.Arrow(false));
            }
            ExpectOnWord(g, word);

            Object* content = g.bookMgr->bookTextContentTransform;
            const float room = std::max(0.0f, g.bookMgr->scrollHeight - BookManager::kScreenUnits);
            for (float frac : {0.5f, 1.0f}) {
                content->rect.SetAnchoredY(room * frac);
                g.h.Frames(2);
                const Rect view = g.bookMgr->bookScroolRect->WorldRect();
                const Rect run = g.FocusedRunWorld();
                const bool inView = run.y >= view.y - 0.5f && run.yMax() <= view.yMax() + 0.5f;
                EXPECT_EQ(g.Highlight()->activeSelf(), inView);
                ExpectOnWord(g, word);
            }
            g.bookMgr->ResizeBook(int32_t(size == TextSize::Small ? TextSize::Large : TextSize::Small));
            EXPECT_EQ(g.Highlight(), nullptr);
            g.h.Frames(2);
            EXPECT_EQ(g.bookMgr->bookText->object().Find("SearchEvidenceImgGo"), nullptr);
        }
    }
}

// The panel fills in over 0.4 s with its controls hidden, then shows them with the field focused;
// Enter searches, Escape closes it (from the field too). Ctrl+F opens it as "/" does, only over a
// shown book. The narration's search control reaches it through its links.
TEST(BookSearch, PanelOpensAndClosesByKeysAndByTheNarration) {
    const std::string word = "citt\xC3\xA0";
    SearchGame g("search_keys");
    ASSERT_TRUE(g.Open(StoryWith("ita", word)));
    g.bookMgr->HideBookPanel();
    g.es->Key("Ctrl+F");
    EXPECT_FALSE(g.search->isOpen());
    g.bookMgr->ShowBookPanel();
    g.es->Key("Ctrl+F");
    EXPECT_TRUE(g.search->isOpen());
    g.h.Seconds(0.2);
    EXPECT_NEAR(g.search->backImage->fillAmount(), 0.5f, 0.05f);
    EXPECT_FALSE(g.search->searchInputFieldGo->activeSelf());
    g.h.Seconds(0.25);
    EXPECT_FLOAT_EQ(g.search->backImage->fillAmount(), 1.0f);
    EXPECT_TRUE(g.search->searchInputField->isFocused());
    g.es->TypeText(word);
    g.es->Key("Return");
    EXPECT_EQ(g.search->bookResearchResults().wordToSearch, word);
    EXPECT_GE(g.search->bookResearchResults().matchesAmount, 1);
    g.es->Key("Down");
    ExpectOnWord(g, word);
    g.es->Key("Escape");
    EXPECT_FALSE(g.search->isOpen());
    EXPECT_FALSE(g.search->searchInputFieldGo->activeSelf());
    g.h.Seconds(0.45);
    EXPECT_FLOAT_EQ(g.search->backImage->fillAmount(), 0.0f);

    // Escape while typing closes it as well.
    g.es->Key("/");
    g.h.Seconds(0.45);
    ASSERT_TRUE(g.search->searchInputField->isFocused());
    g.es->Key("Escape");
    EXPECT_FALSE(g.search->isOpen());

    // The narration's control, with the runtime's flag.
    Object* host = g.book->Find("NarrativeMgr");
    auto* narrative = host->AddComponent<NarrativeManager>();
    bool flag = false;
    narrative->links.isSearchActive = [&] { return flag; };
    narrative->links.SetSearchActive = [&](bool _on) { flag = _on; };
    LinkNodeAudio(nullptr, g.bookMgr, narrative, nullptr);
    ASSERT_TRUE(narrative->links.OpenSearchPanel);
    narrative->links.OpenSearchPanel();
    EXPECT_TRUE(g.search->isOpen());
    narrative->links.CloseSearchPanel();
    EXPECT_FALSE(g.search->isOpen());
    // Opened by a key, the runtime's flag follows, so that the control closes it next.
    g.es->Key("/");
    EXPECT_TRUE(flag);
    g.es->Key("Escape");
    EXPECT_FALSE(flag);
}

// The book at the largest size with the panel open and a word highlighted:
// build/screenshots/book_search.png, for a look.
TEST(BookSearch, HighlightOnScreen) {
    const std::string word = "citt\xC3\xA0";
    SearchGame g("search_shot");
    ASSERT_TRUE(g.Open(StoryWith("ita", word), TextSize::Large));
    g.OpenPanel();
    g.es->TypeText(word);
    g.es->Key("Return");
    g.es->Key("F3");
    ASSERT_TRUE(g.Highlight());
    ASSERT_TRUE(g.Highlight()->activeSelf());
    g.h.Frames(2);
    auto renderer = SdlRenderer::CreateOffscreen(1920, 1080);
    DrawWorld(*renderer, g.h.world);
    const std::string dir = FATEBOOK_BUILD_RESOURCES_DIR "/../screenshots";
    std::filesystem::create_directories(dir);
    const std::string png = dir + "/book_search.png";
    ASSERT_TRUE(renderer->SaveScreenshot(png));
    EXPECT_GT(std::filesystem::file_size(png), 50000u);
}

}  // namespace
}  // namespace fb
