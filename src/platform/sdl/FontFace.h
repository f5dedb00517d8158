#pragma once
// One font of the resource store at one pixel size, over SDL_ttf (FreeType + HarfBuzz): the metrics
// the text generator lays lines out with, and the glyphs the renderer draws. Faces are shared and
// kept while in use; the font files are read once.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/Fonts.h"

namespace fb {

// White glyphs on transparent: RGBA, 4 bytes a pixel, rows from the top.
struct PixelBuffer {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

class FontFace final : public FontMetrics {
public:
    // The font "fonts/Book" in _style at _pixelSize. A style with its own file ("fonts/BookBold",
    // "fonts/BookItalic") uses it; otherwise the style is synthesised. A missing font falls back to
    // "fonts/Interface" (logged once); null only when no font can be opened at all.
    static std::shared_ptr<FontFace> Get(const std::string& _name, FontStyle _style, int _pixelSize);
    static void ClearCache();
    // Opens the text engine's library now, from any thread (the first font waits for it if it is
    // still being opened): the app does it once the window is open.
    static void PreloadTextEngine();

    ~FontFace() override;
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int pixelSize() const { return size; }
    int ascent() const override { return ascentPx; }
    int descent() const { return descentPx; }         // negative: below the baseline
    int height() const override { return heightPx; }  // ascent - descent
    int lineSkip() const override { return lineSkipPx; }
    uint64_t id() const { return faceId; }

    // Horizontal advance of one character.
    float Advance(char32_t _c) override;
    // Width of a run of text as it is drawn (shaped, kerned); cached, for words.
    float Width(std::string_view _utf8) override;
    bool HasGlyph(char32_t _c) override;
    // Renders a single line. False when there is nothing to draw (empty text or a failure).
    bool Render(std::string_view _utf8, PixelBuffer& _out);

private:
    struct Impl;
    FontFace(std::unique_ptr<Impl> _impl, int _size);
    std::unique_ptr<Impl> impl;
    int size = 0;
    int ascentPx = 0, descentPx = 0, heightPx = 0, lineSkipPx = 0;
    uint64_t faceId = 0;
    float asciiAdvance[128];
    bool asciiKnown[128] = {};
    std::unordered_map<char32_t, float> advances;
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view _s) const { return std::hash<std::string_view>{}(_s); }
    };
    std::unordered_map<std::string, float, StringHash, std::equal_to<>> widths;
    std::string scratch;
};

}  // namespace fb
