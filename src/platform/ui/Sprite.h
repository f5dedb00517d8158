#pragma once
// A sprite: a picture, or a rectangle of one (sprite sheets), as images show it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/object/AsyncOperation.h"
#include "platform/object/Geometry.h"
#include "platform/render/Picture.h"

namespace fb {

struct Sprite {
    std::shared_ptr<Picture> picture;
    Rect rect;  // in the picture's pixels, from its top-left corner; empty means the whole picture
    std::string name;

    bool valid() const { return picture && picture->valid(); }
    Vec2 size() const;  // in pixels
    Rect uv() const;    // the part of the picture, in fractions (v from the top)
    Sprite Sub(const Rect& _pixels, const std::string& _name) const;

    // The store's picture at _path ("Sprites/013"); nothing (and an error line) when it is missing.
    static std::optional<Sprite> Load(const std::string& _path);
    // The same, completed on a later frame.
    static std::shared_ptr<AsyncRequest<Sprite>> LoadAsync(const std::string& _path);
    // Encoded bytes, e.g. taken from a resource archive.
    static std::optional<Sprite> FromBytes(std::vector<uint8_t> _bytes, const std::string& _name);
    // A sprite that draws nothing, standing for a picture that could not be found.
    static Sprite Missing(const std::string& _name);
};

}  // namespace fb
