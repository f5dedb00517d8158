/*
 * Breaks a text into lines greedily, in a single pass over its bytes. Metrics supplies the widths,
 * from the font or from estimates; Layout gathers words and pending spaces into the current line
 * and closes it at "\n" or when the next word does not fit. MeasureWidth reuses Layout with
 * wrapping off, and LineText cuts the drawn part of a line out of the same text that was laid out.
 */
#include "platform/ui/TextGenerator.h"

#include <algorithm>
#include <limits>

#include "platform/render/Fonts.h"
#include "platform/ui/Utf8.h"

namespace fb {
namespace {

// Font metrics, or plain estimates when no font can be opened, so that layout still terminates
// and gives sizes of the right order.
struct Metrics {
    std::shared_ptr<FontMetrics> face;
    // At least 1, so that the estimates never become zero or negative.
    float size;
    explicit Metrics(const TextSettings& _s)
        : face(OpenFontMetrics(_s.font, _s.style, _s.fontSize)), size(float(std::max(1, _s.fontSize))) {}
    // Without a face, each character counts as half the font size: four at size 20 give 40.
    float Width(std::string_view _w) { return face ? face->Width(_w) : float(utf8::Count(_w)) * size * 0.5f; }
    float Advance(char32_t _c) { return face ? face->Advance(_c) : size * 0.5f; }
    float LineSkip() { return face ? float(face->lineSkip()) : size * 1.2f; }
    float Height() { return face ? float(face->height()) : size; }
    float Ascent() { return face ? float(face->ascent()) : size * 0.8f; }
};

constexpr float kFitSlack = 0.01f;  // widths are whole pixels; this only absorbs float noise

}  // namespace

// With every advance 10 and a width of 50, "aaa bb cc" gives two lines: "bb" would need 30 + 10 +
// 20 = 60, so the first line closes with width 30, while "bb cc" fills exactly 50. The preferred
// width is that of the unwrapped text, 90.
TextLayout TextGenerator::Layout(std::string_view _text, const TextSettings& _s) {
    Metrics m(_s);
    TextLayout out;
    out.lineHeight = m.LineSkip() * _s.lineSpacing;
    out.fontHeight = m.Height();
    out.ascent = m.Ascent();
    // An infinite width makes every fit test pass, so unwrapped text takes the same path and
    // breaks only at "\n".
    const float maxW = (_s.wrap && _s.width > 0) ? _s.width : std::numeric_limits<float>::infinity();
    const float space = m.Advance(U' ');
    const size_t n = _text.size();

    size_t lineStart = 0, visibleEnd = 0;
    float lineW = 0, pending = 0;  // pending: spaces after the last word, not yet part of the width
    bool hasContent = false;
    // The same sums for the unwrapped paragraph; they restart only at "\n", not when a line wraps.
    float paraW = 0, paraPending = 0, preferred = 0;

    // The next line starts where this one ends, so the lines cover the text without gaps. Pending
    // spaces are dropped from the width but stay inside the closed line's byte range.
    auto closeLine = [&](size_t _end) {
        TextLineInfo li;
        li.startCharIdx = int(lineStart);
        li.endCharIdx = int(_end);
        li.visibleEnd = int(std::max(visibleEnd, lineStart));
        li.width = lineW;
        li.top = float(out.lines.size()) * out.lineHeight;
        out.lines.push_back(li);
        lineStart = _end;
        visibleEnd = _end;
        lineW = 0;
        pending = 0;
        hasContent = false;
    };

    size_t i = 0;
    while (i < n) {
        char c = _text[i];
        if (c == '\n') {
            closeLine(i + 1);
            preferred = std::max(preferred, paraW);
            paraW = paraPending = 0;
            ++i;
            continue;
        }
        if (c == ' ') {
            pending += space;
            paraPending += space;
            ++i;
            continue;
        }
        size_t j = i;
        while (j < n && _text[j] != ' ' && _text[j] != '\n') ++j;
        std::string_view word = _text.substr(i, j - i);
        float w = m.Width(word);
        paraW += paraPending + w;
        paraPending = 0;
        // Without hasContent, an overlong word at the start of a line would leave an empty line
        // before it.
        if (hasContent && lineW + pending + w > maxW + kFitSlack)
            closeLine(i);
        if (lineW + pending + w <= maxW + kFitSlack) {
            lineW += pending + w;
            pending = 0;
            visibleEnd = j;
            hasContent = true;
        } else {
            // Wider than a whole line: as many characters on each line as fit, at least one.
            lineW += pending;
            pending = 0;
            size_t k = i;
            while (k < j) {
                // Next moves k past the character, so its start is kept for closing the line
                // before it. With advances of 10 and a width of 25, "aaaaa" splits into 2, 2 and
                // 1; the last piece stays open for the words after it.
                size_t at = k;
                float a = m.Advance(utf8::Next(_text, k));
                if (hasContent && lineW + a > maxW + kFitSlack) {
                    closeLine(at);
                }
                lineW += a;
                visibleEnd = k;
                hasContent = true;
            }
        }
        i = j;
    }
    // Closes the unfinished last line, or adds an empty one after a final "\n": "a\n" has two
    // lines, "" has none.
    if (lineStart < n || (n > 0 && _text[n - 1] == '\n'))
        closeLine(n);
    preferred = std::max(preferred, paraW);

    out.preferredWidth = preferred;
    // Three lines with font height 16 and line height 20 give 16 + 2 * 20 = 56.
    out.preferredHeight =
        out.lines.empty() ? 0 : out.fontHeight + float(out.lines.size() - 1) * out.lineHeight;
    return out;
}

// Adds up the lines, so "ab\ncd" measures as both parts together. Spaces before a "\n" or at the
// end add nothing, as Layout leaves them pending.
float TextGenerator::MeasureWidth(std::string_view _text, const TextSettings& _s) {
    TextSettings s = _s;
    s.wrap = false;
    TextLayout l = Layout(_text, s);
    float w = 0;
    for (auto& line : l.lines) w += line.width;
    return w;
}

float TextGenerator::CharacterAdvance(char32_t _c, const TextSettings& _s) {
    Metrics m(_s);
    return m.Advance(_c);
}

// The view points into _text and must not outlive it. Clamping keeps offsets taken from a longer
// text within bounds.
std::string_view TextGenerator::LineText(std::string_view _text, const TextLineInfo& _line) {
    size_t a = std::min(size_t(_line.startCharIdx), _text.size());
    size_t b = std::min(size_t(_line.visibleEnd), _text.size());
    return b > a ? _text.substr(a, b - a) : std::string_view{};
}

}  // namespace fb
