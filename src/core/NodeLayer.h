#pragma once
// One picture or particle layer drawn over a node's background.
#include <string>

namespace fb {

struct NodeLayer {
    NodeLayer(int _id, std::string _type, std::string _path, int _offX, int _offY, int _delay,
              std::string _efx)
        : layerId(_id),
          layerType(std::move(_type)),
          path(std::move(_path)),
          offsetX(_offX),
          offsetY(_offY),
          delay(_delay),
          particleEfx(std::move(_efx)) {}

    bool operator==(const NodeLayer&) const = default;

    const int layerId;            // also the layer's depth
    const std::string layerType;  // "layer", "particles"; anything else draws nothing
    const std::string path;       // the layer's image
    const int offsetX;            // kept as read; nothing draws with the offsets or the delay
    const int offsetY;
    const int delay;
    const std::string particleEfx;  // under "Particles/", for a "particles" layer
};

}  // namespace fb
