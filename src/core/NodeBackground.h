#pragma once
// A node's background: a painted picture with its layers, or a movie.
#include <string>
#include <vector>

#include "core/NodeLayer.h"

namespace fb {

struct NodeBackground {
    NodeBackground(std::string _backPath, bool _isMovie, std::vector<NodeLayer> _layers)
        : backPath(std::move(_backPath)), isMovie(_isMovie), layers(std::move(_layers)) {}

    bool operator==(const NodeBackground&) const = default;

    const std::string backPath;           // picture or movie name; empty when the node has none
    const bool isMovie;                   // the movie plays full screen, then the first choice is taken
    const std::vector<NodeLayer> layers;  // file order
};

}  // namespace fb
