/*
 * Describes a picture or a pixel rectangle of one, and makes such sprites from a resource path,
 * from encoded bytes or as a placeholder. Copies and sub-sprites share the picture through its
 * shared_ptr, so cutting up a sheet copies no pixels.
 */
#include "platform/ui/Sprite.h"

#include "platform/device/Log.h"
#include "platform/object/World.h"

namespace fb {

Vec2 Sprite::size() const {
    if (rect.width > 0 && rect.height > 0)
        return {rect.width, rect.height};
    if (!picture)
        return {0, 0};
    return {float(picture->width()), float(picture->height())};
}

Rect Sprite::uv() const {
    // Without usable sizes the whole range is returned, which also avoids dividing by zero.
    if (!picture || picture->width() <= 0 || picture->height() <= 0 || rect.width <= 0 || rect.height <= 0)
        return {0, 0, 1, 1};
    float w = float(picture->width()), h = float(picture->height());
    // A rectangle at (64, 0) of 32 by 32 in a picture of 128 by 64 gives (0.5, 0, 0.25, 0.5).
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

Sprite Sprite::Sub(const Rect& _pixels, const std::string& _name) const {
    Sprite s = *this;
    // _pixels counts from this sprite's own corner: (8, 0) within a sprite at (64, 0) becomes (72,
    // 0) in the picture. The result is not clipped to this sprite.
    Rect base = rect.width > 0 ? rect : Rect{0, 0, size().x, size().y};
    s.rect = {base.x + _pixels.x, base.y + _pixels.y, _pixels.width, _pixels.height};
    s.name = _name;
    return s;
}

std::optional<Sprite> Sprite::Load(const std::string& _path) {
    auto p = Picture::FromResource(_path);
    if (!p) {
        Log::Error("Picture \"{}\" not found in the resources", _path);
        return std::nullopt;
    }
    return Sprite{p, {}, _path};
}

std::shared_ptr<AsyncRequest<Sprite>> Sprite::LoadAsync(const std::string& _path) {
    // The path is captured by value because the caller's string may be gone when the load runs.
    return World::RequestNextFrame<Sprite>([_path] { return Load(_path); });
}

std::optional<Sprite> Sprite::FromBytes(std::vector<uint8_t> _bytes, const std::string& _name) {
    auto p = Picture::FromBytes(std::move(_bytes), _name);
    if (!p)
        return std::nullopt;
    return Sprite{p, {}, _name};
}

Sprite Sprite::Missing(const std::string& _name) {
    return Sprite{Picture::Missing(_name), {}, _name};
}

}  // namespace fb
