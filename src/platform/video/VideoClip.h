#pragma once
// A movie to play: its encoded file, in memory (taken from a resource archive) or on disk. Copying
// shares the bytes. An empty clip is "no movie".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fb {

struct VideoClip {
    std::string name;  // for log lines
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    std::string path;

    bool valid() const { return (bytes && !bytes->empty()) || !path.empty(); }

    static VideoClip FromBytes(std::shared_ptr<const std::vector<uint8_t>> _bytes, const std::string& _name) {
        return VideoClip{_name, std::move(_bytes), {}};
    }
    static VideoClip FromFile(const std::string& _path) { return VideoClip{_path, nullptr, _path}; }
};

}  // namespace fb
