/*
 * Carries out one lint run from the command line: parses the arguments, fills LintOptions, lets
 * StoryLinter collect findings in a report and prints them. The story graph is asked for after the
 * linter has run. Status 2 can therefore still follow a full list of findings, when the DOT file
 * cannot be written.
 */
#include "LintCommand.h"

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include <CLI/CLI.hpp>

#include "LintReport.h"
#include "StoryLinter.h"
#include "platform/io/Files.h"

namespace fb {

int LintCommand::Run(int _argc, const char* const* _argv, std::ostream& _out, std::ostream& _err) {
    CLI::App app{
        "Checks the story files of a resources folder: node files, trap files and the strings file."};
    app.name("fatebook-lint");
    std::string resources;
    std::string cataloguePath;
    std::string dotPath;
    app.add_option("--catalogue", cataloguePath, "asset catalogue written by the pack builder (JSON)");
    std::vector<std::string> builtinRoots;
    // Each --builtin takes exactly one value; otherwise the vector option would also swallow the
    // RESOURCES_DIR that follows it. TakeAll keeps the values of repeated options.
    app.add_option("--builtin", builtinRoots,
                   "another root of the built-in resources, such as the build's generated resources "
                   "(repeatable)")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_option("--dot", dotPath, "write the story graph as Graphviz DOT to this file");
    app.add_option("RESOURCES_DIR", resources, "folder holding Nodes/, TrapNodeSolutions/ and LangXML.xml")
        ->required();
    try {
        app.parse(_argc, _argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e, _out, _err);
        // CLI11 also throws for --help, with exit code 0. Its other codes become 2, because 1 is
        // kept for errors found in the story.
        return code == 0 ? 0 : 2;
    }
    if (!std::filesystem::is_directory(resources)) {
        _err << "fatebook-lint: " << resources << " is not a folder\n";
        return 2;
    }

    LintOptions options;
    options.resources = resources;
    if (!cataloguePath.empty())
        options.catalogue = cataloguePath;
    options.builtinRoots = builtinRoots;
    StoryLinter linter(options);
    LintReport report;
    linter.Run(report);
    report.Print(_out);

    if (!dotPath.empty()) {
        std::ostringstream dot;
        linter.Graph().WriteDot(dot);
        if (!Files::WriteText(dotPath, dot.str())) {
            _err << "fatebook-lint: cannot write " << dotPath << "\n";
            return 2;
        }
    }
    _err << "fatebook-lint: " << report.ErrorCount() << " error(s), " << report.WarningCount()
         << " warning(s)\n";
    return report.ErrorCount() > 0 ? 1 : 0;
}

}  // namespace fb
