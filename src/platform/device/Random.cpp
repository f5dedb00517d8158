/*
 * All draws advance one shared engine, so a result depends on the seed and on every draw made
 * before it.
 */
#include "platform/device/Random.h"

namespace fb {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine(20261223);
    return engine;
}

void Random::Seed(uint64_t _seed) {
    Engine().seed(_seed);
}

int Random::Range(int _min, int _max) {
    if (_max <= _min)
        return _min;
    // Both bounds are inclusive here: Range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<int> d(_min, _max - 1);
    return d(Engine());
}

float Random::RangeF(float _min, float _max) {
    if (_max <= _min)
        return _min;
    std::uniform_real_distribution<float> d(_min, _max);
    return d(Engine());
}

}  // namespace fb
