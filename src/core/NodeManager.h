#pragma once
// The manager of the node being played, created by the node feeder for every node scene and
// registered with the controller. This holds what the rest of the game reads of the current node;
// the node's own run (its items, choices and special endings) builds on it.
#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "platform/object/Component.h"

namespace fb {

class NodeManager : public Component {
public:
    const char* TypeName() const override { return "NodeManager"; }
    std::string nodeName;
    bool isCircular = false;
    bool isMovie = false;
    std::vector<std::string> nodeDeadList;
    ChoiceState choiceState = ChoiceState::Unselected;
};

}  // namespace fb
