/*
 * Evaluates curves over normalised time and the four forms of a particle setting built on them.
 * The factories fix the mode and sort the curves they are given, because Curve::Evaluate finds its
 * segment by binary search and needs keys in time order. A curve filled in directly must be sorted
 * by its owner first.
 */
#include "platform/particles/Curve.h"

#include <algorithm>

namespace fb {

float Curve::Evaluate(float _t) const {
    if (keys.empty())
        return 0;
    if (_t <= keys.front().time)
        return keys.front().value;
    if (_t >= keys.back().time)
        return keys.back().value;
    // The first key later than _t; the end checks above leave a key on both sides. With keys (0,
    // 2) and (0.5, 6), _t = 0.25 gives 2 + 4 * 0.5 = 4. Where two inner keys share a time, the
    // later one's value applies at that instant.
    auto next = std::upper_bound(keys.begin(), keys.end(), _t,
                                 [](float _v, const CurveKey& _k) { return _v < _k.time; });
    const CurveKey& b = *next;
    const CurveKey& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0)
        return b.value;
    return a.value + (b.value - a.value) * ((_t - a.time) / span);
}

void Curve::Scale(float _factor) {
    for (auto& k : keys) k.value *= _factor;
}

// Stable, so keys of equal time keep their written order and a step keeps its direction.
void Curve::Sort() {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const CurveKey& _a, const CurveKey& _b) { return _a.time < _b.time; });
}

MinMaxCurve MinMaxCurve::Constant(float _v) {
    MinMaxCurve c;
    c.SetConstant(_v);
    // SetConstant leaves the minimum alone; setting it here makes both ends agree if the mode
    // later becomes TwoConstants.
    c.constantMin = _v;
    return c;
}

MinMaxCurve MinMaxCurve::Range(float _min, float _max) {
    MinMaxCurve c;
    c.mode = Mode::TwoConstants;
    c.constantMin = _min;
    c.constantMax = _max;
    return c;
}

MinMaxCurve MinMaxCurve::OfCurve(fb::Curve _c) {
    MinMaxCurve m;
    m.mode = Mode::Curve;
    m.curveMax = std::move(_c);
    m.curveMax.Sort();
    return m;
}

MinMaxCurve MinMaxCurve::Between(fb::Curve _min, fb::Curve _max) {
    MinMaxCurve m;
    m.mode = Mode::TwoCurves;
    m.curveMin = std::move(_min);
    m.curveMax = std::move(_max);
    m.curveMin.Sort();
    m.curveMax.Sort();
    return m;
}

float MinMaxCurve::Evaluate(float _t, float _lerp) const {
    switch (mode) {
        case Mode::Constant:
            return constantMax;
        case Mode::TwoConstants:
            return constantMin + (constantMax - constantMin) * _lerp;
        case Mode::Curve:
            return curveMax.Evaluate(_t);
        case Mode::TwoCurves: {
            float a = curveMin.Evaluate(_t), b = curveMax.Evaluate(_t);
            return a + (b - a) * _lerp;
        }
    }
    return 0;
}

bool MinMaxCurve::IsZero() const {
    // An empty curve counts as flat, which agrees with Evaluate giving 0 without keys.
    auto flat = [](const fb::Curve& _c) {
        return std::all_of(_c.keys.begin(), _c.keys.end(), [](const CurveKey& _k) { return _k.value == 0; });
    };
    switch (mode) {
        case Mode::Constant:
            return constantMax == 0;
        case Mode::TwoConstants:
            return constantMin == 0 && constantMax == 0;
        case Mode::Curve:
            return flat(curveMax);
        case Mode::TwoCurves:
            return flat(curveMin) && flat(curveMax);
    }
    return true;
}

}  // namespace fb
