#pragma once
// Pictures the particle renderer makes in code, once, so that no binary picture has to be kept in
// the repository for them.
#include <memory>

#include "platform/render/Picture.h"

namespace fb {

class ParticlePictures {
public:
    static constexpr int kSpotSize = 64;
    // A white spot whose alpha falls smoothly from 1 at the centre to 0 at the edge of the square:
    // small particles (motes, flakes, sparks, streaks) keep a visible body.
    static std::shared_ptr<Picture> SoftSpot();
    // A white spot with a bell-shaped alpha and no visible rim, for big overlapping puffs (fog, smoke).
    static std::shared_ptr<Picture> HazeSpot();
};

}  // namespace fb
