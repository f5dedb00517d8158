#pragma once
// One story node, read for one language. Built once by the node reader and then shared read-only
// (std::shared_ptr<const NodeData>) by the node manager and every item that presents the node;
// nothing is copied and nothing changes after construction. A presenter that wants to keep one
// part alive on its own can alias it: std::shared_ptr<const NodeChoice>(node, &node->nodeChoices[i]).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/KezAchievement.h"
#include "core/NodeBackground.h"
#include "core/NodeChoice.h"
#include "core/NodeSoundscape.h"
#include "core/NodeStory.h"

namespace fb {

// One entry per character, by character index (0 OSTREL, 1 SORYAL, 2 FERRIK, 3 HEMVAR): the node at
// which that character takes over after this one, or "0" when it cannot.
using NodeDeadList = std::array<std::string, 4>;

struct NodeData {
    NodeData(std::string _name, bool _dead, bool _nodeCircular, NodeDeadList _deadList, NodeBackground _back,
             NodeStory _story, std::vector<NodeChoice> _choices, NodeSoundscape _soundscape,
             std::optional<KezAchievement> _kezAchievament)
        : nodeName(std::move(_name)),
          nodeDead(_dead),
          nodeCircular(_nodeCircular),
          nodeDeadList(std::move(_deadList)),
          nodeBackground(std::move(_back)),
          nodeStory(std::move(_story)),
          nodeChoices(std::move(_choices)),
          nodeSoundscape(std::move(_soundscape)),
          kezAchievament(std::move(_kezAchievament)) {}

    bool operator==(const NodeData&) const = default;

    // The name written inside the file: special nodes are recognised by it, and the choices taken
    // on a circular node are recorded under it.
    const std::string nodeName;
    const bool nodeDead;      // offers the death choice instead of its own choices
    const bool nodeCircular;  // choices taken here are not offered again
    const NodeDeadList nodeDeadList;
    const NodeBackground nodeBackground;
    const NodeStory nodeStory;
    const std::vector<NodeChoice> nodeChoices;  // file order; may be empty
    const NodeSoundscape nodeSoundscape;
    const std::optional<KezAchievement> kezAchievament;  // the trophy bound to this node, if any
};

}  // namespace fb
