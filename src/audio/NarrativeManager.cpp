/*
 * Plays a node's narration and keeps the voice panel, the audio source and the shared mixer in
 * step with it. Awake builds the source and binds the buttons; InitNarrative then loads the clip a
 * frame later, and PlayNarrative does nothing until that has succeeded. Buttons and choice voices
 * both go through PlayPauseNarrative, a toggle driven by isPlayingNarrative. Update notices the
 * end of the clip and advances the fade and the jump lock. The faster speed changes mixer
 * parameters that outlast this object, so both ways of leaving restore them and release the
 * archive.
 */
#include "audio/NarrativeManager.h"

#include <algorithm>
#include <cmath>

#include "core/AssetsBundleLoader.h"
#include "core/GameControl.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/audio/Mixer.h"
#include "platform/device/Log.h"
#include "platform/object/Object.h"
#include "platform/object/ObjectRef.h"
#include "platform/ui/Button.h"

namespace fb {
namespace {
// Frame times summed in float fall a hair short of the limit; a lock lasts its time, not a frame more.
bool Reached(float _t, float _limit) {
    // At 60 fps the 0.25 s jump lock is due after 15 frames; a sum of 0.24999 still passes, where
    // a plain comparison would wait for a sixteenth.
    return _t >= _limit - 1e-4f;
}

Mixer* MasterMixer() {
    // Mixer::Main() is used only without a GameControl; a GameControl whose masterMixer is null
    // gives null, which is why ReadParam and WriteParam test the result.
    return GameControl::instance ? GameControl::instance->masterMixer : Mixer::Main();
}

float ReadParam(const char* _name, float _default) {
    float v = _default;
    if (Mixer* m = MasterMixer())
        m->GetFloat(_name, v);
    return v;
}

void WriteParam(const char* _name, float _value) {
    if (Mixer* m = MasterMixer())
        m->SetFloat(_name, _value);
}
}  // namespace

NarrativeManager::NarrativeManager() = default;
NarrativeManager::~NarrativeManager() = default;

AudioSource* NarrativeManager::narrativeAudio() const {
    return audioComp ? audioComp->source() : nullptr;
}

void NarrativeManager::Awake() {
    // A second pass would add another audio source and subscribe every button again, so that one
    // click would toggle twice.
    if (setUp)
        return;
    setUp = true;
    Object* parent = gameObject()->parent();
    Object* panelContainer = parent ? parent->Find("PanelContainer") : nullptr;
    if (panelContainer)
        searchPanel = panelContainer->Find("SearchPanel");

    audioComp = gameObject()->AddComponent<AudioSourceComponent>();
    audioComp->playOnAwake = false;
    audioComp->SetOutput("VoiceBook");

    voiceCtrlPanel = panelContainer ? panelContainer->Find("VoiceCtrlPanel") : nullptr;
    if (!voiceCtrlPanel) {
        Log::Error("NarrativeManager: no \"PanelContainer/VoiceCtrlPanel\" beside \"{}\"",
                   gameObject()->name);
    } else {
        struct Control {
            const char* name;
            Object** go;
            Button** btn;
            int32_t code;
        };
        // Each row points at the member fields to fill, so the loop can find, store and bind every
        // control in the same way. A missing control leaves its fields null.
        const Control controls[] = {
            {"RewindButton", &rewindBtnGo, &rewindBtn, Rewind},
            {"Retrocedi10", &indietro10BtnGo, &indietro10Btn, Back10},
            {"PlayButton", &playBtnGo, &playBtn, Play},
            {"PauseButton", &pauseBtnGo, &pauseBtn, Pause},
            {"Avanza10", &avanti10BtnGo, &avanti10Btn, Forward10},
            {"SearchButton", &searchBtnGo, &searchBtn, Search},
            // The faster speed has no control of its own in every panel; where the panel has one,
            // it is bound like the others.
            {"SpeedButton", &speedBtnGo, &speedBtn, Speed},
        };
        ComponentRef<NarrativeManager> self(this);
        for (const Control& c : controls) {
            *c.go = voiceCtrlPanel->Find(c.name);
            if (!*c.go) {
                if (c.code != Speed)
                    Log::Error("NarrativeManager: the voice panel has no \"{}\"", c.name);
                continue;
            }
            *c.btn = (*c.go)->GetComponent<Button>();
            if (!*c.btn)
                continue;
            // The panel belongs to the book, which may outlive this manager for the rest of a frame.
            (*c.btn)->onClick.Subscribe([self, code = c.code] {
                if (NarrativeManager* m = self.get())
                    m->OnVoiceCtrlBtnClick(code);
            });
        }
    }
    ShowPlayButton(false);
    // The handler captures this, so stateSub has to be reset before the manager is gone;
    // OnChangeState and OnDestroy both do it.
    stateSub = Subscription(GameControl::OnChangeState,
                            GameControl::OnChangeState.Subscribe([this] { OnChangeState(); }));
}

void NarrativeManager::InitNarrative(std::function<void(bool)> _narrativeDoneCallback,
                                     const std::string& _narrative) {
    if (!StartRoutine(LoadNarrative(std::move(_narrativeDoneCallback), _narrative)))
        Log::Error("NarrativeManager: the narration \"{}\" cannot load on an inactive book", _narrative);
}

// Both parameters are taken by value because the coroutine goes on after InitNarrative has
// returned; a reference to the caller's string could dangle after the first co_await.
Routine NarrativeManager::LoadNarrative(std::function<void(bool)> _narrativeDoneCallback,
                                        std::string _narrative) {
    // One frame, so that the set-up has run and the audio source exists.
    co_await NextFrame();
    narrativeToLoad = _narrative;
    std::optional<AudioClip> clip;
    AssetsBundleLoader* loader = GameControl::instance ? GameControl::instance->assetsLoader : nullptr;
    // The archive handed to the callback is kept in assetToUnload until ReleaseArchive, since the
    // clip is in use for as long as the node is. Without a loader, clip stays empty and takes the
    // error branch below.
    if (loader)
        clip = loader->GetNarrativeAudio(
            narrativeToLoad, [this](std::shared_ptr<ResourceArchive> _a) { assetToUnload = std::move(_a); });
    if (clip && clip->valid()) {
        narrativeClip = *clip;
        if (audioComp)
            audioComp->SetClip(narrativeClip);
        narrativeLoaded = true;
    } else {
        Log::Error(
            "NarrativeManager: node {}: narration \"{}\" not found in the story packs, the node goes on "
            "without it",
            GameControl::instance ? GameControl::instance->CurrentNodeName() : std::string(),
            narrativeToLoad);
    }
    if (_narrativeDoneCallback)
        _narrativeDoneCallback(true);
}

void NarrativeManager::PlayNarrative() {
    AudioSource* src = narrativeAudio();
    if (!narrativeLoaded || !src)
        return;
    isPlayingNarrative = true;
    src->Stop();
    src->Play();
    // isPlayingNarrative is already true here, so the toggle takes its pause branch: the clip
    // stands near its start with the play button shown, and the next toggle resumes it.
    if (GameControl::instance && GameControl::instance->pauseAudioAtStart)
        PlayPauseNarrative();
}

void NarrativeManager::PlayPauseNarrative() {
    AudioSource* src = narrativeAudio();
    // The flag, not the source, decides the direction. It is cleared before the pause, so Update
    // does not take the silent source for the end of the clip.
    if (isPlayingNarrative) {
        isPlayingNarrative = false;
        if (src)
            src->Pause();
        ShowPlayButton(true);
        return;
    }
    // While a choice's voice holds the narration, the play button can't start it over that voice;
    // UnpauseNarrativeForChoiceVoice has to clear the flag first.
    if (isPausedForChoiceVoice)
        return;
    if (!narrativeLoaded)
        return;
    isPlayingNarrative = true;
    if (src) {
        // A clip that has run out has nothing to unpause, so it is started again from the
        // beginning.
        if (isNarrativeEnded) {
            src->Stop();
            src->Play();
            isNarrativeEnded = false;
        } else {
            src->UnPause();
        }
    }
    ShowPlayButton(false);
}

void NarrativeManager::PauseNarrativeForChoiceVoice() {
    // Acts only on a narration that is really playing, so one the player has paused is not marked
    // and won't resume by itself when the choice's voice ends.
    if (isNarrativeEnded || !isPlayingNarrative || isPausedForChoiceVoice)
        return;
    PlayPauseNarrative();
    SetIsPausingNarrative(false);
    isPausedForChoiceVoice = true;
}

void NarrativeManager::UnpauseNarrativeForChoiceVoice() {
    if (isNarrativeEnded || !isPausedForChoiceVoice)
        return;
    // Cleared before the toggle, which would otherwise return early and leave the narration
    // paused.
    isPausedForChoiceVoice = false;
    PlayPauseNarrative();
    SetIsPausingNarrative(false);
}

void NarrativeManager::FadeNarrativeOut() {
    // Only raises the flag; Update lowers the volume frame by frame and stops the source.
    fadingOutClip = true;
}

void NarrativeManager::EnableVoicePanel() {
    if (!StartRoutine(ShowVoicePanelWhenLoaded()))
        Log::Error("NarrativeManager: the voice panel cannot wait for the narration on an inactive book");
}

Routine NarrativeManager::ShowVoicePanelWhenLoaded() {
    while (!narrativeLoaded) co_await NextFrame();
    if (voiceCtrlPanel)
        voiceCtrlPanel->SetActive(true);
}

void NarrativeManager::OnVoiceCtrlBtnClick(int32_t _btn) {
    AudioSource* src = narrativeAudio();
    if (!src || !src->clip().valid())
        return;
    switch (_btn) {
        case Rewind:
            Restart();
            break;
        case Back10:
            // At 12 s the voice goes back to 2 s; at 10.05 s, below the 10.1 s limit, it restarts
            // instead.
            if (src->time() >= kBackRestartBelow)
                Jump(-kJumpSeconds);
            else
                Restart();
            break;
        // Play and Pause call the same toggle and differ only in what they report to the node
        // controls. Which one takes effect depends on isPlayingNarrative, so the visible button
        // has to match that flag.
        case Play:
            SetIsPausingNarrative(false);
            PlayPauseNarrative();
            break;
        case Pause:
            SetIsPausingNarrative(true);
            PlayPauseNarrative();
            break;
        case Forward10:
            // In a 60 s clip the jump works below 45 s: from 44 s it lands on 54 s, while from 46
            // s it would pass 55 s and is ignored.
            if (src->time() + kJumpSeconds < src->length() - kForwardKeepsLast)
                Jump(kJumpSeconds);
            break;
        case Search: {
            // An empty isSearchActive link counts as a closed panel, so the click opens it.
            bool active = links.isSearchActive && links.isSearchActive();
            if (active) {
                if (links.CloseSearchPanel)
                    links.CloseSearchPanel();
            } else {
                if (links.OpenSearchPanel)
                    links.OpenSearchPanel();
            }
            if (links.SetSearchActive)
                links.SetSearchActive(!active);
            break;
        }
        case Speed:
            ToggleSpeed();
            break;
        default:
            break;
    }
}

void NarrativeManager::Restart() {
    AudioSource* src = narrativeAudio();
    if (!src)
        return;
    // The flags and the play and pause controls stay as they are: a restart while paused plays,
    // and the next play only swaps the controls.
    src->Stop();
    src->SetTime(0);
    src->Play();
    SetIsPausingNarrative(false);
}

void NarrativeManager::Jump(float _seconds) {
    AudioSource* src = narrativeAudio();
    // Further jumps are ignored until Update releases the lock 0.25 s later, so quick clicks don't
    // add up.
    if (isSkip10 || !src)
        return;
    isSkip10 = true;
    skipTime = 0;
    src->SetTime(std::clamp(src->time() + _seconds, 0.0f, src->length()));
}

void NarrativeManager::ToggleSpeed() {
    AudioSource* src = narrativeAudio();
    // Read afresh because the audio settings may have changed the level since the last toggle;
    // LowerSpeedVolume compares this value with the one set here.
    baseVol = ReadParam("voiceBookVol", 0.0f);
    // Despite the flag's name the rate is pitchchVal, 1.35 by default. From a level of 0 dB,
    // switching on writes 3.5 dB and a pitchBend of about 0.74; switching off reads 3.5, finds it
    // unchanged and writes 0 again.
    if (!isSpeed2x) {
        speedVolSet = baseVol + kSpeedVolumeDb;
        WriteParam("voiceBookVol", speedVolSet);
        if (src)
            src->SetPitch(pitchchVal);
        // The source's faster rate also raises the voice; the group's shift brings it back down.
        WriteParam("pitchBend", 1.0f / pitchchVal);
        isSpeed2x = true;
    } else {
        LowerSpeedVolume();
        if (src)
            src->SetPitch(1.0f);
        WriteParam("pitchBend", 1.0f);
        isSpeed2x = false;
    }
    baseVol = ReadParam("voiceBookVol", 0.0f);
}

void NarrativeManager::RestoreMixerSpeed() {
    // Makes a second call harmless, as when OnDestroy follows OnChangeState. The source's own
    // pitch is left alone, since the source goes away with this object.
    if (!isSpeed2x)
        return;
    baseVol = ReadParam("voiceBookVol", 0.0f);
    LowerSpeedVolume();
    WriteParam("pitchBend", 1.0f);
    isSpeed2x = false;
}

void NarrativeManager::LowerSpeedVolume() {
    // The audio settings set "voiceBookVol" from the player's stored level when they are shown, which
    // already takes the speed's 3.5 dB away; taking it away again would leave the voice quieter
    // than the player set it until the settings are shown again.
    if (std::abs(baseVol - speedVolSet) <= 1e-3f)
        WriteParam("voiceBookVol", baseVol - kSpeedVolumeDb);
}

void NarrativeManager::Update(double _dt) {
    const float dt = static_cast<float>(_dt);
    AudioSource* src = narrativeAudio();
    // Pausing clears isPlayingNarrative, so a silent source with the flag still set means that the
    // clip has ended. A missing source counts as ended too.
    if (isPlayingNarrative && (!src || !src->isPlaying())) {
        isPlayingNarrative = false;
        isNarrativeEnded = true;
        ShowPlayButton(true);
        // An unset CanFlashChoicesIcon link counts as permission.
        if ((!links.CanFlashChoicesIcon || links.CanFlashChoicesIcon()) &&
            links.FlashChoicesIconAtBookAudioEnd)
            links.FlashChoicesIconAtBookAudioEnd();
    }
    if (fadingOutClip) {
        // From 1.0 the value loses dt / 2.5 a frame and the fade stops at 0.1, so with the
        // defaults it takes about 2.25 s; the last step goes straight to silence.
        currentFadeValue -= dt / fadeOutTime;
        if (src)
            src->SetVolume(currentFadeValue);
        if (currentFadeValue <= 0.1f) {
            if (src) {
                src->SetVolume(0);
                src->Stop();
            }
            fadingOutClip = false;
        }
    }
    if (isSkip10) {
        skipTime += dt;
        if (Reached(skipTime, kJumpLockSeconds)) {
            isSkip10 = false;
            skipTime = 0;
        }
    }
}

void NarrativeManager::OnChangeState() {
    if (!GameControl::instance || GameControl::instance->gameState != GameState::ClearingData)
        return;
    // The mixer is restored and the archive released before the object is handed over for
    // destruction, so the next node does not inherit the faster voice.
    RestoreMixerSpeed();
    stateSub.Reset();
    ReleaseArchive();
    Object::Destroy(gameObject());
}

void NarrativeManager::OnDestroy() {
    // A manager that goes without a ClearingData (its book destroyed first, the game closing) must
    // not leave the voice group sped up for the next node.
    RestoreMixerSpeed();
    stateSub.Reset();
    ReleaseArchive();
}

void NarrativeManager::ReleaseArchive() {
    // The pointer is emptied after unloading, so the call from OnDestroy does not unload the same
    // archive twice.
    if (assetToUnload)
        assetToUnload->Unload();
    assetToUnload.reset();
}

void NarrativeManager::ShowPlayButton(bool _showPlay) {
    if (playBtnGo)
        playBtnGo->SetActive(_showPlay);
    if (pauseBtnGo)
        pauseBtnGo->SetActive(!_showPlay);
}

void NarrativeManager::SetIsPausingNarrative(bool _cond) {
    if (links.SetIsPausingNarrative)
        links.SetIsPausingNarrative(_cond);
}

}  // namespace fb
