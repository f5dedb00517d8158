#pragma once
// A group of ambient sounds of a node; some of its items are picked at random to play.
#include <vector>

#include "core/NodeSoundscapeItem.h"

namespace fb {

struct NodeSoundscapeGroup {
    NodeSoundscapeGroup(int _gruopID, int _soundPresence, int _volMin, int _volMax, int _delay,
                        int _simultaneiMin, int _simultaneiMax, bool _loop,
                        std::vector<NodeSoundscapeItem> _items)
        : gruopID(_gruopID),
          soundPresence(_soundPresence),
          volMin(_volMin),
          volMax(_volMax),
          delay(_delay),
          simultaneiMin(_simultaneiMin),
          simultaneiMax(_simultaneiMax),
          loop(_loop),
          nodeSoundscapeItems(std::move(_items)) {}

    bool operator==(const NodeSoundscapeGroup&) const = default;

    const int gruopID;
    const int soundPresence;  // how many items are picked to play
    const int volMin;         // percent
    const int volMax;
    const int delay;          // milliseconds
    const int simultaneiMin;  // kept, unused
    const int simultaneiMax;
    const bool loop;
    const std::vector<NodeSoundscapeItem> nodeSoundscapeItems;  // file order
};

}  // namespace fb
