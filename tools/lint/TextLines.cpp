/*
 * Turns byte offsets into line numbers through a sorted table of line starts, built once in the
 * constructor. The searches for attributes and JSON keys scan the text for a position and pass it
 * to LineOf. The text is held by reference, so the caller's string must outlive the object and
 * stay unchanged.
 */
#include "TextLines.h"

#include <algorithm>
#include <cstring>

namespace fb {

namespace {

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == ':';
}

}  // namespace

TextLines::TextLines(const std::string& _text) : text(_text) {
    lineStarts.push_back(0);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n')
            lineStarts.push_back(i + 1);
    }
}

int TextLines::LineOf(std::ptrdiff_t _offset) const {
    if (_offset < 0)
        return 1;
    auto it = std::upper_bound(lineStarts.begin(), lineStarts.end(), static_cast<size_t>(_offset));
    return static_cast<int>(it - lineStarts.begin());
}

int TextLines::LineOfElement(const pugi::xml_node& _node) const {
    if (!_node)
        return 1;
    return LineOf(_node.offset_debug());
}

int TextLines::LineOfAttribute(const pugi::xml_node& _node, const char* _name) const {
    int elementLine = LineOfElement(_node);
    std::ptrdiff_t start = _node.offset_debug();
    if (start < 0 || static_cast<size_t>(start) >= text.size())
        return elementLine;
    size_t nameLength = std::strlen(_name);
    char quote = 0;
    // Walk the start tag, skipping quoted values, and look for the attribute name followed by '='.
    for (size_t i = static_cast<size_t>(start); i < text.size(); ++i) {
        char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
            continue;
        }
        if (c == '>')
            break;
        if (IsXmlSpace(c) && text.compare(i + 1, nameLength, _name) == 0) {
            size_t j = i + 1 + nameLength;
            // A longer name that merely begins with the wanted one is passed over: a search for
            // "name" does not stop at "names".
            if (j < text.size() && IsNameChar(text[j]))
                continue;
            while (j < text.size() && IsXmlSpace(text[j])) ++j;
            if (j < text.size() && text[j] == '=')
                return LineOf(static_cast<std::ptrdiff_t>(i + 1));
        }
    }
    return elementLine;
}

int TextLines::LineOfJsonKey(const std::string& _key) const {
    std::string quoted = "\"" + _key + "\"";
    for (size_t pos = text.find(quoted); pos != std::string::npos; pos = text.find(quoted, pos + 1)) {
        size_t j = pos + quoted.size();
        while (j < text.size() && IsXmlSpace(text[j])) ++j;
        // The colon tells a key from a string value with the same text.
        if (j < text.size() && text[j] == ':')
            return LineOf(static_cast<std::ptrdiff_t>(pos));
    }
    return 1;
}

}  // namespace fb
