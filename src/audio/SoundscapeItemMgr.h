#pragma once
// One drawn sound of a soundscape group, on its widget "Item_<n>": finds its clip (music from the
// story pack, or from the built-in store for the game's own fallback musics; effects from the story
// pack), waits the group's delay, plays it at its drawn volume, loops or not, pauses and resumes,
// and fades out. Releases its archive when the next node enters ClearingData.
#include <memory>
#include <string>

#include "platform/object/Component.h"
#include "platform/object/Event.h"
#include "platform/resources/ResourceArchive.h"

namespace fb {

class AudioSource;
class AudioSourceComponent;

class SoundscapeItemMgr : public Component {
public:
    static constexpr float kFadeOutTime = 2.5f;

    const char* TypeName() const override { return "SoundscapeItemMgr"; }

    // The item start sequence; _volume is in percent, _delay in milliseconds.
    void StartItem(int _groupID, const std::string& _itemPath, int _volume, int _delay, bool _loop);
    void PlayPauseSoundscape();
    void FadeOutSoundscape();

    // Null while the item waits for its clip, and for good when it has none.
    AudioSource* itemAudio() const;
    float fadeOutTime = kFadeOutTime;
    float currentFadeValue = 0.0f;
    bool fadingOutClip = false;
    int groupID = -1;
    std::string itemPath;
    bool delayOver = false;  // the start sequence has played the clip (or gave up on it)

protected:
    void Update(double _dt) override;
    void OnDestroy() override;

private:
    Routine ItemStart(std::string _itemPath, int _volume, int _delay, bool _loop);
    void OnChangeState();
    void ReleaseArchive();

    AudioSourceComponent* audioComp = nullptr;
    std::shared_ptr<ResourceArchive> assetToUnload;
    Subscription stateSub;
};

}  // namespace fb
