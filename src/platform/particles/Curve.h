#pragma once
// Values that change over a normalised time (0 at the start, 1 at the end of a particle's life or
// of the system's duration): a curve of keys, straight between them and flat outside them; and the
// forms a particle setting takes: one constant, a random pick between two constants, a curve, or a
// random pick between two curves.
#include <vector>

namespace fb {

struct CurveKey {
    float time = 0;
    float value = 0;
};

struct Curve {
    std::vector<CurveKey> keys;  // kept in time order

    // Linear between keys, the first (last) key's value before (after) them; 0 without keys.
    float Evaluate(float _t) const;
    void Scale(float _factor);
    // Sorts the keys by time (the order authors write them in is not trusted).
    void Sort();
};

struct MinMaxCurve {
    enum class Mode { Constant, TwoConstants, Curve, TwoCurves };

    Mode mode = Mode::Constant;
    // A single constant is constantMax: a setting switched from a range to a constant keeps its upper
    // value, as `constant()` reads it.
    float constantMin = 0;
    float constantMax = 0;
    Curve curveMin;
    Curve curveMax;  // also the single curve

    static MinMaxCurve Constant(float _v);
    static MinMaxCurve Range(float _min, float _max);
    static MinMaxCurve OfCurve(fb::Curve _c);
    static MinMaxCurve Between(fb::Curve _min, fb::Curve _max);

    float constant() const { return constantMax; }
    void SetConstant(float _v) {
        mode = Mode::Constant;
        constantMax = _v;
    }
    const fb::Curve& curve() const { return curveMax; }

    // _t: the normalised time; _lerp: the particle's own pick in 0..1 between min and max.
    float Evaluate(float _t, float _lerp) const;
    // Whether it is 0 whatever the time and the pick (a module that would do nothing).
    bool IsZero() const;
};

}  // namespace fb
