/*
 * Lays out text with TextGenerator and checks line breaks, widths and heights against what
 * MeasureWidth reports for the same settings. No pixel sizes are fixed, so the tests compare
 * measurements with each other and with the box width. Character indices are byte offsets into the
 * UTF-8 string, and a line's range includes the space or line feed that ended it, while LineText
 * returns the drawn part without it.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/TextGenerator.h"
#include "platform/ui/Utf8.h"

namespace fb {
namespace {

// Settings shared by the tests. The width is the wrapping box; where a test just measures text,
// its value has no effect on the result.
TextSettings Book(float _width, int _size = 36) {
    TextSettings s;
    s.font = "fonts/Book";
    s.fontSize = _size;
    s.width = _width;
    return s;
}

// Plain ASCII with single spaces, so a byte offset is also a character offset and the test can
// look at the character before a line start.
const std::string kLong =
    "Il vento portava l'odore del sale e della pece mentre Ostrel scendeva verso il porto, "
    "dove le barche dei pescatori dondolavano pigre sotto un cielo color piombo. Nessuno "
    "sembrava accorgersi di lui, e questo gli andava benissimo.";

TEST(TextGenerator, LongTextWrapsAtWordsWithinTheWidth) {
    TextSettings s = Book(600);
    TextLayout l = TextGenerator::Layout(kLong, s);
    ASSERT_GT(l.lineCount(), 3);
    std::string rebuilt;
    for (size_t i = 0; i < l.lines.size(); ++i) {
        const auto& line = l.lines[i];
        SCOPED_TRACE(i);
        EXPECT_LE(line.width, 600.01f);
        if (i + 1 < l.lines.size()) {
            // Half the box is a loose bound: it catches lines broken far too early without
            // depending on the exact font widths.
            EXPECT_GT(line.width, 300.f);  // lines are filled, not broken early
        }
        // Lines start where the previous one ended, at the start of a word.
        EXPECT_EQ(line.startCharIdx, i == 0 ? 0 : l.lines[i - 1].endCharIdx);
        if (i > 0) {
            EXPECT_NE(kLong[size_t(line.startCharIdx)], ' ');
            // The space at the break belongs to the line before, which is why the next line begins
            // with a letter.
            EXPECT_EQ(kLong[size_t(line.startCharIdx) - 1], ' ');
        }
        // The width reported is the width of the drawn part.
        std::string_view drawn = TextGenerator::LineText(kLong, line);
        EXPECT_FLOAT_EQ(line.width, TextGenerator::MeasureWidth(drawn, s));
        // The next word would not have fitted.
        if (i + 1 < l.lines.size()) {
            std::string_view rest = std::string_view(kLong).substr(size_t(l.lines[i + 1].startCharIdx));
            // For the last word find returns npos, and substr then takes the whole rest.
            std::string withNext = std::string(drawn) + " " + std::string(rest.substr(0, rest.find(' ')));
            EXPECT_GT(TextGenerator::MeasureWidth(withNext, s), 600);
        }
        // Joining the ranges has to give back the input exactly, so no byte may be dropped or
        // counted twice, break spaces included.
        rebuilt += kLong.substr(size_t(line.startCharIdx), size_t(line.endCharIdx - line.startCharIdx));
    }
    EXPECT_EQ(rebuilt, kLong);
    EXPECT_EQ(l.lines.back().endCharIdx, int(kLong.size()));
}

TEST(TextGenerator, PreferredSizeGrowsWithLinesAndSize) {
    TextLayout one = TextGenerator::Layout("Una riga", Book(2000));
    TextLayout many = TextGenerator::Layout(kLong, Book(600));
    TextLayout narrower = TextGenerator::Layout(kLong, Book(300));
    ASSERT_EQ(one.lineCount(), 1);
    EXPECT_FLOAT_EQ(one.preferredHeight, one.fontHeight);
    // Line height counts between lines, not for the first: three lines would need fontHeight + 2 *
    // lineHeight, and one line just fontHeight.
    EXPECT_FLOAT_EQ(many.preferredHeight, many.fontHeight + float(many.lineCount() - 1) * many.lineHeight);
    EXPECT_GT(narrower.lineCount(), many.lineCount());
    EXPECT_GT(narrower.preferredHeight, many.preferredHeight);
    // The preferred width is the unwrapped width, whatever the box.
    EXPECT_FLOAT_EQ(many.preferredWidth, TextGenerator::MeasureWidth(kLong, Book(0)));
    EXPECT_FLOAT_EQ(narrower.preferredWidth, many.preferredWidth);
    TextSettings spaced = Book(600);
    spaced.lineSpacing = 1.6f;
    EXPECT_FLOAT_EQ(TextGenerator::Layout(kLong, spaced).lineHeight, many.lineHeight * 1.6f);
    EXPECT_GT(TextGenerator::Layout("Una riga", Book(2000, 55)).preferredWidth, one.preferredWidth);
    // Empty text has no line at all, in contrast to the empty line that a final line feed opens.
    EXPECT_EQ(TextGenerator::Layout("", Book(600)).lineCount(), 0);
}

TEST(TextGenerator, LineFeedsLongWordsAndMultiByteCharacters) {
    std::string t = "Prima riga\n\nTerza è qui\n";
    TextLayout l = TextGenerator::Layout(t, Book(2000));
    ASSERT_EQ(l.lineCount(), 4);  // the final line feed opens an empty last line
    // "Prima riga" takes bytes 0 to 9 and its line feed is byte 10, so the empty line starts at 11
    // and the third at 12.
    EXPECT_EQ(l.lines[1].startCharIdx, 11);
    EXPECT_EQ(l.lines[1].width, 0);
    EXPECT_EQ(l.lines[2].startCharIdx, 12);
    EXPECT_EQ(TextGenerator::LineText(t, l.lines[2]), "Terza è qui");
    // 25 bytes, though the text has 24 characters, because "è" takes two.
    EXPECT_EQ(l.lines[3].startCharIdx, int(t.size()));

    std::string word = "Supercalifragilistichespiralidoso";
    TextLayout broken = TextGenerator::Layout(word, Book(150));
    ASSERT_GT(broken.lineCount(), 2);
    // There is no space to break at, so the word itself is split to keep within the box.
    for (auto& line : broken.lines) EXPECT_LE(line.width, 150.01f);

    std::string accents = "àèìòù àèìòù àèìòù àèìòù àèìòù àèìòù";
    TextLayout a = TextGenerator::Layout(accents, Book(200));
    for (auto& line : a.lines) {
        std::string_view s = TextGenerator::LineText(accents, line);
        // A line of k whole words has 5k letters and k - 1 spaces, 6k - 1 characters, which leaves
        // 5 modulo 6. Two words make 11. A cut inside a word would normally give another
        // remainder.
        EXPECT_EQ(utf8::Count(s) % 6, 5u) << s;  // whole words: never cut inside a character
    }
}

TEST(TextGenerator, SpacesAtTheEndOfALineHangSoLinesCanBePadded) {
    // The justifier widens a line with spaces until the next layout needs two lines.
    TextSettings s = Book(600);
    TextLayout first = TextGenerator::Layout(kLong, s);
    std::string_view line = TextGenerator::LineText(kLong, first.lines[0]);
    // A copy, because line is a view into kLong and cannot grow.
    std::string padded(line);
    padded += std::string(50, ' ');
    TextLayout p = TextGenerator::Layout(padded, s);
    EXPECT_EQ(p.lineCount(), 1);  // trailing spaces never wrap
    // The 50 added spaces do not count towards the reported width either.
    EXPECT_FLOAT_EQ(p.lines[0].width, first.lines[0].width);

    // Inner spaces count: doubling every gap eventually pushes the last word down.
    std::string wide;
    // Each gap becomes six spaces wide. They lie between words, so unlike trailing ones they take
    // room and force a break.
    for (char c : line) wide += c == ' ' ? std::string(6, ' ') : std::string(1, c);
    EXPECT_GT(TextGenerator::Layout(wide + " ", s).lineCount(), 1);
    EXPECT_GT(TextGenerator::CharacterAdvance(U' ', s), 0);
    // Both spaces count in full, and widths simply add up across a gap. Padding by a whole number
    // of spaces is therefore predictable.
    EXPECT_FLOAT_EQ(TextGenerator::MeasureWidth("a  b", s), TextGenerator::MeasureWidth("a", s) +
                                                                2 * TextGenerator::CharacterAdvance(U' ', s) +
                                                                TextGenerator::MeasureWidth("b", s));
}

TEST(TextGenerator, StylesAndAMissingFontStillLayOut) {
    TextSettings bold = Book(600);
    bold.style = FontStyle::Bold;
    // Checked as different rather than wider, so the test does not depend on how the bold face is
    // drawn.
    EXPECT_NE(TextGenerator::MeasureWidth("Ostrel", bold), TextGenerator::MeasureWidth("Ostrel", Book(600)));
    TextSettings missing = Book(600);
    missing.font = "fonts/NoSuchFont";
    TextLayout l = TextGenerator::Layout(kLong, missing);  // falls back to the interface font
    // The fallback has to supply real widths: with zero advances the text would fit on one line.
    EXPECT_GT(l.lineCount(), 1);
    EXPECT_GT(l.lines[0].width, 0);
}

}  // namespace
}  // namespace fb
