#pragma once
// Small text helpers of the linter; the value syntax itself is core/NodeValues.h.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fb {

class LintValues {
public:
    // The node file's own value rules (booleans, 16-bit numbers, node names) are core/NodeValues.h,
    // shared with the node reader; these are the linter's helpers around them.
    static std::string_view Trim(std::string_view _text);
    // Any decimal integer that fits an int (choice numbers in "excluded"), by the node file's rule.
    static std::optional<int> ParseInt(std::string_view _text);
    static std::vector<std::string> Split(const std::string& _text, char _separator);
    static bool StartsWith(std::string_view _text, std::string_view _prefix);
    static std::string Quote(const std::string& _text);  // "\"" + text + "\""
    // A JSON parser's message without its exception id and position, which the finding already gives.
    static std::string ParseErrorText(const std::string& _what);
};

}  // namespace fb
