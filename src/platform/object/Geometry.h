#pragma once
// Plain value types of the layout. Interface space has y pointing up and the origin bottom-left,
// as the layout numbers of the screens are written; the renderer flips it once at the end.
#include <algorithm>
#include <cmath>

namespace fb {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float _x, float _y) : x(_x), y(_y) {}
    constexpr Vec2 operator+(Vec2 _o) const { return {x + _o.x, y + _o.y}; }
    constexpr Vec2 operator-(Vec2 _o) const { return {x - _o.x, y - _o.y}; }
    constexpr Vec2 operator*(float _s) const { return {x * _s, y * _s}; }
    constexpr Vec2 operator*(Vec2 _o) const { return {x * _o.x, y * _o.y}; }  // per component
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr bool operator==(const Vec3&) const = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the bottom-left corner
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Contains(Vec2 _p) const {
        return _p.x >= x && _p.x <= x + width && _p.y >= y && _p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace fb
