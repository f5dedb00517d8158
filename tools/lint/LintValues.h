#pragma once
// The value syntax of the story files, checked the way the node reader converts it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fb {

class LintValues {
public:
    static std::string_view Trim(std::string_view _text);
    // "true", "false", "1" or "0", surrounding whitespace allowed.
    static std::optional<bool> ParseBool(std::string_view _text);
    // A decimal integer in the signed 16-bit range, surrounding whitespace and a sign allowed.
    static std::optional<int> ParseInt16(std::string_view _text);
    // Any decimal integer that fits an int (choice numbers in "excluded").
    static std::optional<int> ParseInt(std::string_view _text);
    static std::vector<std::string> Split(const std::string& _text, char _separator);
    static bool StartsWith(std::string_view _text, std::string_view _prefix);
    static std::string Quote(const std::string& _text);  // "\"" + text + "\""
    // A JSON parser's message without its exception id and position, which the finding already gives.
    static std::string ParseErrorText(const std::string& _what);
};

}  // namespace fb
