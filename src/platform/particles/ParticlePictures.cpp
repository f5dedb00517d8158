#include "platform/particles/ParticlePictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace fb {
namespace {

// A white square picture whose alpha is _falloff(d), d the distance from the centre in radii.
template <typename F>
std::shared_ptr<Picture> Spot(const char* _name, F _falloff) {
    constexpr int n = ParticlePictures::kSpotSize;
    std::vector<uint8_t> rgba(size_t(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Measured at the pixel's middle.
            float dx = (float(x) + 0.5f) / (n / 2.f) - 1.f;
            float dy = (float(y) + 0.5f) / (n / 2.f) - 1.f;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = d >= 1 ? 0.f : std::clamp(_falloff(d), 0.f, 1.f);
            uint8_t* px = &rgba[(size_t(y) * n + x) * 4];
            px[0] = px[1] = px[2] = 255;
            px[3] = uint8_t(std::lround(255.f * a));
        }
    return Picture::FromPixels(n, n, std::move(rgba), _name);
}

}  // namespace

std::shared_ptr<Picture> ParticlePictures::SoftSpot() {
    static std::shared_ptr<Picture> spot = Spot("particles/soft_spot", [](float _d) {
        float f = 1.f - _d * _d;
        return f * f;
    });
    return spot;
}

std::shared_ptr<Picture> ParticlePictures::HazeSpot() {
    static std::shared_ptr<Picture> spot = Spot("particles/haze_spot", [](float _d) {
        // A bell lowered so that it reaches 0 exactly at the rim.
        const float edge = std::exp(-4.5f);
        return (std::exp(-4.5f * _d * _d) - edge) / (1 - edge);
    });
    return spot;
}

}  // namespace fb
