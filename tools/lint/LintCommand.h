#pragma once
// The command line of fatebook-lint:
//   fatebook-lint [--catalogue CATALOGUE.json] [--dot GRAPH.dot] [--builtin DIR]... RESOURCES_DIR
// Findings go to _out, one per line; a summary and usage problems go to _err.
// Exit status: 0 clean or warnings only, 1 errors found, 2 the command could not run.
#include <ostream>

namespace fb {

class LintCommand {
public:
    static int Run(int _argc, const char* const* _argv, std::ostream& _out, std::ostream& _err);
};

}  // namespace fb
