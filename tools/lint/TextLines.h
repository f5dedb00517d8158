#pragma once
// Maps byte offsets of a parsed text back to line numbers, so that findings point at the line an
// author has to edit. XML elements give their offset; attributes and JSON keys are found by a scan of
// the text, because neither parser keeps their position.
#include <cstddef>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace fb {

class TextLines {
public:
    explicit TextLines(const std::string& _text);

    int LineOf(std::ptrdiff_t _offset) const;  // 1-based; offsets past the end give the last line
    int LineOfElement(const pugi::xml_node& _node) const;
    // The line of the attribute inside the element's start tag, or the element's line when absent.
    int LineOfAttribute(const pugi::xml_node& _node, const char* _name) const;
    // The line of the first occurrence of "key" followed by ':' (a JSON object key), or 1.
    int LineOfJsonKey(const std::string& _key) const;

private:
    const std::string& text;
    std::vector<size_t> lineStarts;
};

}  // namespace fb
