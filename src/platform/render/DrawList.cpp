/*
 * Records a canvas's drawing as a list of commands and folds what they draw into a running hash as
 * it goes. Each command kind mixes its own number first, so the same rectangle as a solid and as a
 * clip hashes differently. Clips form a stack beside the list. A new drawn field has to be mixed
 * in too, or a change of it alone would leave the hash as it was.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <bit>
#include <string_view>

#include "platform/render/Picture.h"

namespace fb {

// Rectangles that do not meet give a size of 0, never a negative one: x 0..10 against 20..30 gives
// x 20, width 0.
Rect Intersect(const Rect& _a, const Rect& _b) {
    float x0 = std::max(_a.x, _b.x), y0 = std::max(_a.y, _b.y);
    float x1 = std::min(_a.xMax(), _b.xMax()), y1 = std::min(_a.yMax(), _b.yMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

void DrawList::Clear() {
    list.clear();
    quadStore.clear();
    clips.clear();
    // Back to the starting value, so the same commands added again give the same hash.
    hash = 1469598103934665603ull;
}

void DrawList::Mix(uint64_t _v) {
    // FNV-1a over 64-bit words: cheap, and any change of a drawn value changes it.
    hash ^= _v;
    hash *= 1099511628211ull;
}

void DrawList::MixRect(const Rect& _r) {
    Mix(std::bit_cast<uint32_t>(_r.x) | (uint64_t(std::bit_cast<uint32_t>(_r.y)) << 32));
    Mix(std::bit_cast<uint32_t>(_r.width) | (uint64_t(std::bit_cast<uint32_t>(_r.height)) << 32));
}

void DrawList::MixColor(Color _c) {
    Mix(std::bit_cast<uint32_t>(_c.r) | (uint64_t(std::bit_cast<uint32_t>(_c.g)) << 32));
    Mix(std::bit_cast<uint32_t>(_c.b) | (uint64_t(std::bit_cast<uint32_t>(_c.a)) << 32));
}

void DrawList::AddSolid(const Rect& _r, Color _c) {
    DrawCommand& c = list.emplace_back();
    c.kind = DrawCommand::Kind::Solid;
    c.rect = _r;
    c.color = _c;
    Mix(1);
    MixRect(_r);
    MixColor(_c);
}

void DrawList::AddPicture(const Rect& _r, Color _c, std::shared_ptr<Picture> _picture, const Rect& _uv) {
    Mix(2);
    MixRect(_r);
    MixColor(_c);
    MixRect(_uv);
    // 0 stands for no picture, since picture ids start at 1. Both values are read here, before the
    // move below empties _picture.
    Mix(_picture ? _picture->id() : 0);
    Mix(_picture ? _picture->version() : 0);
    DrawCommand& c = list.emplace_back();
    c.kind = DrawCommand::Kind::Picture;
    c.rect = _r;
    c.color = _c;
    c.picture = std::move(_picture);
    c.uv = _uv;
}

void DrawList::AddTextLine(const Rect& _box, Color _c, std::string_view _text, const std::string& _font,
                           FontStyle _style, int _fontSize, float _textScale) {
    Mix(3);
    MixRect(_box);
    MixColor(_c);
    Mix(std::hash<std::string_view>{}(_text));
    Mix(std::hash<std::string_view>{}(_font));
    // Style sits in the low 8 bits, size from bit 8 and scale from bit 32: bold at size 24 gives 1
    // + 24 x 256 = 6145 in the low half.
    Mix(uint64_t(_style) | (uint64_t(uint32_t(_fontSize)) << 8) |
        (uint64_t(std::bit_cast<uint32_t>(_textScale)) << 32));
    DrawCommand& c = list.emplace_back();
    c.kind = DrawCommand::Kind::TextLine;
    c.rect = _box;
    c.color = _c;
    c.text.assign(_text);
    c.font = _font;
    c.fontStyle = _style;
    c.fontSize = _fontSize;
    c.textScale = _textScale;
}

void DrawList::AddQuad(const Rect& _r, Color _c, const std::shared_ptr<Picture>& _picture, const Rect& _uv) {
    // Only the last command can grow, so its quads stay side by side in quadStore; a clip or other
    // command in between starts a new run.
    bool joins = !list.empty() && list.back().kind == DrawCommand::Kind::Quads &&
                 list.back().picture == _picture && list.back().uv == _uv;
    if (!joins) {
        Mix(6);
        MixRect(_uv);
        Mix(_picture ? _picture->id() : 0);
        Mix(_picture ? _picture->version() : 0);
        DrawCommand& c = list.emplace_back();
        c.kind = DrawCommand::Kind::Quads;
        c.rect = _r;
        c.picture = _picture;
        c.uv = _uv;
        c.firstQuad = uint32_t(quadStore.size());
    }
    DrawCommand& c = list.back();
    if (joins) {
        float x0 = std::min(c.rect.x, _r.x), y0 = std::min(c.rect.y, _r.y);
        float x1 = std::max(c.rect.xMax(), _r.xMax()), y1 = std::max(c.rect.yMax(), _r.yMax());
        c.rect = {x0, y0, x1 - x0, y1 - y0};
    }
    ++c.quadCount;
    quadStore.push_back({_r, _c});
    MixRect(_r);
    MixColor(_c);
}

void DrawList::PushClip(const Rect& _r) {
    // Clips only shrink as they nest, and the stack holds the cut result, so a pop has nothing to
    // work out again.
    Rect r = clips.empty() ? _r : Intersect(clips.back(), _r);
    clips.push_back(r);
    DrawCommand& c = list.emplace_back();
    c.kind = DrawCommand::Kind::PushClip;
    c.rect = r;
    Mix(4);
    MixRect(r);
}

void DrawList::PopClip() {
    if (clips.empty())
        return;
    clips.pop_back();
    DrawCommand& c = list.emplace_back();
    c.kind = DrawCommand::Kind::PopClip;
    c.rect = clips.empty() ? Rect{} : clips.back();
    Mix(5);
}

Rect DrawList::CurrentClip() const {
    return clips.empty() ? Rect{-1e9f, -1e9f, 2e9f, 2e9f} : clips.back();
}

}  // namespace fb
