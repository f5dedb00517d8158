/*
 * Builds and steers the groups of a node's soundscape. InitSoundscape creates one child object
 * with a SoundscapeGroupMgr per group, and the pause and fade calls are passed on to each of them.
 * The component listens for state changes from Awake on and destroys its own object, with the
 * groups under it, once the game enters ClearingData.
 */
#include "audio/SoundscapeMgr.h"

#include <algorithm>
#include <iterator>

#include "audio/SoundscapeGroupMgr.h"
#include "core/GameControl.h"
#include "platform/device/Random.h"
#include "platform/object/Object.h"

namespace fb {

void SoundscapeMgr::Awake() {
    stateSub = Subscription(GameControl::OnChangeState,
                            GameControl::OnChangeState.Subscribe([this] { OnChangeState(); }));
    gameObject()->SetLocalPosition({0, 0});
    gameObject()->rect.localZ = 0;
}

void SoundscapeMgr::InitSoundscape(const NodeSoundscape& _soundscape) {
    // Cleared before the early return, so a node without groups leaves no old pointers to act on.
    // The list does not own the groups; they belong to the child objects.
    gruopsMgrs.clear();
    if (!_soundscape.nodeSoundscapeGroups || _soundscape.nodeSoundscapeGroups->empty())
        return;
    isPlayingSoundScape = true;
    int n = 1;
    for (const NodeSoundscapeGroup& g : *_soundscape.nodeSoundscapeGroups) {
        Object* go = Object::Create("Gruppo_" + std::to_string(n++), gameObject());
        auto* group = go->AddComponent<SoundscapeGroupMgr>();
        gruopsMgrs.push_back(group);
        group->InitGroup(_soundscape.nodeCharName, g.gruopID, g.soundPresence, g.volMin, g.volMax, g.delay,
                         g.simultaneiMin, g.simultaneiMax, g.loop, g.nodeSoundscapeItems);
    }
}

void SoundscapeMgr::PlayPauseSoundscape() {
    // The flag flips even when there are no groups; it records the requested state, not whether
    // anything is heard.
    isPlayingSoundScape = !isPlayingSoundScape;
    for (SoundscapeGroupMgr* g : gruopsMgrs) g->PlayPauseSoundscape();
}

void SoundscapeMgr::FadeSoundscapeOut() {
    for (SoundscapeGroupMgr* g : gruopsMgrs) g->FadeOutSoundscape();
}

NodeSoundscape SoundscapeMgr::FallbackSoundscape(const std::string& _nodeCharName) {
    const int count = static_cast<int>(std::size(kFallbackMusics));
    std::string path = kFallbackMusics[Random::Range(0, count)];
    // The item's own volume and delay do not matter to the caller here: the range 35 to 45 and the
    // delay of 0 are set on the group below.
    std::vector<NodeSoundscapeItem> items{NodeSoundscapeItem(0, 0, path)};
    std::vector<NodeSoundscapeGroup> groups{
        NodeSoundscapeGroup(0, 1, 35, 45, 0, 0, 0, true, std::move(items))};
    return NodeSoundscape(_nodeCharName, std::move(groups), true);
}

// Compares the whole path exactly, since a match makes SoundscapeItemMgr look in the built-in
// store instead of the story pack.
bool SoundscapeMgr::IsFallbackMusic(const std::string& _itemPath) {
    return std::find(std::begin(kFallbackMusics), std::end(kFallbackMusics), _itemPath) !=
           std::end(kFallbackMusics);
}

void SoundscapeMgr::OnChangeState() {
    if (!GameControl::instance || GameControl::instance->gameState != GameState::ClearingData)
        return;
    stateSub.Reset();
    Object::Destroy(gameObject());
}

void SoundscapeMgr::OnDestroy() {
    stateSub.Reset();
}

}  // namespace fb
