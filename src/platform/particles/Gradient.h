#pragma once
// Colours of particles: a gradient over a normalised time (colour keys and alpha keys apart, as
// fades are written: the alpha rises and falls while the colour stays), and a start colour that is
// one colour or a random pick between two.
#include <vector>

#include "platform/object/Geometry.h"

namespace fb {

struct GradientColorKey {
    float time = 0;
    Color color;  // its alpha is not used
};

struct GradientAlphaKey {
    float time = 0;
    float alpha = 1;
};

struct Gradient {
    std::vector<GradientColorKey> colorKeys;  // none: white
    std::vector<GradientAlphaKey> alphaKeys;  // none: opaque

    // Linear between keys, flat outside them.
    Color Evaluate(float _t) const;
    void Sort();
};

struct MinMaxGradient {
    enum class Mode { Color, TwoColors };

    Mode mode = Mode::Color;
    Color colorMin = Color::White();
    Color colorMax = Color::White();  // also the single colour

    static MinMaxGradient Single(Color _c);
    static MinMaxGradient Between(Color _a, Color _b);
    Color Evaluate(float _lerp) const;
};

inline Color Multiply(const Color& _a, const Color& _b) {
    return {_a.r * _b.r, _a.g * _b.g, _a.b * _b.b, _a.a * _b.a};
}

}  // namespace fb
