#pragma once
// Checks one node file against the rules of the node file format (sections, element-only children,
// booleans, 16-bit numbers, required attributes, choice numbering, the node's name, the dead list) and
// reads it into a LintNode for the checks across files.
#include <string>

#include "LintNode.h"
#include "LintReport.h"

namespace fb {

class NodeFileLinter {
public:
    // _file: the file name without extension; _text: its content.
    static LintNode Lint(const std::string& _file, const std::string& _text, LintReport& _report);
};

}  // namespace fb
