#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace fb {

// One node the working slot has reached, with the ids of the choices taken on it in the order taken
// (repeats kept: a circular node can be left through the same choice more than once).
struct VisitedNode {
    std::string nodeName;
    std::vector<int32_t> choicesAlreadySelected;

    bool operator==(const VisitedNode&) const = default;
};

}  // namespace fb
