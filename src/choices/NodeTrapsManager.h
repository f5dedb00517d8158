#pragma once
// The table of traps, read once at start from the JSON texts of the resource folder
// "TrapNodeSolutions" (one trap per text, in name order). A text that is not a trap record is
// logged and skipped; the table never fails as a whole.
#include <string>
#include <vector>

#include "choices/TrapSolution.h"
#include "platform/resources/ResourceStore.h"

namespace fb {

class NodeTrapsManager {
public:
    static constexpr const char* trapsFolder = "TrapNodeSolutions";
    static constexpr const char* fixedSolutionNode = "n0280";  // the destination of kind 1
    // The limits of one trap text, far above a record of ours (about 150 bytes, one level): a text
    // beyond them is skipped with an error line naming it.
    static constexpr size_t kMaxTrapFileBytes = 64 * 1024;
    static constexpr int kMaxDepth = 8;

    // Every text of the built-in folder "TrapNodeSolutions".
    NodeTrapsManager();
    // The given texts, in the given order (name: for log lines only).
    explicit NodeTrapsManager(const std::vector<ResourceStore::NamedText>& _trapTexts);

    bool isNodeTrap(const std::string& _nodeName) const;
    // Where going back from the trap leads; "" (and an error line) for a node that is not a trap,
    // "" for a trap without a usable solution. The last matching record decides.
    std::string GetTrapSolution(const std::string& _trapName) const;

    const std::vector<TrapSolution> trapSolutions;  // in the order of the texts
    const std::vector<std::string> trapNames;       // nodeTrapName of each record, same order
};

}  // namespace fb
