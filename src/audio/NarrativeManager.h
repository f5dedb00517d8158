#pragma once
// The narrated voice of a node: one clip from the story pack, played once the node has loaded, and
// the book's voice control panel (restart, ten seconds back, play, pause, ten seconds forward,
// search, faster speed). It yields to the recorded voices of the choices, tells the node controls
// when it has ended, and fades out when a choice is taken. Lives on the book's child "NarrativeMgr"
// and removes itself when the next node enters ClearingData.
//
// The node controls and the book search are drawn above this folder: the node runtime hands their
// operations over in `links` when it builds the node; any link left empty is skipped.
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/object/Component.h"
#include "platform/object/Event.h"
#include "platform/resources/ResourceArchive.h"

namespace fb {

class AudioSource;
class AudioSourceComponent;
class Button;
class Object;

// What the narration asks of the node controls (isPausingNarrative, the choices-button flash) and of
// the node runtime and its book search (isSearchActive, open and close).
struct NarrativeLinks {
    std::function<void(bool)> SetIsPausingNarrative;
    // False while the controls fade in, hold or fade out their buttons, or a choices flash is pending.
    std::function<bool()> CanFlashChoicesIcon;
    std::function<void()> FlashChoicesIconAtBookAudioEnd;
    std::function<bool()> isSearchActive;
    std::function<void(bool)> SetSearchActive;
    std::function<void()> OpenSearchPanel;
    std::function<void()> CloseSearchPanel;
};

class NarrativeManager : public Component {
public:
    // Voice control codes, the argument of OnVoiceCtrlBtnClick.
    enum VoiceCtrl : int32_t {
        Rewind = 1,
        Back10 = 2,
        Play = 3,
        Pause = 4,
        Forward10 = 5,
        Search = 6,
        Speed = 7
    };

    static constexpr float kFadeOutTime = 2.5f;
    static constexpr float kJumpSeconds = 10.0f;
    static constexpr float kBackRestartBelow = 10.1f;  // "Retrocedi10" earlier than this restarts
    static constexpr float kForwardKeepsLast = 5.0f;   // a jump forward must land this far from the end
    static constexpr float kJumpLockSeconds = 0.25f;
    static constexpr float kSpeedVolumeDb = 3.5f;

    NarrativeManager();
    ~NarrativeManager() override;
    const char* TypeName() const override { return "NarrativeManager"; }

    // Starts the loading sequence. The callback is called once the load has ended, with true; a
    // clip missing from the story pack is logged with the node's name and leaves narrativeLoaded
    // false, so that the node goes on without narration instead of waiting on its black fade.
    void InitNarrative(std::function<void(bool)> _narrativeDoneCallback, const std::string& _narrative);
    void PlayNarrative();
    void PlayPauseNarrative();
    void PauseNarrativeForChoiceVoice();
    void UnpauseNarrativeForChoiceVoice();
    void FadeNarrativeOut();
    void EnableVoicePanel();
    void OnVoiceCtrlBtnClick(int32_t _btn);

    NarrativeLinks links;

    bool narrativeLoaded = false;
    bool isPlayingNarrative = false;
    bool isNarrativeEnded = false;
    bool isPausedForChoiceVoice = false;
    bool isSpeed2x = false;
    bool fadingOutClip = false;
    bool isSkip10 = false;
    float skipTime = 0.0f;
    float fadeOutTime = kFadeOutTime;
    float currentFadeValue = 1.0f;
    float baseVol = 0.0f;
    float pitchchVal = 1.35f;
    std::string narrativeToLoad;
    AudioClip narrativeClip;

    // Null until the set-up has run, and without a mixer.
    AudioSource* narrativeAudio() const;
    Object* voiceCtrlPanel = nullptr;
    Object* searchPanel = nullptr;  // "PanelContainer/SearchPanel" of the book, when it has one
    Object *rewindBtnGo = nullptr, *indietro10BtnGo = nullptr, *playBtnGo = nullptr, *pauseBtnGo = nullptr,
           *avanti10BtnGo = nullptr, *searchBtnGo = nullptr, *speedBtnGo = nullptr;
    Button *rewindBtn = nullptr, *indietro10Btn = nullptr, *playBtn = nullptr, *pauseBtn = nullptr,
           *avanti10Btn = nullptr, *searchBtn = nullptr, *speedBtn = nullptr;

protected:
    void Awake() override;
    void Update(double _dt) override;
    void OnDestroy() override;

private:
    Routine LoadNarrative(std::function<void(bool)> _narrativeDoneCallback, std::string _narrative);
    Routine ShowVoicePanelWhenLoaded();
    void OnChangeState();
    void Jump(float _seconds);
    void Restart();
    void ToggleSpeed();
    void RestoreMixerSpeed();
    void LowerSpeedVolume();
    void ShowPlayButton(bool _showPlay);
    void SetIsPausingNarrative(bool _cond);
    void ReleaseArchive();

    AudioSourceComponent* audioComp = nullptr;
    std::shared_ptr<ResourceArchive> assetToUnload;
    Subscription stateSub;
    bool setUp = false;
    float speedVolSet = 0.0f;  // the "voiceBookVol" the faster speed set
};

}  // namespace fb
