/*
 * Collects findings as they are made and puts them in order only when they are read. Sorted works
 * on a copy, and both the counts and Print go through it, so the summary agrees with the printed
 * lines, while All gives the raw list with its repeats.
 */
#include "LintReport.h"

#include <algorithm>
#include <tuple>

namespace fb {

void LintReport::Error(const std::string& _file, int _line, const std::string& _message) {
    Add({_file, _line, LintSeverity::Error, _message});
}

void LintReport::Warning(const std::string& _file, int _line, const std::string& _message) {
    Add({_file, _line, LintSeverity::Warning, _message});
}

void LintReport::Add(LintFinding _finding) {
    findings.push_back(std::move(_finding));
}

std::vector<LintFinding> LintReport::Sorted() const {
    std::vector<LintFinding> out = findings;
    // The sort must be stable: the comparison ignores severity and message, so findings on one
    // line are equal to it.
    std::stable_sort(out.begin(), out.end(), [](const LintFinding& a, const LintFinding& b) {
        return std::tie(a.file, a.line) < std::tie(b.file, b.line);
    });
    auto same = [](const LintFinding& a, const LintFinding& b) {
        return a.file == b.file && a.line == b.line && a.severity == b.severity && a.message == b.message;
    };
    std::vector<LintFinding> unique;
    for (auto& f : out) {
        // Repeats of one finding sit on the same line, but not always next to each other.
        bool seen = false;
        // Walks back through the kept findings of this file and line, which the sort has made
        // adjacent. With A, B, A on one line, the second A is compared with B, then with A, and
        // dropped.
        for (auto it = unique.rbegin(); it != unique.rend() && it->file == f.file && it->line == f.line;
             ++it) {
            if (same(*it, f)) {
                seen = true;
                break;
            }
        }
        if (!seen)
            unique.push_back(std::move(f));
    }
    return unique;
}

int LintReport::ErrorCount() const {
    int n = 0;
    for (auto& f : Sorted()) n += f.severity == LintSeverity::Error;
    return n;
}

int LintReport::WarningCount() const {
    int n = 0;
    for (auto& f : Sorted()) n += f.severity == LintSeverity::Warning;
    return n;
}

std::string LintReport::Format(const LintFinding& _finding) {
    return _finding.file + ":" + std::to_string(_finding.line) + ": " +
           (_finding.severity == LintSeverity::Error ? "error: " : "warning: ") + _finding.message;
}

void LintReport::Print(std::ostream& _out) const {
    for (auto& f : Sorted()) _out << Format(f) << '\n';
}

}  // namespace fb
