#pragma once
// One trap: a death node whose going-back leads to a fixed solution instead of the previous node.
#include <string>

namespace fb {

struct TrapSolution {
    TrapSolution(std::string _nodeTrapName, int _solutionKind, std::string _nodeSolutionName,
                 int _nodeSolutionStepsFromDead)
        : nodeTrapName(std::move(_nodeTrapName)),
          solutionKind(_solutionKind),
          nodeSolutionName(std::move(_nodeSolutionName)),
          nodeSolutionStepsFromDead(_nodeSolutionStepsFromDead) {}

    bool operator==(const TrapSolution&) const = default;

    const std::string nodeTrapName;
    const int solutionKind;  // 0: nodeSolutionName; 1: the fixed node "n0280"; else no solution
    const std::string nodeSolutionName;
    const int nodeSolutionStepsFromDead;  // kept with the record; nothing uses it
};

}  // namespace fb
