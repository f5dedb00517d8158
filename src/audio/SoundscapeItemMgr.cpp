/*
 * Plays one sound of a soundscape from clip lookup to fade-out. StartItem stores the group and
 * path and launches the ItemStart coroutine, which finds the clip, builds the audio source, sits
 * out the delay and then plays. Fading is split in two: FadeOutSoundscape raises a flag, and
 * Update lowers the volume frame by frame while it is set. Both parts share currentFadeValue with
 * the coroutine, so a fade can overtake the delay. The archive behind the clip is held until
 * ClearingData or destruction.
 */
#include "audio/SoundscapeItemMgr.h"

#include <optional>

#include "audio/SoundscapeMgr.h"
#include "core/AssetsBundleLoader.h"
#include "core/GameControl.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/device/Log.h"
#include "platform/object/Object.h"

namespace fb {
namespace {
// Only groups 0 and 1 ever get a clip in ItemStart, so the second name stands for group 1 alone.
const char* GroupOutput(int _groupID) {
    return _groupID == 0 ? "Music" : "Sfx";
}
}  // namespace

AudioSource* SoundscapeItemMgr::itemAudio() const {
    return audioComp ? audioComp->source() : nullptr;
}

void SoundscapeItemMgr::StartItem(int _groupID, const std::string& _itemPath, int _volume, int _delay,
                                  bool _loop) {
    // Set before the routine starts, because ItemStart reads groupID from the member and not from
    // a parameter.
    groupID = _groupID;
    itemPath = _itemPath;
    if (!StartRoutine(ItemStart(_itemPath, _volume, _delay, _loop)))
        Log::Error("SoundscapeItemMgr: \"{}\" cannot start on an inactive soundscape", _itemPath);
}

// The path is taken by value: the coroutine outlives the StartItem call, and a reference could
// dangle after the delay.
Routine SoundscapeItemMgr::ItemStart(std::string _itemPath, int _volume, int _delay, bool _loop) {
    std::optional<AudioClip> clip;
    AssetsBundleLoader* loader = GameControl::instance ? GameControl::instance->assetsLoader : nullptr;
    auto keep = [this](std::shared_ptr<ResourceArchive> _a) { assetToUnload = std::move(_a); };
    if (_itemPath.empty()) {
        Log::Error("_itemPath Empty");
    } else if (groupID == 0 || groupID == 1) {
        // The fallback musics of a node without sound are the game's own, in the built-in store;
        // every other sound comes from the story packs.
        if (groupID == 0 && SoundscapeMgr::IsFallbackMusic(_itemPath))
            clip = AudioClip::FromResource(_itemPath);
        else if (loader)
            clip = groupID == 0 ? loader->GetMusicAudioClip(_itemPath, keep, true)
                                : loader->GetEfxAudioClip(_itemPath, keep);
        if (!clip || !clip->valid()) {
            // An invalid clip is dropped so that the later tests of clip treat "not found" and
            // "not playable" alike.
            clip.reset();
            Log::Error("SoundscapeItemMgr: node {}: sound \"{}\" not found, the node goes on without it",
                       GameControl::instance ? GameControl::instance->CurrentNodeName() : std::string(),
                       _itemPath);
        }
    }
    if (clip) {
        audioComp = gameObject()->AddComponent<AudioSourceComponent>();
        audioComp->playOnAwake = false;
        audioComp->SetOutput(GroupOutput(groupID));
        audioComp->SetClip(*clip);
        if (AudioSource* src = itemAudio()) {
            src->SetLoop(_loop);
            src->SetVolume(static_cast<float>(_volume) / 100.0f);
            currentFadeValue = src->volume();
        }
    }
    // Subscribed even when there is no clip, so an archive already handed to keep is still
    // released on ClearingData.
    stateSub = Subscription(GameControl::OnChangeState,
                            GameControl::OnChangeState.Subscribe([this] { OnChangeState(); }));
    if (!clip) {
        delayOver = true;
        co_return;
    }
    co_await Seconds(static_cast<double>(_delay) / 1000.0);
    delayOver = true;
    if (AudioSource* src = itemAudio()) {
        // A fade that began during the delay has already brought the item down for good.
        if (fadingOutClip || currentFadeValue <= 0.0f)
            co_return;
        src->Play();
        if (GameControl::instance && GameControl::instance->pauseAudioAtStart)
            PlayPauseSoundscape();
    }
}

void SoundscapeItemMgr::PlayPauseSoundscape() {
    AudioSource* src = itemAudio();
    if (!src)
        return;
    // Acts on what the source is doing, not on a stored flag; right after Play it therefore
    // pauses, which is how pauseAudioAtStart takes effect.
    if (src->isPlaying())
        src->Pause();
    else
        src->UnPause();
}

void SoundscapeItemMgr::FadeOutSoundscape() {
    if (itemAudio())
        fadingOutClip = true;
}

void SoundscapeItemMgr::Update(double _dt) {
    if (!fadingOutClip)
        return;
    AudioSource* src = itemAudio();
    // The step is a share of full volume, not of the item's own. With fadeOutTime 2.5, an item at
    // volume 40 starts from 0.4, loses 0.4 per second and reaches the 0.1 cut-off after about 0.75
    // seconds.
    currentFadeValue -= static_cast<float>(_dt) / fadeOutTime;
    if (src)
        src->SetVolume(currentFadeValue);
    if (currentFadeValue <= 0.1f) {
        currentFadeValue = 0.0f;
        if (src) {
            src->SetVolume(0);
            src->Stop();
        }
        fadingOutClip = false;
    }
}

void SoundscapeItemMgr::OnChangeState() {
    if (!GameControl::instance || GameControl::instance->gameState != GameState::ClearingData)
        return;
    stateSub.Reset();
    ReleaseArchive();
}

void SoundscapeItemMgr::OnDestroy() {
    stateSub.Reset();
    ReleaseArchive();
}

// Reached from both OnChangeState and OnDestroy; clearing the pointer makes a second call do
// nothing.
void SoundscapeItemMgr::ReleaseArchive() {
    if (assetToUnload)
        assetToUnload->Unload();
    assetToUnload.reset();
}

}  // namespace fb
