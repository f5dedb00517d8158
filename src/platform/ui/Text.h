#pragma once
// A text in its rectangle: font by resource name ("fonts/Book", "fonts/Interface"), size in canvas
// units, style, one of nine alignments, line spacing, colour. Lines wrap at the rectangle's width
// (horizontalOverflow Wrap) and may run past its bottom (verticalOverflow Overflow) or be cut at it
// (Truncate). Kinds of text that present another copy of their text (a justified text) override
// DrawnText(); layout and drawing always use DrawnText().
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextGenerator.h"

namespace fb {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Reads a TextAnchor written by name ("MiddleCenter") from a template's properties.
bool ReadTextAnchor(TemplateContext& _ctx, const nlohmann::ordered_json& _props, const char* _key,
                    TextAnchor& _out);

class Text : public Graphic {
public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    const std::string& font() const { return fontName; }
    int fontSize() const { return size; }
    FontStyle fontStyle() const { return style; }
    TextAnchor alignment() const { return anchor; }
    float lineSpacing() const { return spacing; }
    HorizontalOverflow horizontalOverflow() const { return hOverflow; }
    VerticalOverflow verticalOverflow() const { return vOverflow; }
    void SetFont(const std::string& _font) { Assign(fontName, _font); }
    void SetFontSize(int _size) { Assign(size, _size); }
    void SetFontStyle(FontStyle _style) { Assign(style, _style); }
    void SetAlignment(TextAnchor _anchor) { Assign(anchor, _anchor); }
    void SetLineSpacing(float _spacing) { Assign(spacing, _spacing); }
    void SetHorizontalOverflow(HorizontalOverflow _o) { Assign(hOverflow, _o); }
    void SetVerticalOverflow(VerticalOverflow _o) { Assign(vOverflow, _o); }

    const std::string& text() const { return content; }
    virtual void SetText(const std::string& _text) { Assign(content, _text); }
    // What is laid out and drawn.
    virtual const std::string& DrawnText() { return content; }

    // The generator settings for a box of _extents (its width wraps the lines).
    TextSettings GetGenerationSettings(Vec2 _extents) const;
    // The layout of DrawnText() in the current rectangle; kept until the text, a setting or the
    // width changes.
    const TextLayout& Layout();
    const TextLayout& LayoutFor(Vec2 _extents);
    float preferredWidth() { return Layout().preferredWidth; }
    float preferredHeight() { return Layout().preferredHeight; }
    int lineCount() { return Layout().lineCount(); }
    // The caret point before the character at byte _index of DrawnText(), in local space: the left
    // end of the caret at the bottom of its line box; _lineHeight receives the box's height.
    Vec2 CaretPosition(int _index, float* _lineHeight = nullptr);

    void Populate(DrawList& _list, const GraphicContext& _ctx) override;
    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;
    const char* TypeName() const override { return "Text"; }
    bool ReportsChanges() const override { return true; }

protected:
    // Top of the first line and the horizontal placement of a line of _width, in local space.
    float BlockTop(const Rect& _local, const TextLayout& _l) const;
    float LineX(const Rect& _local, float _width) const;

    std::string content;

private:
    std::string fontName = "fonts/Interface";
    int size = 14;
    FontStyle style = FontStyle::Normal;
    TextAnchor anchor = TextAnchor::UpperLeft;
    float spacing = 1;
    HorizontalOverflow hOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow vOverflow = VerticalOverflow::Overflow;
    TextLayout cachedLayout;
    std::string cachedText;
    TextSettings cachedSettings;
    bool cacheValid = false;
};

}  // namespace fb
