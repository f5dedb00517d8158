#include "platform/particles/ParticlePictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace fb {

std::shared_ptr<Picture> ParticlePictures::SoftSpot() {
    static std::shared_ptr<Picture> spot = [] {
        constexpr int n = kSoftSpotSize;
        std::vector<uint8_t> rgba(size_t(n) * n * 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Distance from the centre in radii, measured at the pixel's middle.
                float dx = (float(x) + 0.5f) / (n / 2.f) - 1.f;
                float dy = (float(y) + 0.5f) / (n / 2.f) - 1.f;
                float f = std::max(0.f, 1.f - (dx * dx + dy * dy));
                uint8_t* px = &rgba[(size_t(y) * n + x) * 4];
                px[0] = px[1] = px[2] = 255;
                px[3] = uint8_t(std::lround(255.f * f * f));
            }
        return Picture::FromPixels(n, n, std::move(rgba), "particles/soft_spot");
    }();
    return spot;
}

}  // namespace fb
