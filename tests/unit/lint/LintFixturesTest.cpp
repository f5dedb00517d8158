// Every folder under fixtures/lint/ (but base/) is one kind of fault: laid over a copy of the clean
// story in base/, the linter must print exactly the lines of its expected.txt and exit with 1 when
// one of them is an error.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LintCommand.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(FATEBOOK_TEST_DATA) / "lint";
const char* const kControlFiles[] = {"expected.txt", "removed.txt", "args.txt"};

std::vector<std::string> FixtureNames() {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(kFixtures)) {
        if (entry.is_directory() && entry.path().filename() != "base") {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ReadLines(const fs::path& _file) {
    std::vector<std::string> lines;
    std::ifstream in(_file);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> SplitLines(const std::string& _text) {
    std::vector<std::string> lines;
    std::istringstream in(_text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool IsControlFile(const fs::path& _relative) {
    return std::any_of(std::begin(kControlFiles), std::end(kControlFiles),
                       [&](const char* name) { return _relative == name; });
}

// A copy of base/ with the fixture's files laid over it, removed when the test ends.
class FixtureFolder {
public:
    explicit FixtureFolder(const std::string& _name)
        : root(fs::temp_directory_path() / ("fatebook_lint_" + _name + "_" + std::to_string(getpid()))) {
        fs::remove_all(root);
        fs::copy(kFixtures / "base", root, fs::copy_options::recursive);
        const fs::path fixture = kFixtures / _name;
        for (auto& entry : fs::recursive_directory_iterator(fixture)) {
            fs::path relative = fs::relative(entry.path(), fixture);
            if (IsControlFile(relative))
                continue;
            if (entry.is_directory()) {
                fs::create_directories(root / relative);
            } else {
                fs::copy_file(entry.path(), root / relative, fs::copy_options::overwrite_existing);
            }
        }
        for (auto& removed : ReadLines(fixture / "removed.txt")) fs::remove_all(root / removed);
    }
    ~FixtureFolder() { fs::remove_all(root); }

    const fs::path root;
};

class LintFixture : public ::testing::TestWithParam<std::string> {};

TEST_P(LintFixture, PrintsExactlyTheExpectedFindings) {
    const std::string name = GetParam();
    FixtureFolder folder(name);
    const std::string catalogue = (folder.root / "catalogue.json").string();

    // args.txt may give the options instead of the default "--catalogue <copy>/catalogue.json";
    // "{catalogue}" and "{root}" stand for that file and for the copy's folder.
    std::vector<std::string> args = {"fatebook-lint"};
    auto extra = ReadLines(kFixtures / name / "args.txt");
    if (extra.empty() && fs::exists(catalogue))
        extra = {"--catalogue", "{catalogue}"};
    for (auto a : extra) {
        if (auto at = a.find("{catalogue}"); at != std::string::npos)
            a.replace(at, 11, catalogue);
        if (auto at = a.find("{root}"); at != std::string::npos)
            a.replace(at, 6, folder.root.string());
        args.push_back(a);
    }
    args.push_back(folder.root.string());
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());

    std::ostringstream out, err;
    int status = LintCommand::Run(static_cast<int>(argv.size()), argv.data(), out, err);

    std::vector<std::string> expected;
    bool expectErrors = false;
    for (auto line : ReadLines(kFixtures / name / "expected.txt")) {
        if (auto at = line.find("{catalogue}"); at != std::string::npos)
            line.replace(at, 11, catalogue);
        expectErrors |= line.find(": error: ") != std::string::npos;
        expected.push_back(line);
    }
    EXPECT_EQ(SplitLines(out.str()), expected) << "stderr: " << err.str();
    EXPECT_EQ(status, expectErrors ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(lint, LintFixture, ::testing::ValuesIn(FixtureNames()),
                         [](const ::testing::TestParamInfo<std::string>& _info) { return _info.param; });

}  // namespace
}  // namespace fb
