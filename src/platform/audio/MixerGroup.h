#pragma once
// One group of a mixer's tree, as the game names it ("VoiceBook") or by path ("Master/VoiceBook").
// Groups are made with their mixer and live as long as it, or as long as any source routed to
// it; the game holds them as `const MixerGroup*`.
#include <string>

namespace fb {

class MixerCore;

class MixerGroup {
public:
    MixerGroup(std::string _name, std::string _path, int _index, int _parent, const MixerCore* _owner)
        : groupName(std::move(_name)),
          groupPath(std::move(_path)),
          idx(_index),
          parentIdx(_parent),
          core(_owner) {}

    const std::string& name() const { return groupName; }
    const std::string& path() const { return groupPath; }
    int index() const { return idx; }
    int parentIndex() const { return parentIdx; }  // -1 for Master
    const MixerCore* owner() const { return core; }

private:
    std::string groupName;
    std::string groupPath;
    int idx;
    int parentIdx;
    const MixerCore* core;
};

}  // namespace fb
