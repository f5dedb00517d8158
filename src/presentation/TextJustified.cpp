/*
 * Builds a space-padded copy of a text and works out where its words are drawn. The copy is made
 * lazily: SetText only stores the text, and DrawnText justifies it again when the text or the
 * wrapping width differs from the last time. Justify breaks the stored text into lines and lets
 * FillLine widen them by trial. RunsFor then turns the layout of the drawn text into horizontal
 * runs, which Populate caches for drawing and GlyphBox uses to locate a byte range. Line indexes
 * are shared between the stored text's layout and the padded copy's, which holds because a padded
 * line must still fit on one line.
 */
#include "presentation/TextJustified.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "platform/object/Object.h"
#include "platform/object/TemplateContext.h"

namespace fb {
namespace {

std::vector<std::string> SplitWords(const std::string& _line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < _line.size()) {
        size_t j = _line.find(' ', i);
        if (j == std::string::npos)
            j = _line.size();
        // Neighbouring spaces give an empty piece, which is skipped, so "a  b " yields just "a"
        // and "b" and the original spacing is lost.
        if (j > i)
            words.push_back(_line.substr(i, j - i));
        i = j + 1;
    }
    return words;
}

// Nearest whole number, halves to the even one.
long RoundHalfEven(double _v) {
    // std::round sends halves away from zero, so they are corrected afterwards: 2.5 first becomes
    // 3, then 2 * round(1.25) = 2, while 3.5 becomes 2 * round(1.75) = 4.
    double r = std::round(_v);
    if (std::fabs(_v - std::trunc(_v)) == 0.5)
        r = 2.0 * std::round(_v / 2.0);
    return long(r);
}

}  // namespace

void TextJustified::SetText(const std::string& _text) {
    if (_text.empty()) {
        if (!content.empty()) {
            content.clear();
            Changed();
        }
        return;
    }
    // Setting the same text again must not mark the widget as changed, which would cause needless
    // work.
    if (_text == content)
        return;
    content = _text;
    Changed();
}

// Returns a reference to a member that a later call may rebuild, so it should not be held across a
// change of text or width.
const std::string& TextJustified::DrawnText() {
    if (!m_Justified)
        return content;
    // A new width breaks the lines elsewhere: the padding is found again.
    const float width = gameObject() ? object().Size().x : 0.0f;
    // The width matters only when lines wrap at it. It is compared with the width stored by the
    // last justification.
    const bool widthChanged = settings.wrap && horizontalOverflow() == HorizontalOverflow::Wrap &&
                              !content.empty() && width != settings.width;
    if (m_lastJustifiedText != content || widthChanged) {
        // Has to be set before the call below, because Justify reads its input from this member
        // and not from content.
        m_lastJustifiedText = content;
        StartJustification();
    }
    return m_JustifiedText;
}

void TextJustified::StartJustification() {
    justifying = true;
    // One snapshot of the settings serves the line breaking and all the fitting trials, so both
    // follow the same rules. Its width is also what DrawnText compares against next time.
    settings = GetGenerationSettings(gameObject() ? object().Size() : Vec2{0, 0});
    Justify();
}

bool TextJustified::FitsOnOneLine(const std::string& _candidate) const {
    return TextGenerator::Layout(_candidate, settings).lineCount() <= 1;
}

void TextJustified::Justify() {
    const std::string& text = m_lastJustifiedText;
    lines = TextGenerator::Layout(text, settings).lines;
    std::string result;
    result.reserve(text.size() + text.size() / 4);
    // Starts with every line unpadded, so the last line and those ending a paragraph need no
    // further marking.
    paddedLines.assign(lines.size(), false);
    for (size_t i = 0; i < lines.size(); ++i) {
        size_t from = std::min(size_t(lines[i].startCharIdx), text.size());
        // The last line of the text is copied as it is, since stretching a short ending would
        // leave wide holes.
        if (i + 1 == lines.size()) {
            result.append(text, from, std::string::npos);
            break;
        }
        size_t to = std::min(size_t(lines[i + 1].startCharIdx), text.size());
        line = text.substr(from, to - from);
        if (!line.empty() && line.back() != '\n') {
            // FillLine only ever sets this flag to true, so it is cleared before each call.
            // Otherwise a line returned unchanged would inherit the mark of the one before.
            fillPadded = false;
            result += FillLine(line);
            paddedLines[i] = fillPadded;
        } else {
            result += line;
        }
    }
    m_JustifiedText = std::move(result);
    justifying = false;
    currentLine = int(lines.size());
}

// Finds the widest spacing in two passes: first the largest equal number of spaces in all gaps,
// then as many single extra spaces as still fit. With four words where two spaces fit and three do
// not, and room for one extra, the gaps become 3, 2 and 2. A line that cannot be widened is
// returned unchanged.
std::string TextJustified::FillLine(const std::string& _line) {
    std::vector<std::string> words = SplitWords(_line);
    if (words.size() < 2)
        return _line;
    if (!settings.wrap || settings.width <= 0)
        return _line;  // no edge to reach
    if (!FitsOnOneLine(_line))
        return _line;

    // A font without a visible space advance never overflows by adding spaces: bound the trials by
    // how many spaces the box could hold at all.
    float spaceW = TextGenerator::CharacterAdvance(U' ', settings);
    // With a width of 300 and a space of 5 this allows 62 trials. The loop normally ends much
    // earlier, at the first candidate that wraps.
    int maxSpaces = spaceW > 0 ? int(settings.width / spaceW) + 2 : 1;

    int s = 0;
    std::string base;
    for (int n = 1; n <= maxSpaces; ++n) {
        // The trailing space keeps this line's last word apart from the first word of the next
        // line once the lines are joined, and leaves a place to break between them.
        std::string candidate = GenerateSentenceWithSpace(words, n) + " ";
        if (!FitsOnOneLine(candidate))
            break;
        s = n;
        base = std::move(candidate);
    }
    // Even single spaces between the words made the line wrap, so there is no spacing to build on.
    if (s == 0)
        return _line;

    fillPadded = true;
    std::string best = base;
    const int gaps = int(words.size()) - 1;
    for (int e = 1; e <= gaps; ++e) {
        std::string candidate = GenerateSentenceWithExtraSpaces(words, s, e) + " ";
        if (!FitsOnOneLine(candidate))
            break;
        best = std::move(candidate);
    }
    return best;
}

std::string TextJustified::GenerateSentenceWithSpace(const std::vector<std::string>& _words,
                                                     int _spaceCount) {
    std::string out;
    const std::string gap(size_t(std::max(0, _spaceCount)), ' ');
    for (size_t i = 0; i < _words.size(); ++i) {
        if (i > 0)
            out += gap;
        out += _words[i];
    }
    return out;
}

// Spreads the extra spaces over the line by stepping a mark through the gaps. With 4 gaps and 3
// extras the step is 1.33, the marks round to 1, 3 and 4, and those gaps are widened. With 5 gaps
// and 2 extras the marks are 2.5 and 5, which widen gaps 2 and 5.
std::string TextJustified::GenerateSentenceWithExtraSpaces(const std::vector<std::string>& _words,
                                                           int _spaceCount, int _extraSpaces) {
    if (_extraSpaces <= 0 || _words.size() < 2)
        return GenerateSentenceWithSpace(_words, _spaceCount);
    // A single extra space goes into the first gap. The general rule below would have a step equal
    // to the number of gaps and put it in the last one.
    if (_extraSpaces == 1) {
        std::string out = GenerateSentenceWithSpace(_words, _spaceCount);
        size_t first = out.find(' ');
        if (first != std::string::npos)
            out.insert(first, 1, ' ');
        return out;
    }
    const int gaps = int(_words.size()) - 1;
    const double step = double(gaps) / double(_extraSpaces);
    double mark = step;
    const std::string gap(size_t(std::max(0, _spaceCount)), ' ');
    std::string out;
    for (int g = 0; g < gaps; ++g) {
        out += _words[size_t(g)];
        out += gap;
        if (RoundHalfEven(mark) == g + 1) {
            out += ' ';
            mark += step;
        }
    }
    out += _words.back();
    return out;
}

// An index out of range counts as not padded, so callers need not check it first.
bool TextJustified::IsLinePadded(int _index) const {
    return m_Justified && _index >= 0 && size_t(_index) < paddedLines.size() && paddedLines[size_t(_index)];
}

std::vector<TextJustified::GlyphRun> TextJustified::LaidOutRuns() {
    return RunsFor(gameObject() ? object().LocalRect() : Rect{0, 0, 0, 0});
}

bool TextJustified::GlyphBox(int _from, int _to, Rect& _out) {
    if (!gameObject() || _from < 0 || _to <= _from)
        return false;
    const Rect local = object().LocalRect();
    const std::vector<GlyphRun> runs = LaidOutRuns();
    const TextLayout& l = LayoutFor({local.width, local.height});
    const std::string& t = DrawnText();
    const TextSettings s = GetGenerationSettings({local.width, local.height});
    // The run a byte belongs to; a byte in a gap of a justified line belongs to the run before.
    auto runOf = [&](int _byte) -> const GlyphRun* {
        const GlyphRun* found = nullptr;
        for (const GlyphRun& r : runs) {
            // The runs are ordered by their start byte, so the search can stop at the first one
            // that begins after the wanted byte.
            if (r.startCharIdx > _byte)
                break;
            const TextLineInfo& info = l.lines[size_t(r.line)];
            if (_byte < info.endCharIdx)
                found = &r;
        }
        return found;
    };
    const GlyphRun* a = runOf(_from);
    // _to is exclusive, so the run is looked up by the last byte inside the range.
    const GlyphRun* b = runOf(_to - 1);
    if (!a || !b || a->line != b->line)
        return false;
    // A measured width leaves out trailing spaces (they hang at a line's end), but inside a drawn
    // run they push what follows: they are added back one advance each.
    const float spaceW = TextGenerator::CharacterAdvance(U' ', s);
    auto xAt = [&](const GlyphRun& _r, int _byte) {
        // A byte in the gap after a word is pulled back to the end of that word's run.
        const int end = std::min(_byte, _r.endCharIdx);
        const std::string_view prefix =
            std::string_view(t).substr(size_t(_r.startCharIdx), size_t(end - _r.startCharIdx));
        size_t trailing = 0;
        while (trailing < prefix.size() && prefix[prefix.size() - 1 - trailing] == ' ') ++trailing;
        // For a run at x = 10 and the prefix "ab " with "ab" 12 wide and a space 5 wide, this
        // gives 10 + 12 + 5 = 27.
        return _r.x + TextGenerator::MeasureWidth(prefix, s) + float(trailing) * spaceW;
    };
    const float x0 = xAt(*a, _from);
    const float x1 = xAt(*b, _to);
    const TextLineInfo& info = l.lines[size_t(a->line)];
    const float top = BlockTop(local, l);
    // The y axis points up, so the box's lower edge lies below the block's top by the line's
    // offset and the font height: 100 - 20 - 16 = 64. Populate places its lines by the same
    // formula, and the two must stay alike for the highlight to cover the glyphs.
    _out = {x0, top - info.top - l.fontHeight, x1 - x0, l.fontHeight};
    return true;
}

std::vector<TextJustified::GlyphRun> TextJustified::RunsFor(const Rect& _local) {
    std::vector<GlyphRun> runs;
    const TextLayout& l = LayoutFor({_local.width, _local.height});
    const std::string& t = DrawnText();
    const TextSettings s = GetGenerationSettings({_local.width, _local.height});
    const float spaceW = TextGenerator::CharacterAdvance(U' ', s);
    for (size_t li = 0; li < l.lines.size(); ++li) {
        const TextLineInfo& info = l.lines[li];
        std::string_view visible = TextGenerator::LineText(t, info);
        if (visible.empty())
            continue;
        const size_t base = size_t(info.startCharIdx);
        // A line that was not padded becomes a single run, placed by LineX with its measured
        // width.
        if (!IsLinePadded(int(li)) || !s.wrap || _local.width <= 0) {
            runs.push_back(
                {int(li), int(base), int(base + visible.size()), LineX(_local, info.width), info.width});
            continue;
        }
        // The padded copy decides which lines are widened and keeps the spaces the search measures;
        // on screen every gap of the line gets the same share of what the words leave free, so that
        // the spacing is even and the last word ends on the edge.
        struct Word {
            size_t from, to;
            float w;
        };
        std::vector<Word> words;
        float wordsW = 0;
        size_t i = 0;
        while (i < visible.size()) {
            if (visible[i] == ' ') {
                ++i;
                continue;
            }
            size_t j = visible.find(' ', i);
            if (j == std::string_view::npos)
                j = visible.size();
            float w = TextGenerator::MeasureWidth(visible.substr(i, j - i), s);
            words.push_back({i, j, w});
            wordsW += w;
            i = j;
        }
        const int gaps = int(words.size()) - 1;
        // With 300 units of width, words 240 wide together and 4 gaps, each gap gets 60 / 4 = 15.
        // It is never narrower than one space.
        const float gap = gaps > 0 ? std::max(spaceW, (_local.width - wordsW) / float(gaps)) : 0.0f;
        float x = _local.x;
        for (const Word& w : words) {
            // Word positions are relative to the visible line, so the line's start is added to get
            // offsets in the whole drawn text.
            runs.push_back({int(li), int(base + w.from), int(base + w.to), x, w.w});
            x += w.w + gap;
        }
    }
    return runs;
}

void TextJustified::Populate(DrawList& _list, const GraphicContext& _ctx) {
    Color c = DrawColor(_ctx.alpha);
    if (c.a <= 0)
        return;
    const Rect& local = _ctx.localRect;
    const TextLayout& l = LayoutFor({local.width, local.height});
    if (l.lines.empty())
        return;
    // Font, size and style change the glyph widths without changing the text or the rectangle, so
    // they are part of the cache check.
    const std::string runsKey =
        font() + "|" + std::to_string(fontSize()) + "|" + std::to_string(int(fontStyle()));
    // The height is left out of the comparison because runs hold only horizontal positions. The
    // vertical ones are worked out anew on each draw.
    if (!runsValid || runsText != DrawnText() || runsRect.width != local.width || runsRect.x != local.x ||
        runsFont != runsKey) {
        cachedRuns = RunsFor(local);
        runsText = DrawnText();
        runsRect = local;
        runsFont = runsKey;
        runsValid = true;
    }
    const std::string& t = DrawnText();
    const float top = BlockTop(local, l);
    const float textScale = std::fabs(_ctx.transform.scale.y);
    const Rect clip = _list.CurrentClip();
    for (const GlyphRun& run : cachedRuns) {
        const TextLineInfo& info = l.lines[size_t(run.line)];
        Rect box{run.x, top - info.top - l.fontHeight, run.width, l.fontHeight};
        // Runs go from top to bottom, so once a line falls below the rectangle the remaining ones
        // can be dropped as well.
        if (verticalOverflow() == VerticalOverflow::Truncate && box.y < local.y - 0.5f)
            break;
        Rect r = _ctx.transform.Apply(box);
        // A long book has hundreds of lines; only those inside the mask are drawn.
        if (r.yMax() < clip.y || r.y > clip.yMax() || r.xMax() < clip.x || r.x > clip.xMax())
            continue;
        _list.AddTextLine(
            r, c,
            std::string_view(t).substr(size_t(run.startCharIdx), size_t(run.endCharIdx - run.startCharIdx)),
            font(), fontStyle(), fontSize(), textScale);
    }
}

void TextJustified::ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) {
    Text::ReadProperties(_props, _ctx);
    _ctx.Read(_props, "justified", m_Justified);
    // m_Justified is written directly here, so the change has to be announced by hand.
    Changed();
}

}  // namespace fb
