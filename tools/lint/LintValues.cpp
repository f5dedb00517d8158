/*
 * Wraps the value rules of NodeValues for the linter and adds a few plain string helpers of its
 * own.
 */
#include "LintValues.h"

#include <limits>

#include "core/NodeValues.h"

namespace fb {

std::string_view LintValues::Trim(std::string_view _text) {
    return NodeValues::Trim(_text);
}

std::optional<int> LintValues::ParseInt(std::string_view _text) {
    auto value =
        NodeValues::ParseInteger(_text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

std::vector<std::string> LintValues::Split(const std::string& _text, char _separator) {
    // Empty parts are kept: "1,,2" gives "1", "" and "2", and an empty text gives one empty part.
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t pos = _text.find(_separator); pos != std::string::npos; pos = _text.find(_separator, start)) {
        parts.push_back(_text.substr(start, pos - start));
        start = pos + 1;
    }
    parts.push_back(_text.substr(start));
    return parts;
}

bool LintValues::StartsWith(std::string_view _text, std::string_view _prefix) {
    return _text.substr(0, _prefix.size()) == _prefix;
}

std::string LintValues::Quote(const std::string& _text) {
    return "\"" + _text + "\"";
}

std::string LintValues::ParseErrorText(const std::string& _what) {
    size_t column = _what.find("column ");
    size_t colon = _what.find(": ", column == std::string::npos ? 0 : column);
    return colon == std::string::npos ? _what : _what.substr(colon + 2);
}

}  // namespace fb
