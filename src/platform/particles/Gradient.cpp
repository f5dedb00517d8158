/*
 * Works out particle colours, from key lists over time or from a pick between two colours. Colour
 * and alpha keys go through the same Interpolate but as separate lists, so each may have its own
 * times and number of keys. Both lists must be in time order, and Evaluate does not sort them.
 */
#include "platform/particles/Gradient.h"

#include <algorithm>

namespace fb {
namespace {

// V needs only +, - and scaling by a float; _none is the result without keys.
template <typename K, typename V, typename Get>
V Interpolate(const std::vector<K>& _keys, float _t, V _none, Get _get) {
    if (_keys.empty())
        return _none;
    if (_t <= _keys.front().time)
        return _get(_keys.front());
    if (_t >= _keys.back().time)
        return _get(_keys.back());
    // Stops at the first key not earlier than _t, so where two inner keys share a time the earlier
    // one applies at that instant. Alpha 0 at time 0 and 1 at 0.2 gives 0.25 at _t = 0.05.
    size_t i = 1;
    while (i < _keys.size() && _keys[i].time < _t) ++i;
    const K& a = _keys[i - 1];
    const K& b = _keys[i];
    float span = b.time - a.time;
    float f = span > 0 ? (_t - a.time) / span : 1.f;
    V va = _get(a), vb = _get(b);
    return va + (vb - va) * f;
}

struct Rgb {
    float r, g, b;
    Rgb operator+(Rgb _o) const { return {r + _o.r, g + _o.g, b + _o.b}; }
    Rgb operator-(Rgb _o) const { return {r - _o.r, g - _o.g, b - _o.b}; }
    Rgb operator*(float _f) const { return {r * _f, g * _f, b * _f}; }
};

}  // namespace

Color Gradient::Evaluate(float _t) const {
    Rgb c = Interpolate(colorKeys, _t, Rgb{1, 1, 1}, [](const GradientColorKey& _k) {
        return Rgb{_k.color.r, _k.color.g, _k.color.b};
    });
    float a = Interpolate(alphaKeys, _t, 1.f, [](const GradientAlphaKey& _k) { return _k.alpha; });
    return {c.r, c.g, c.b, a};
}

void Gradient::Sort() {
    std::stable_sort(
        colorKeys.begin(), colorKeys.end(),
        [](const GradientColorKey& _a, const GradientColorKey& _b) { return _a.time < _b.time; });
    std::stable_sort(
        alphaKeys.begin(), alphaKeys.end(),
        [](const GradientAlphaKey& _a, const GradientAlphaKey& _b) { return _a.time < _b.time; });
}

MinMaxGradient MinMaxGradient::Single(Color _c) {
    MinMaxGradient g;
    // Both ends are set, so a later switch to TwoColors still gives this colour.
    g.colorMin = g.colorMax = _c;
    return g;
}

MinMaxGradient MinMaxGradient::Between(Color _a, Color _b) {
    MinMaxGradient g;
    g.mode = Mode::TwoColors;
    g.colorMin = _a;
    g.colorMax = _b;
    return g;
}

Color MinMaxGradient::Evaluate(float _lerp) const {
    if (mode == Mode::Color)
        return colorMax;
    // One pick serves all four channels, so results lie on the straight line between the colours:
    // red and blue at 0.5 give (0.5, 0, 0.5).
    auto mix = [_lerp](float _a, float _b) { return _a + (_b - _a) * _lerp; };
    return {mix(colorMin.r, colorMax.r), mix(colorMin.g, colorMax.g), mix(colorMin.b, colorMax.b),
            mix(colorMin.a, colorMax.a)};
}

}  // namespace fb
