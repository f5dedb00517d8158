/*
 * Checks the justified text of the book, from the functions that pad a sentence with spaces up to
 * the boxes that are drawn. The helpers turn demo stories into the text form the book uses; a
 * scene places it in a box of known width; DrawnText then gives the padded string, Layout its
 * lines and LaidOutRuns the place of each word. Justification works in two stages: whole spaces
 * are added to the string first, and the remainder, smaller than one space, is spread over the
 * gaps when words are placed. The tests compare the stages with each other and with the box edge.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../ui/UiTestSupport.h"
#include "core/NodeReaderXml.h"
#include "presentation/BookManager.h"
#include "presentation/TextJustified.h"

namespace fb {
namespace {

// Runs of spaces and newlines produce no empty entries, so a padded text and its source give equal
// lists as long as no word was lost, split or reordered.
std::vector<std::string> Words(std::string_view _s) {
    std::vector<std::string> out;
    std::string w;
    for (char c : _s) {
        if (c == ' ' || c == '\n') {
            if (!w.empty())
                out.push_back(w);
            w.clear();
        } else {
            w += c;
        }
    }
    if (!w.empty())
        out.push_back(w);
    return out;
}

// The longest story text of the demo's nodes in a language, with its paragraph breaks as the book
// makes them.
std::vector<std::string> DemoStories(const std::string& _lang) {
    std::vector<std::string> out;
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::directory_iterator(FATEBOOK_TEST_DATA "/../../resources/Nodes"))
        files.push_back(e.path());
    // Directory iteration has no defined order. Sorting makes the chapter built from the first
    // twenty stories the same on every machine.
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

// Twenty of the demo's stories in a row, one paragraph each.
std::string DemoChapter(const std::string& _lang) {
    std::string all;
    auto stories = DemoStories(_lang);
    // The mark needs a space on both sides, because AsBookText recognises it only as a word of its
    // own.
    for (size_t i = 0; i < stories.size() && i < 20; ++i) all += (i ? " ** " : "") + stories[i];
    return all;
}

// Splits at single spaces, trims each piece, and writes a newline for the mark or the piece
// followed by a space. "a ** b" becomes "a \nb ". A double space yields an empty piece, which
// still adds one space.
std::string AsBookText(const std::string& _story) {
    std::string text;
    size_t i = 0;
    // The bound is inclusive so that a final piece is handled even when it is empty. An empty
    // story therefore gives a single space.
    while (i <= _story.size()) {
        size_t j = _story.find(' ', i);
        if (j == std::string::npos)
            j = _story.size();
        // After the last piece j equals the size, so i moves one past it and the loop ends.
        std::string w = _story.substr(i, j - i);
        while (!w.empty() && std::isspace(static_cast<unsigned char>(w.back()))) w.pop_back();
        while (!w.empty() && std::isspace(static_cast<unsigned char>(w.front()))) w.erase(w.begin());
        text += w == "**" ? std::string("\n") : w + " ";
        i = j + 1;
    }
    return text;
}

// The width given here is the edge that full lines have to reach; the height is generous and plays
// no part in the line breaks checked below.
struct JustifiedScene : test::UiScene {
    TextJustified* text = nullptr;
    explicit JustifiedScene(float _width, int _fontSize) {
        Object* o = Place("BookText", canvasObj, {100, 0, _width, 1000});
        text = o->AddComponent<TextJustified>();
        text->SetFont("fonts/Book");
        text->SetFontSize(_fontSize);
    }
};

TEST(TextJustified, ExtraSpacesGoWhereTheStepFallsRoundingHalvesToEven) {
    const std::vector<std::string> w{"A", "B", "C", "D", "E"};
    EXPECT_EQ(TextJustified::GenerateSentenceWithSpace(w, 1), "A B C D E");
    EXPECT_EQ(TextJustified::GenerateSentenceWithExtraSpaces(w, 1, 0), "A B C D E");
    // Five words have four gaps. One extra space goes to the first, two go to the second and
    // fourth, and three go to the first, third and fourth.
    EXPECT_EQ(TextJustified::GenerateSentenceWithExtraSpaces(w, 1, 1), "A  B C D E");
    EXPECT_EQ(TextJustified::GenerateSentenceWithExtraSpaces(w, 1, 2), "A B  C D  E");
    EXPECT_EQ(TextJustified::GenerateSentenceWithExtraSpaces(w, 1, 3), "A  B C  D  E");
    // The second argument is the number of spaces each gap gets anyway. Two, plus two extras,
    // gives gaps of 2, 3, 2 and 3.
    EXPECT_EQ(TextJustified::GenerateSentenceWithExtraSpaces(w, 2, 2), "A  B   C  D   E");
}

// Every line but the last of a paragraph ends on the right edge of the box, within a pixel, on the
// positions where its words are drawn; whole spaces did the widening (what is spread over the gaps
// is less than one space); no word is lost, and no line starts inside a UTF-8 character.
TEST(TextJustified, BookLinesReachTheRightEdgeAtEveryTextSizeInBothLanguages) {
    for (const char* lang : {"eng", "ita"}) {
        const std::string story = AsBookText(DemoChapter(lang));
        ASSERT_GT(story.size(), 4000u) << lang;
        for (int32_t size = 0; size < 4; ++size) {
            const int fontSize = BookManager::SizeFor(size, 36).fontSize;
            SCOPED_TRACE(std::string(lang) + " size " + std::to_string(fontSize));
            JustifiedScene s(1080, fontSize);
            s.text->SetText(story);
            const std::string& justified = s.text->DrawnText();
            EXPECT_EQ(Words(justified), Words(story));
            const TextLayout& layout = s.text->Layout();
            // The justifier breaks lines before padding them and the layout breaks the padded
            // string again. Equal counts show that the padding pushed no word onto another line.
            ASSERT_EQ(layout.lineCount(), s.text->currentLine);
            const Rect box = s.text->object().LocalRect();
            const float spaceW =
                TextGenerator::CharacterAdvance(U' ', s.text->GetGenerationSettings({1080, 0}));
            auto runs = s.text->LaidOutRuns();
            int padded = 0;
            for (int li = 0; li < layout.lineCount(); ++li) {
                const TextLineInfo& line = layout.lines[size_t(li)];
                // UTF-8 continuation bytes have the top bits 10. In "à", bytes C3 A0, a line
                // starting at A0 would give A0 & C0 = 80 and fail.
                const unsigned char first = static_cast<unsigned char>(justified[size_t(line.startCharIdx)]);
                EXPECT_NE(first & 0xC0, 0x80) << "line " << li << " starts inside a character";
                std::vector<TextJustified::GlyphRun> mine;
                for (auto& r : runs)
                    if (r.line == li)
                        mine.push_back(r);
                // An empty line has no runs, and front() and back() below need at least one.
                if (mine.empty())
                    continue;
                for (size_t k = 1; k < mine.size(); ++k)
                    EXPECT_GT(mine[k].x, mine[k - 1].x + mine[k - 1].width);
                EXPECT_GE(mine.front().x, box.x - 0.01f);
                const float right = mine.back().x + mine.back().width;
                EXPECT_LE(right, box.xMax() + 1.0f) << "line " << li;
                // endCharIdx is one past the line's last byte, so the byte before it tells whether
                // a newline closed the line.
                const bool endsParagraph =
                    li + 1 == layout.lineCount() || justified[size_t(line.endCharIdx) - 1] == '\n';
                // The last line of a paragraph keeps its natural width, and a line of one word has
                // no gap to widen.
                if (endsParagraph || mine.size() < 2)
                    continue;
                ++padded;
                EXPECT_NEAR(right, box.xMax(), 1.0f) << "line " << li;
                EXPECT_LT(box.width - line.width, spaceW) << "line " << li << " was not widened with spaces";
            }
            // Guards against a pass in which nearly all lines were skipped above: more than 40
            // must have reached the edge checks for each language and size.
            EXPECT_GT(padded, 40);
        }
    }
}

// What the widget draws is what it lays out: the same boxes end on the edge.
TEST(TextJustified, DrawnWordsEndOnTheEdge) {
    JustifiedScene s(700, 41);
    s.text->SetText(AsBookText(
        "La città dormiva ancora quando Soryal scese al porto, perché il vento aveva girato e "
        "le barche dei pescatori dondolavano pigre sotto un cielo color piombo. ** Nessuno sembrava "
        "accorgersi di lei, e questo le andava benissimo."));
    DrawList list;
    GraphicContext ctx = s.text->ComputeContext();
    s.text->Populate(list, ctx);
    ASSERT_GT(list.size(), 10u);
    std::map<float, float> rightOfRow;  // bottom of a row -> right end of its last word
    // Words of a row share the same y, so it serves as the key. A new entry starts at 0, and the
    // maximum keeps the furthest right end.
    for (auto& c : list.commands()) rightOfRow[c.rect.y] = std::max(rightOfRow[c.rect.y], c.rect.xMax());
    ASSERT_GE(rightOfRow.size(), 4u);
    const float edge = ctx.rect.xMax();
    int atEdge = 0;
    for (auto& [y, right] : rightOfRow) {
        EXPECT_LE(right, edge + 1.0f);
        if (std::fabs(right - edge) <= 1.0f)
            ++atEdge;
    }
    // All rows but the paragraph's last and the text's last.
    EXPECT_EQ(atEdge, int(rightOfRow.size()) - 2);
}

TEST(TextJustified, WordWiderThanTheBoxIsKeptWhole) {
    JustifiedScene s(300, 46);
    const std::string giant = "Supercalifragilistichespiralidosissimamenteàèìòù";
    s.text->SetText("uno due " + giant + " tre quattro cinque sei sette otto ");
    const std::string& j = s.text->DrawnText();
    // The giant word counts once among the nine, so the justified string holds no break inside it.
    // The layout alone splits it over lines.
    EXPECT_EQ(Words(j).size(), 9u);
    std::string joined;
    for (auto& w : Words(j)) joined += w;
    EXPECT_NE(joined.find(giant.substr(0, 20)), std::string::npos);
    // The pieces of the broken word, read in order, give it back.
    const TextLayout& l = s.text->Layout();
    std::string rebuilt;
    // Joining the lines with nothing in between restores the word only if the layout neither
    // dropped a byte nor added one at the breaks.
    for (auto& line : l.lines) rebuilt += std::string(TextGenerator::LineText(j, line));
    EXPECT_NE(rebuilt.find(giant), std::string::npos);
    for (auto& line : l.lines)
        EXPECT_NE(static_cast<unsigned char>(j[size_t(line.startCharIdx)]) & 0xC0, 0x80);
}

TEST(TextJustified, SameTextDoesNotJustifyAgainAndOneWordOrParagraphEndsStayUnchanged) {
    JustifiedScene s(600, 36);
    s.text->SetText("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron ");
    // Runs the justification now, so that the marker below replaces a finished result.
    s.text->DrawnText();
    // Planted in place of the stored result: it survives only as long as nothing justifies the
    // text again.
    s.text->m_JustifiedText = "marker";
    s.text->SetText("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron ");
    EXPECT_EQ(s.text->DrawnText(), "marker");
    // A narrower box justifies again.
    s.text->object().rect.SetSizeDelta({300, s.text->object().rect.sizeDelta().y});
    EXPECT_NE(s.text->DrawnText(), "marker");
    EXPECT_GT(s.text->currentLine, 3);
    s.text->SetText("short line\nanother ");
    // Both lines end a paragraph, so neither is padded.
    EXPECT_EQ(s.text->DrawnText(), "short line\nanother ");
    EXPECT_EQ(s.text->FillLine("single "), "single ");
    s.text->SetText("");
    EXPECT_EQ(s.text->DrawnText(), "");
}

}  // namespace
}  // namespace fb

namespace fb {
namespace {

// Word widths are shaped runs (kerning pairs, ligatures), not sums of lone advances.
TEST(TextJustified, WordWidthsAreShaped) {
    test::UiScene s;
    TextSettings book;
    book.font = "fonts/Book";
    book.fontSize = 55;
    // Sums, over three pairs that fonts usually kern, how much narrower the shaped pair is than
    // its two letters measured alone. If widths were plain sums of advances, this would come to
    // zero.
    float probe = 0;
    for (const char* pair : {"AV", "To", "Wa"})
        probe += TextGenerator::CharacterAdvance(char32_t(pair[0]), book) +
                 TextGenerator::CharacterAdvance(char32_t(pair[1]), book) -
                 TextGenerator::MeasureWidth(pair, book);
    EXPECT_GT(probe, 3.0f);
}

}  // namespace
}  // namespace fb
