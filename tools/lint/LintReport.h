#pragma once
// The findings of one lint run. Every finding names a file relative to the resources folder and a
// line (0 when it concerns the whole file or a file that should exist and does not).
#include <ostream>
#include <string>
#include <vector>

namespace fb {

enum class LintSeverity { Error, Warning };

struct LintFinding {
    std::string file;
    int line = 0;
    LintSeverity severity = LintSeverity::Error;
    std::string message;
};

class LintReport {
public:
    void Error(const std::string& _file, int _line, const std::string& _message);
    void Warning(const std::string& _file, int _line, const std::string& _message);
    void Add(LintFinding _finding);

    // Sorted by file, then line; findings on the same line keep the order they were made in.
    // Exact repeats (same file, line, kind and text) are shown once.
    std::vector<LintFinding> Sorted() const;
    int ErrorCount() const;
    int WarningCount() const;
    const std::vector<LintFinding>& All() const { return findings; }

    // One line per finding: "file:line: error: message".
    void Print(std::ostream& _out) const;
    static std::string Format(const LintFinding& _finding);

private:
    std::vector<LintFinding> findings;
};

}  // namespace fb
