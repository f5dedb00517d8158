#pragma once
// A source of one node's data, read for a language code ("eng", "ita": the names of CurrentLang).
#include <string_view>

#include "core/NodeReadResult.h"

namespace fb {

class INodeReader {
public:
    virtual ~INodeReader() = default;

    // Builds a new NodeData on every call; nothing is cached between calls.
    virtual NodeReadResult GetNodeData(std::string_view _lang) const = 0;
};

}  // namespace fb
