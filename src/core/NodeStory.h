#pragma once
// A node's story text and narrated voice, in the language the node was read for.
#include <string>

namespace fb {

struct NodeStory {
    // Mind the order: the voice, then the text.
    NodeStory(std::string _voice, std::string _text)
        : voicepath(std::move(_voice)), storyText(std::move(_text)) {}

    bool operator==(const NodeStory&) const = default;

    const std::string voicepath;  // empty: no narration
    const std::string storyText;  // empty: no book
};

}  // namespace fb
