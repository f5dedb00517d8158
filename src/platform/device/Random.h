#pragma once
// The one source of randomness of the game: seeded once (--seed), so a recorded script replays the
// same run.
#include <cstdint>
#include <random>

namespace fb {

class Random {
public:
    static void Seed(uint64_t _seed);
    // Integer in [_min, _max) like the platform's usual range call; returns _min when _max <= _min.
    static int Range(int _min, int _max);
    // Float in [_min, _max].
    static float RangeF(float _min, float _max);
    static std::mt19937_64& Engine();
};

}  // namespace fb
