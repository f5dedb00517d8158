#pragma once
// One group of a node's soundscape, on its widget "Gruppo_<n>": draws which of its items play
// (as many as its presence, at least one, none twice), draws each one's volume from the group's
// range and starts them under child widgets "Item_<n>".
#include <string>
#include <vector>

#include "core/NodeSoundscapeItem.h"
#include "platform/object/Component.h"

namespace fb {

class SoundscapeItemMgr;

class SoundscapeGroupMgr : public Component {
public:
    // The Soryal narration is recorded louder than the others; in English her ambience goes down.
    static constexpr int kSoryalEngVolumeDrop = 20;

    const char* TypeName() const override { return "SoundscapeGroupMgr"; }

    void InitGroup(const std::string& _nodeCharName, int _groupID, int _soundPresence, int _volMin,
                   int _volMax, int _delay, int _simultaneiMin, int _simultaneiMax, bool _loop,
                   const std::vector<NodeSoundscapeItem>& _items);
    void PlayPauseSoundscape();
    void FadeOutSoundscape();

    std::vector<int32_t> clipsToExecuteIndex;
    std::vector<int32_t> clipsIndexToChose;
    std::vector<SoundscapeItemMgr*> itemsMgrs;
    std::vector<int> drawnVolumes;  // per drawn item, in draw order
};

}  // namespace fb
