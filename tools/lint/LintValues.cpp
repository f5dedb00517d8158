#include "LintValues.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace fb {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::optional<long long> ParseDecimal(std::string_view _text) {
    std::string_view t = LintValues::Trim(_text);
    if (!t.empty() && t.front() == '+')
        t.remove_prefix(1);
    if (t.empty())
        return std::nullopt;
    long long value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec != std::errc() || end != t.data() + t.size())
        return std::nullopt;
    return value;
}

}  // namespace

std::string_view LintValues::Trim(std::string_view _text) {
    while (!_text.empty() && IsSpace(_text.front())) _text.remove_prefix(1);
    while (!_text.empty() && IsSpace(_text.back())) _text.remove_suffix(1);
    return _text;
}

std::optional<bool> LintValues::ParseBool(std::string_view _text) {
    std::string_view t = Trim(_text);
    if (t == "true" || t == "1")
        return true;
    if (t == "false" || t == "0")
        return false;
    return std::nullopt;
}

std::optional<int> LintValues::ParseInt16(std::string_view _text) {
    auto value = ParseDecimal(_text);
    if (!value || *value < std::numeric_limits<int16_t>::min() ||
        *value > std::numeric_limits<int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

std::optional<int> LintValues::ParseInt(std::string_view _text) {
    auto value = ParseDecimal(_text);
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

std::vector<std::string> LintValues::Split(const std::string& _text, char _separator) {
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
