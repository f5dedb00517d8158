#pragma once
// What one canvas draws in one frame, in canvas space (y up, origin bottom-left), back to front.
// Widgets fill it; the renderer maps it to pixels. Its hash tells whether the frame differs from the
// last one drawn, so that a still screen is not redrawn.
// Many small quads of one picture (particles) come as one Quads command: each quad keeps its own
// rectangle and colour and they paint in order, exactly as that many Picture (or Solid) commands
// would, but the rasteriser gets them as one run, with no state to change between them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/Geometry.h"
#include "platform/render/Fonts.h"

namespace fb {

class Picture;

struct DrawCommand {
    enum class Kind : uint8_t { Solid, Picture, TextLine, PushClip, PopClip, Quads };
    Kind kind = Kind::Solid;
    Rect rect;    // the quad, the text line's box, or the clip rectangle; Quads: the box around them
    Color color;  // final colour: tint and every alpha applied
    std::shared_ptr<Picture> picture;  // Quads: null for plain coloured squares
    Rect uv{0, 0, 1, 1};               // part of the picture, in fractions, v measured from the top
    // Quads: the run of DrawList::quads() this command paints.
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
    // Text lines: the glyphs of `text` in `font` at `fontSize` canvas units, scaled by `textScale`
    // (the object's scale), stretched to the box so that justified edges stay exact.
    std::string text;
    std::string font;
    FontStyle fontStyle = FontStyle::Normal;
    int fontSize = 0;
    float textScale = 1;
};

// One quad of a Quads command: its rectangle and final colour (the picture's texels are multiplied
// by it, as a Picture command's are).
struct DrawQuad {
    Rect rect;
    Color color;
};

class DrawList {
public:
    void Clear();
    void AddSolid(const Rect& _r, Color _c);
    void AddPicture(const Rect& _r, Color _c, std::shared_ptr<Picture> _picture, const Rect& _uv);
    void AddTextLine(const Rect& _box, Color _c, std::string_view _text, const std::string& _font,
                     FontStyle _style, int _fontSize, float _textScale);
    // A quad of _picture (null: a plain square of the colour): joins the Quads command at the end of
    // the list when it is of the same picture and part, else starts one. Quads of one run paint in
    // the order they were added.
    void AddQuad(const Rect& _r, Color _c, const std::shared_ptr<Picture>& _picture, const Rect& _uv);
    void PushClip(const Rect& _r);
    void PopClip();

    const std::vector<DrawCommand>& commands() const { return list; }
    const std::vector<DrawQuad>& quads() const { return quadStore; }
    // The quads of a Quads command.
    const DrawQuad* QuadsOf(const DrawCommand& _c) const { return quadStore.data() + _c.firstQuad; }
    size_t size() const { return list.size(); }
    uint64_t Hash() const { return hash; }
    // The clip in force for the next command (everything when none).
    bool HasClip() const { return !clips.empty(); }
    Rect CurrentClip() const;

private:
    void Mix(uint64_t _v);
    void MixRect(const Rect& _r);
    void MixColor(Color _c);
    std::vector<DrawCommand> list;
    std::vector<DrawQuad> quadStore;
    std::vector<Rect> clips;
    uint64_t hash = 1469598103934665603ull;
};

Rect Intersect(const Rect& _a, const Rect& _b);

}  // namespace fb
