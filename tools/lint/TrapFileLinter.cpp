/*
 * Reads one trap file from JSON into a LintTrap and reports fields that are missing, of the wrong
 * type or unknown. Each field is fetched together with its line, so that later findings can point
 * at it. The readable flag of the result tells callers whether the fields can be used; Destination
 * then turns them into a node name.
 */
#include "TrapFileLinter.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "LintValues.h"
#include "TextLines.h"

namespace fb {

// An empty result means that the trap leads nowhere: another solutionKind, or kind 0 without a
// nodeSolutionName.
std::string LintTrap::Destination() const {
    if (solutionKind == 0)
        return nodeSolutionName;
    if (solutionKind == 1)
        return "n0280";
    return "";
}

LintTrap TrapFileLinter::Lint(const std::string& _path, const std::string& _text, LintReport& _report) {
    LintTrap trap;
    trap.path = _path;
    TextLines lines(_text);
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(_text);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser counts the byte it stopped at from 1.
        _report.Error(_path, lines.LineOf(static_cast<std::ptrdiff_t>(e.byte) - 1),
                      std::string("not well-formed JSON: ") + LintValues::ParseErrorText(e.what()));
        return trap;
    }
    if (!j.is_object()) {
        _report.Error(_path, 1, "a trap file holds one JSON object");
        return trap;
    }
    trap.readable = true;
    // An absent key is no error here: the field keeps its default and its line becomes 1, the
    // fallback of LineOfJsonKey.
    auto text = [&](const char* _key, std::string& _out, int& _line) {
        _line = lines.LineOfJsonKey(_key);
        if (!j.contains(_key))
            return;
        if (j[_key].is_string()) {
            _out = j[_key].get<std::string>();
        } else {
            _report.Error(_path, _line, std::string(_key) + " must be a string");
            trap.readable = false;
        }
    };
    auto number = [&](const char* _key, int& _out, int& _line) {
        _line = lines.LineOfJsonKey(_key);
        if (!j.contains(_key))
            return;
        const auto& v = j[_key];
        // The range is tested as long long before narrowing to int, so 2147483648 is reported and
        // not cut down. A value such as 1.0 fails too, being a float in JSON terms.
        if (v.is_number_integer() && v.get<long long>() >= INT32_MIN && v.get<long long>() <= INT32_MAX) {
            _out = v.get<int>();
        } else {
            _report.Error(_path, _line, std::string(_key) + " must be a 32-bit integer");
            trap.readable = false;
        }
    };
    // nodeSolutionStepsFromDead is read for its type check alone, and its value is dropped.
    int unusedLine = 0, unused = 0;
    text("nodeTrapName", trap.nodeTrapName, trap.trapLine);
    number("solutionKind", trap.solutionKind, trap.kindLine);
    text("nodeSolutionName", trap.nodeSolutionName, trap.solutionLine);
    number("nodeSolutionStepsFromDead", unused, unusedLine);
    for (auto& [key, value] : j.items()) {
        if (key != "nodeTrapName" && key != "solutionKind" && key != "nodeSolutionName" &&
            key != "nodeSolutionStepsFromDead") {
            _report.Warning(_path, lines.LineOfJsonKey(key),
                            "unknown key " + LintValues::Quote(key) + " is ignored");
        }
    }
    // A field of the wrong type stops the whole file from loading; nothing more can be said about it.
    if (!trap.readable)
        return trap;
    if (trap.nodeTrapName.empty()) {
        _report.Error(_path, trap.trapLine, "no nodeTrapName: the file names no trap");
        trap.readable = false;
        return trap;
    }
    // Without the key, solutionLine would be 1, so a finding about the absent name goes to the
    // solutionKind line.
    if (!j.contains("nodeSolutionName"))
        trap.solutionLine = trap.kindLine;
    // Neither finding below clears readable, so the trap is still returned as usable, with an
    // empty Destination.
    if (trap.solutionKind != 0 && trap.solutionKind != 1) {
        _report.Warning(_path, trap.kindLine,
                        "solutionKind " + std::to_string(trap.solutionKind) +
                            " gives no solution (0: nodeSolutionName, 1: the node \"n0280\")");
    } else if (trap.solutionKind == 0 && trap.nodeSolutionName.empty()) {
        _report.Error(_path, trap.solutionLine, "solutionKind 0 needs a nodeSolutionName");
    }
    return trap;
}

}  // namespace fb
