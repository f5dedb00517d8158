#pragma once
// Line layout of a text in a font, a size and a width: where each line starts, how wide it is, and
// the preferred size. Lines break at spaces (a word wider than the whole line is broken between
// characters) and at "\n". Spaces at the end of a line hang past the edge: they neither count in
// the line's width nor push the line's last word down, so a justified line may be padded with
// spaces up to the point where the next word no longer fits. Widths are those of the glyphs as
// the renderer draws them (shaped and kerned), in canvas units at the given size.
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/DrawList.h"

namespace fb {

struct TextSettings {
    std::string font = "fonts/Interface";
    FontStyle style = FontStyle::Normal;
    int fontSize = 14;
    float lineSpacing = 1;
    float width = 0;  // wrapping width; 0 or less: no wrapping
    bool wrap = true;
    bool operator==(const TextSettings&) const = default;
};

struct TextLineInfo {
    int startCharIdx = 0;  // byte offset in the UTF-8 text of the line's first character
    int endCharIdx = 0;    // byte offset just past the line (its hanging spaces and "\n" included)
    int visibleEnd = 0;    // byte offset past the last character that is drawn
    float width = 0;       // drawn width, hanging spaces excluded
    float top = 0;         // distance from the top of the text down to the line's top
};

struct TextLayout {
    std::vector<TextLineInfo> lines;
    float preferredWidth = 0;   // widest line when nothing wraps
    float preferredHeight = 0;  // height of all lines: fontHeight + (lines - 1) * lineHeight
    float lineHeight = 0;       // line skip of the font times the line spacing
    float fontHeight = 0;       // ascent + descent
    float ascent = 0;
    int lineCount() const { return static_cast<int>(lines.size()); }
};

class TextGenerator {
public:
    static TextLayout Layout(std::string_view _text, const TextSettings& _settings);
    // Width of the text on one line (no wrapping, "\n" ignored).
    static float MeasureWidth(std::string_view _text, const TextSettings& _settings);
    static float CharacterAdvance(char32_t _c, const TextSettings& _settings);
    // The line's text as drawn (hanging spaces and "\n" removed).
    static std::string_view LineText(std::string_view _text, const TextLineInfo& _line);
};

}  // namespace fb
