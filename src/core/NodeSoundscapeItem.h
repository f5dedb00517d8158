#pragma once
// One sound of a soundscape group.
#include <string>

namespace fb {

struct NodeSoundscapeItem {
    NodeSoundscapeItem(int _groupID, int _type, std::string _path)
        : itemGroupID(_groupID), itemType(_type), itemPath(std::move(_path)) {}

    bool operator==(const NodeSoundscapeItem&) const = default;

    const int itemGroupID;  // kept as written; the owning group is what counts
    const int itemType;     // kept, unused
    const std::string itemPath;
};

}  // namespace fb
