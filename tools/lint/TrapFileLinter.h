#pragma once
// Checks one trap file of "TrapNodeSolutions": a JSON object with the fields of a trap solution,
// each of its type, and reads the record for the checks across files.
#include <string>

#include "LintReport.h"

namespace fb {

struct LintTrap {
    std::string path;  // "TrapNodeSolutions/<file>"
    bool readable = false;
    std::string nodeTrapName;
    int trapLine = 1;
    int solutionKind = 0;
    int kindLine = 1;
    std::string nodeSolutionName;
    int solutionLine = 1;

    // The node a going-back from the trap leads to; empty for a kind with no solution.
    std::string Destination() const;
};

class TrapFileLinter {
public:
    static LintTrap Lint(const std::string& _path, const std::string& _text, LintReport& _report);
};

}  // namespace fb
