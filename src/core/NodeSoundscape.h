#pragma once
// The ambient sound of a node. Without a single sound path the node plays the fallback music.
#include <optional>
#include <string>
#include <vector>

#include "core/NodeSoundscapeGroup.h"

namespace fb {

struct NodeSoundscape {
    NodeSoundscape(std::string _nodeCharName,
                   std::optional<std::vector<NodeSoundscapeGroup>> _nodeSoundscapeGroups, bool _gotSomething)
        : nodeSoundscapeGroups(std::move(_nodeSoundscapeGroups)),
          gotSomething(_gotSomething),
          nodeCharName(std::move(_nodeCharName)) {}

    bool operator==(const NodeSoundscape&) const = default;

    // Absent exactly when gotSomething is false (the reader builds it so).
    const std::optional<std::vector<NodeSoundscapeGroup>> nodeSoundscapeGroups;
    const bool gotSomething;
    const std::string nodeCharName;  // the node's character attribute
};

}  // namespace fb
