#pragma once
// The node's on-screen controls: save, main menu, options, book, choices, the audio switch and the
// fate mark. They stay invisible so that the picture is free; a tap brings them up for 1 + 3 + 1
// seconds. It runs their alpha animations (the tap fade, the blink of the audio-off control when a
// node starts with audio off, the blink of the choices control on circular nodes and when the
// narration ends, the short fade of the audio switch), switches the node's audio, and opens the
// book, the choices panel, the options and the exit confirmation.
//
// The choices panel, the narration, the soundscape and the menus reach it through `links`, set by
// the node runtime (some of them live in folders above this one); a link left empty is skipped.
#include <functional>
#include <string>

#include "platform/object/Component.h"
#include "platform/object/Event.h"
#include "platform/render/Fonts.h"

namespace fb {

class AudioSourceComponent;
class BookManager;
class Button;
class ChoicesManager;
class Text;
class Graphic;
class Object;

struct NodeControlsLinks {
    // Narration (absent without one).
    std::function<bool()> hasNarrative;
    std::function<bool()> isPlayingNarrative;
    std::function<bool()> isPausedForChoiceVoice;
    std::function<void()> ClearPausedForChoiceVoice;
    std::function<void()> PlayPauseNarrative;
    // Soundscape (absent without one).
    std::function<bool()> hasSoundscape;
    std::function<void()> PlayPauseSoundscape;
    // Choices (only with a choices manager).
    std::function<void()> ShowChoicesPanel;
    std::function<void()> StopChoiceVoices;  // StopVoiceClip of every choice button
    // Menus over the node.
    std::function<void()> OpenExitConfirmPanel;
    std::function<void()> OpenNodeOptionsPanel;
    std::function<void()> ResetSaveBtnClicked;  // the save button's one-shot flag
};

class NodeControlsManager : public Component {
public:
    static constexpr float kTapFadeTime = 1.0f;
    static constexpr float kTapHoldTime = 3.0f;
    static constexpr float kBlinkFadeTime = 0.5f;
    static constexpr float kBlinkHoldTime = 0.5f;
    static constexpr float kAudioSwitchFadeTime = 0.5f;

    const char* TypeName() const override { return "NodeControlsManager"; }

    void InitNodeCtrlsMgr(bool _isCircular);
    void SetSaveBtnInteractable(bool _cond);
    void SetIconFateTextFont(int32_t _fontSize, FontStyle _fontStyle);
    void SetIconFateText(const std::string& _text);
    void SetBookChoicesRefsAndStart(ChoicesManager* _choicesMgr, BookManager* _bookMgr);
    void SetContainerPanelActive(bool _active);
    void FlashChoicesIconAtBookAudioEnd();
    void SetIsPausingNarrative(bool _cond) { isPausingNarrative = _cond; }
    // The tap fade runs (fading in, holding or fading out).
    bool isTapFadeRunning() const { return fadingOn || waitingOn || fadingOff; }

    void OnFullBtn();
    void OnAudioOnBtn();
    void OnAudioOffBtn();
    void PlayPauseAudio();
    void OnMainMenuBtn();
    void OnOptionBtn();
    void OnBookBtn();
    void OnChoicesBtn();

    NodeControlsLinks links;

    Object *containerPanel = nullptr, *saveBtnGo = nullptr, *redXImgGo = nullptr, *mainMenuBtnGo = nullptr,
           *optionBtnGo = nullptr, *bookBtnGo = nullptr, *bookBtnSlashedGo = nullptr, *choicesBtnGo = nullptr,
           *fateImg = nullptr, *btnAudioOnGo = nullptr, *btnAudioOffGo = nullptr;
    Button* fullBtn = nullptr;
    Button* saveBtn = nullptr;
    Graphic* choiceBtnIconImg = nullptr;
    Text* iconFateText = nullptr;

    ChoicesManager* choicesMgr = nullptr;
    BookManager* bookMgr = nullptr;
    bool fromNodeOption = false;
    bool isPausingNarrativeAtStart = false;
    bool isPausingNarrative = false;
    bool audioPausePressed = false;
    bool isCircular = false;
    bool canStart = false;

    float fadeTime = kTapFadeTime, totalWaitTime = kTapHoldTime;
    bool fadingOn = false, waitingOn = false, fadingOff = false;
    float currWaitTime = 0, currentAlpha = 0;

    bool mustShowNarrativePausedAtStart = false;
    float volumeFadeTime = kBlinkFadeTime, volumeTotalWaitTime = kBlinkHoldTime;
    bool volumeFadingOn = false, volumeWaitingOn = false, volumeFadingOff = false;
    float volumeCurrWaitTime = 0, volumeCurrentAlpha = 0;
    int32_t volumeCurrentCycle = 0, volumeTotalCycle = 1;

    bool mustShowChoicesBtnForCircular = false;
    float circularFadeTime = kBlinkFadeTime, circularTotalWaitTime = kBlinkHoldTime;
    bool circularFadingOn = false, circularWaitingOn = false, circularFadingOff = false;
    float circularCurrWaitTime = 0, circularCurrentAlpha = 0;
    int32_t circularCurrentCycle = 0, circularTotalCycle = 2;

    float btnAudioOnFadeTime = kAudioSwitchFadeTime;
    bool btnAudioOnFadingOff = false;
    float btnAudioOnCurrentAlpha = 0;
    float btnAudioOffFadeTime = kAudioSwitchFadeTime;
    bool btnAudioOffFadingOff = false;
    float btnAudioOffCurrentAlpha = 0;

    // The alpha of a control's graphics (its image or text and those of its children).
    static float AlphaOf(Object* _o);

protected:
    void Update(double _dt) override;
    void OnDestroy() override;

private:
    struct Blink {
        bool* must;
        float* fadeTime;
        float* holdTime;
        bool *fadingOn, *waitingOn, *fadingOff;
        float *currWait, *alpha;
        int32_t *cycle, *totalCycle;
    };
    void SetBtnsAlpha(float _alpha);
    static void SetAlpha(Object* _o, float _alpha);
    void RunBlink(Blink _b, float _dt, Object* _a, Object* _b2);
    void ResetAudioControls();
    void ShowAudioSwitch(bool _audioOff);
    void EndVolumeBlink();
    void EndCircularBlink();
    void OnChangeState();
    void OnClearingData();
    void PlayClick();

    AudioSourceComponent* clickSound = nullptr;
    Subscription stateSub, clearSub;
};

}  // namespace fb
