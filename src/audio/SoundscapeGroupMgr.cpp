/*
 * Picks random items of one soundscape group, gives each a random volume and starts it on a child
 * object of its own. InitGroup does the drawing and fills itemsMgrs; pause and fade are then
 * passed on to those items, and do nothing before it has run.
 */
#include "audio/SoundscapeGroupMgr.h"

#include <algorithm>

#include "audio/SoundscapeItemMgr.h"
#include "core/GameControl.h"
#include "platform/device/Log.h"
#include "platform/device/Random.h"
#include "platform/object/Object.h"

namespace fb {

void SoundscapeGroupMgr::InitGroup(const std::string& _nodeCharName, int _groupID, int _soundPresence,
                                   int _volMin, int _volMax, int _delay, int /*_simultaneiMin*/,
                                   int /*_simultaneiMax*/, bool _loop,
                                   const std::vector<NodeSoundscapeItem>& _items) {
    // Only the two index lists start afresh. Items and volumes are appended, so a second call
    // would add to the group instead of replacing it.
    clipsIndexToChose.clear();
    clipsToExecuteIndex.clear();
    for (int i = 0; i < static_cast<int>(_items.size()); ++i) clipsIndexToChose.push_back(i);
    // At least one draw, never more than there are items; a group without items draws nothing.
    int toDraw = std::min(_soundPresence, static_cast<int>(_items.size()));
    // The body runs before the test, so a presence of 0 still draws one item; a presence of 3 with
    // five items draws three.
    do {
        if (clipsIndexToChose.empty())
            break;
        int pos = Random::Range(0, static_cast<int>(clipsIndexToChose.size()));
        clipsToExecuteIndex.push_back(clipsIndexToChose[static_cast<size_t>(pos)]);
        // Removing the drawn index keeps an item from being drawn twice.
        clipsIndexToChose.erase(clipsIndexToChose.begin() + pos);
        --toDraw;
    } while (toDraw > 0);

    if (_nodeCharName == "Soryal" && GameControl::instance &&
        GameControl::instance->currentLang == CurrentLang::eng) {
        // Both bounds move together, so the range keeps its width: 60 to 80 becomes 40 to 60.
        _volMin -= kSoryalEngVolumeDrop;
        _volMax -= kSoryalEngVolumeDrop;
        Log::Info("23-09-18 : abbasso volume Soundscape se character=Soryal ENG ");
    }

    int n = 1;
    for (int32_t index : clipsToExecuteIndex) {
        // Both bounds are included.
        int volume = Random::Range(_volMin, _volMax + 1);
        Object* go = Object::Create("Item_" + std::to_string(n++), gameObject());
        auto* item = go->AddComponent<SoundscapeItemMgr>();
        itemsMgrs.push_back(item);
        drawnVolumes.push_back(volume);
        item->StartItem(_groupID, _items[static_cast<size_t>(index)].itemPath, volume, _delay, _loop);
    }
}

void SoundscapeGroupMgr::PlayPauseSoundscape() {
    for (SoundscapeItemMgr* item : itemsMgrs) item->PlayPauseSoundscape();
}

void SoundscapeGroupMgr::FadeOutSoundscape() {
    for (SoundscapeItemMgr* item : itemsMgrs) item->FadeOutSoundscape();
}

}  // namespace fb
