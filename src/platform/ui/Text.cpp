/*
 * Lays out, aligns and draws a text inside its rectangle and finds caret points in it. Drawing,
 * caret and preferred sizes go through LayoutFor, which runs TextGenerator only when the drawn
 * text or the settings differ from the cached ones. The layout knows only distances down from the
 * top of the block; BlockTop and LineX turn them into local space, where y grows upwards.
 * CaretPosition and Populate place lines by the same sums, so the caret meets the drawn glyphs.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/object/Object.h"
#include "platform/object/TemplateContext.h"

namespace fb {
namespace {
// Column and Row rely on TextAnchor listing three columns for each row: MiddleRight is 5, so 5 % 3
// = 2 (right) and 5 / 3 = 1 (middle). Reordering the enum breaks both.
int Column(TextAnchor _a) {
    return static_cast<int>(_a) % 3;
}  // 0 left, 1 centre, 2 right
int Row(TextAnchor _a) {
    return static_cast<int>(_a) / 3;
}  // 0 upper, 1 middle, 2 lower
}  // namespace

TextSettings Text::GetGenerationSettings(Vec2 _extents) const {
    TextSettings s;
    s.font = fontName;
    s.style = style;
    s.fontSize = size;
    s.lineSpacing = spacing;
    s.wrap = hOverflow == HorizontalOverflow::Wrap;
    // The width stays 0 without wrapping, so that resizing the rectangle leaves the settings equal
    // and the cached layout in use.
    s.width = s.wrap ? _extents.x : 0;
    return s;
}

const TextLayout& Text::Layout() {
    return LayoutFor(gameObject() ? object().Size() : Vec2{0, 0});
}

// The result refers to the one cached layout, so a later call with another wrapping width
// overwrites what an earlier caller still holds. Text and settings are compared by value, which is
// why no setter has to reset the cache.
const TextLayout& Text::LayoutFor(Vec2 _extents) {
    const std::string& t = DrawnText();
    TextSettings s = GetGenerationSettings(_extents);
    // Without cacheValid, a new text that is empty and has default settings would match the empty
    // cache and return a font height of 0.
    if (!cacheValid || s != cachedSettings || t != cachedText) {
        cachedLayout = TextGenerator::Layout(t, s);
        cachedSettings = s;
        cachedText = t;
        cacheValid = true;
    }
    return cachedLayout;
}

// For a rectangle from y 0 to 100 and a block 40 high, the top is at 100 (upper), 0 + 50 + 20 = 70
// (middle) or 40 (lower). A block too tall for the rectangle runs out at the bottom, at both ends
// or at the top respectively.
float Text::BlockTop(const Rect& _local, const TextLayout& _l) const {
    switch (Row(anchor)) {
        case 0:
            return _local.yMax();
        case 1:
            return _local.y + _local.height / 2 + _l.preferredHeight / 2;
        default:
            return _local.y + _l.preferredHeight;
    }
}

// Each line is aligned by its own width: 60 in a rectangle 100 wide starts 0, 20 or 40 from the
// left edge.
float Text::LineX(const Rect& _local, float _width) const {
    switch (Column(anchor)) {
        case 0:
            return _local.x;
        case 1:
            return _local.x + (_local.width - _width) / 2;
        default:
            return _local.xMax() - _width;
    }
}

Vec2 Text::CaretPosition(int _index, float* _lineHeight) {
    const TextLayout& l = Layout();
    const std::string& t = DrawnText();
    Rect local = object().LocalRect();
    if (_lineHeight)
        *_lineHeight = l.fontHeight;
    float top = BlockTop(local, l);
    // An empty text has no lines and a preferred height of 0. Aligning a block one line high
    // instead puts the caret where the first typed line will appear.
    if (l.lines.empty()) {
        TextLayout one = l;
        one.preferredHeight = l.fontHeight;
        return {LineX(local, 0), BlockTop(local, one) - l.fontHeight};
    }
    size_t li = l.lines.size() - 1;
    for (size_t i = 0; i < l.lines.size(); ++i) {
        // The end offset is exclusive, so an index at a wrap point selects the start of the
        // following line. An index past the text falls to the last line and is clamped there.
        if (_index < l.lines[i].endCharIdx || i + 1 == l.lines.size()) {
            li = i;
            break;
        }
    }
    // A caret right after a line's "\n" belongs to the next line.
    const TextLineInfo& line = l.lines[li];
    int from = line.startCharIdx;
    int to = std::clamp(_index, from, std::max(from, line.endCharIdx));
    std::string_view before(t.data() + from, size_t(to - from));
    while (!before.empty() && before.back() == '\n') before.remove_suffix(1);
    // Needs the Layout() call above, which has just brought cachedSettings up to date.
    float x = LineX(local, line.width) + TextGenerator::MeasureWidth(before, cachedSettings);
    return {x, top - line.top - l.fontHeight};
}

void Text::Populate(DrawList& _list, const GraphicContext& _ctx) {
    Color c = DrawColor(_ctx.alpha);
    if (c.a <= 0)
        return;
    const Rect& local = _ctx.localRect;
    const TextLayout& l = LayoutFor({local.width, local.height});
    if (l.lines.empty())
        return;
    const std::string& t = DrawnText();
    float top = BlockTop(local, l);
    float textScale = std::fabs(_ctx.transform.scale.y);
    Rect clip = _list.CurrentClip();
    for (auto& line : l.lines) {
        std::string_view s = TextGenerator::LineText(t, line);
        if (s.empty())
            continue;
        Rect box{LineX(local, line.width), top - line.top - l.fontHeight, line.width, l.fontHeight};
        // Tops only grow from line to line, so the first line below the edge ends the loop. With
        // upper alignment, height 40, font height 16 and line height 20, the boxes start at 24, 4
        // and -16, and two lines are drawn. The half unit tolerates rounding.
        if (vOverflow == VerticalOverflow::Truncate && box.y < local.y - 0.5f)
            break;
        Rect r = _ctx.transform.Apply(box);
        // Lines scrolled out of a mask are not drawn (a long book has hundreds).
        if (r.yMax() < clip.y || r.y > clip.yMax() || r.xMax() < clip.x || r.x > clip.xMax())
            continue;
        _list.AddTextLine(r, c, s, fontName, style, size, textScale);
    }
}

bool ReadTextAnchor(TemplateContext& _ctx, const nlohmann::ordered_json& _props, const char* _key,
                    TextAnchor& _out) {
    return _ctx.ReadEnum(_props, _key, _out,
                         {{"UpperLeft", TextAnchor::UpperLeft},
                          {"UpperCenter", TextAnchor::UpperCenter},
                          {"UpperRight", TextAnchor::UpperRight},
                          {"MiddleLeft", TextAnchor::MiddleLeft},
                          {"MiddleCenter", TextAnchor::MiddleCenter},
                          {"MiddleRight", TextAnchor::MiddleRight},
                          {"LowerLeft", TextAnchor::LowerLeft},
                          {"LowerCenter", TextAnchor::LowerCenter},
                          {"LowerRight", TextAnchor::LowerRight}});
}

void Text::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    Graphic::ReadProperties(_p, _ctx);
    std::string t;
    // Goes through the virtual SetText, so an override also receives template text, but before the
    // font and the other properties below are read.
    if (_ctx.Read(_p, "text", t))
        SetText(t);
    _ctx.Read(_p, "font", fontName);
    _ctx.Read(_p, "fontSize", size);
    _ctx.ReadEnum(_p, "fontStyle", style,
                  {{"Normal", FontStyle::Normal},
                   {"Bold", FontStyle::Bold},
                   {"Italic", FontStyle::Italic},
                   {"BoldItalic", FontStyle::BoldItalic}});
    ReadTextAnchor(_ctx, _p, "alignment", anchor);
    _ctx.Read(_p, "lineSpacing", spacing);
    _ctx.ReadEnum(_p, "horizontalOverflow", hOverflow,
                  {{"Wrap", HorizontalOverflow::Wrap}, {"Overflow", HorizontalOverflow::Overflow}});
    _ctx.ReadEnum(_p, "verticalOverflow", vOverflow,
                  {{"Truncate", VerticalOverflow::Truncate}, {"Overflow", VerticalOverflow::Overflow}});
    // The reads above write the fields directly, without Assign, so the change is reported once
    // here.
    Changed();
}

}  // namespace fb
