#pragma once
// The font metrics the text layout measures with, without naming the font library. The font backend
// (platform/sdl/FontFace.cpp, over SDL_ttf) defines OpenFontMetrics; it is bound when the engine is
// linked, so layout code needs no SDL header and no installed service.
#include <memory>
#include <string>
#include <string_view>

namespace fb {

enum class FontStyle : int { Normal = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual int ascent() const = 0;
    virtual int height() const = 0;  // ascent - descent
    virtual int lineSkip() const = 0;
    // Horizontal advance of one character.
    virtual float Advance(char32_t _c) = 0;
    // Width of a run of text as it is drawn (shaped, kerned).
    virtual float Width(std::string_view _utf8) = 0;
    // Whether the font itself has a glyph for the character (a missing one is drawn as nothing).
    virtual bool HasGlyph(char32_t) { return true; }
};

// The font "fonts/<name>" in _style at _pixelSize, with the backend's fallbacks; null when no font
// can be opened at all.
std::shared_ptr<FontMetrics> OpenFontMetrics(const std::string& _name, FontStyle _style, int _pixelSize);

}  // namespace fb
