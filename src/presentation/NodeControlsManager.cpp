/*
 * Shows and hides a node's controls by alpha and switches its audio. InitNodeCtrlsMgr must run
 * first to find and bind the widgets; SetBookChoicesRefsAndStart then sets canStart, without which
 * Update and the button handlers do nothing. Update advances two blinks, the audio switch fades
 * and the tap fade. These share graphics, so a tap ends the others before it starts, and
 * SetBtnsAlpha leaves out a control whose blink is pending. Audio presses go through
 * PlayPauseAudio to the links, and the result is stored in GameControl for the nodes that follow.
 */
#include "presentation/NodeControlsManager.h"

#include "core/GameControl.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/device/Log.h"
#include "platform/object/Object.h"
#include "platform/object/ObjectRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "presentation/BookManager.h"

namespace fb {

// Touches only the graphics on the object itself, not those of its children. That is why the red
// cross, the choice icon and the fate text are set separately from their parents.
void NodeControlsManager::SetAlpha(Object* _o, float _alpha) {
    if (!_o)
        return;
    for (auto& c : _o->components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()))
            g->SetAlpha(_alpha);
}

// Reads a single Graphic on the object; a null object or one without a Graphic counts as alpha 0.
float NodeControlsManager::AlphaOf(Object* _o) {
    if (!_o)
        return 0;
    auto* g = _o->GetComponent<Graphic>();
    return g ? g->color().a : 0;
}

// Call it once per instance, since a second call would subscribe the button handlers again.
// Without a ContainerPanel it returns before any state subscription is made.
void NodeControlsManager::InitNodeCtrlsMgr(bool _isCircular) {
    // 1.
    isCircular = _isCircular;
    mustShowChoicesBtnForCircular = _isCircular;
    circularFadingOn = _isCircular;

    // 2. The widgets, and their handlers bound once.
    containerPanel = object().Find("ContainerPanel");
    if (!containerPanel) {
        Log::Error("NodeControlsManager: no \"ContainerPanel\" in \"{}\"", object().name);
        return;
    }
    // A missing widget is logged but does not stop the set-up; its pointer stays null and later
    // uses check for that.
    auto find = [this](const char* _path) {
        Object* o = containerPanel->Find(_path);
        if (!o)
            Log::Error("NodeControlsManager: no \"{}\" in \"ContainerPanel\"", _path);
        return o;
    };
    fullBtn = containerPanel->GetComponent<Button>();
    saveBtnGo = find("SaveButton");
    saveBtn = saveBtnGo ? saveBtnGo->GetComponent<Button>() : nullptr;
    redXImgGo = saveBtnGo ? saveBtnGo->Find("RedXImg") : nullptr;
    mainMenuBtnGo = find("MainMenuButton");
    optionBtnGo = find("OptionButton");
    bookBtnGo = find("BookButton");
    bookBtnSlashedGo = find("BookButtonSlashed");
    choicesBtnGo = find("ChoicesButton");
    Object* icon = choicesBtnGo ? choicesBtnGo->Find("ChoiceIcon") : nullptr;
    choiceBtnIconImg = icon ? icon->GetComponent<Graphic>() : nullptr;
    fateImg = find("FateImage");
    Object* fateText = fateImg ? fateImg->Find("FateText") : nullptr;
    iconFateText = fateText ? fateText->GetComponent<Text>() : nullptr;
    btnAudioOnGo = find("AudioBtnOn");
    btnAudioOffGo = find("AudioBtnOff");
    clickSound = object().GetComponent<AudioSourceComponent>();

    // The handlers are held by the buttons, so they capture a weak reference: a click that comes
    // after this component is gone does nothing.
    ComponentRef<NodeControlsManager> self(this);
    auto bind = [&self](Object* _o, void (NodeControlsManager::*_handler)()) {
        Button* b = _o ? _o->GetComponent<Button>() : nullptr;
        if (!b)
            return;
        b->onClick.Subscribe([self, _handler] {
            if (NodeControlsManager* m = self.get())
                (m->*_handler)();
        });
    };
    if (fullBtn)
        fullBtn->onClick.Subscribe([self] {
            if (NodeControlsManager* m = self.get())
                m->OnFullBtn();
        });
    bind(optionBtnGo, &NodeControlsManager::OnOptionBtn);
    bind(mainMenuBtnGo, &NodeControlsManager::OnMainMenuBtn);
    bind(bookBtnGo, &NodeControlsManager::OnBookBtn);
    bind(choicesBtnGo, &NodeControlsManager::OnChoicesBtn);
    bind(btnAudioOnGo, &NodeControlsManager::OnAudioOnBtn);
    bind(btnAudioOffGo, &NodeControlsManager::OnAudioOffBtn);

    // 3. A node started with audio off brings its off control up by the volume blink.
    const bool pausedAtStart = GameControl::instance && GameControl::instance->pauseAudioAtStart;
    // Must be set before ResetAudioControls below, which derives the pause flags and the visible
    // audio control from it.
    isPausingNarrativeAtStart = pausedAtStart;
    mustShowNarrativePausedAtStart = pausedAtStart;
    volumeFadingOn = pausedAtStart;
    // Done by hand because SetBtnsAlpha(0) below skips this control while the volume blink is
    // pending.
    if (pausedAtStart)
        SetAlpha(btnAudioOffGo, 0);

    // 4.
    stateSub = Subscription(GameControl::OnChangeState,
                            GameControl::OnChangeState.Subscribe([this] { OnChangeState(); }));
    ResetAudioControls();
    SetBtnsAlpha(0);
    // A separate subscription lets OnClearingData drop this handler on its own, leaving stateSub
    // to OnDestroy.
    clearSub = Subscription(GameControl::OnChangeState,
                            GameControl::OnChangeState.Subscribe([this] { OnClearingData(); }));
}

// The red cross is active exactly when saving is not possible.
void NodeControlsManager::SetSaveBtnInteractable(bool _cond) {
    if (saveBtn)
        saveBtn->interactable = _cond;
    if (redXImgGo)
        redXImgGo->SetActive(!_cond);
}

void NodeControlsManager::SetIconFateTextFont(int32_t _fontSize, FontStyle _fontStyle) {
    if (!iconFateText)
        return;
    iconFateText->SetFontSize(_fontSize);
    iconFateText->SetFontStyle(_fontStyle);
}

void NodeControlsManager::SetIconFateText(const std::string& _text) {
    if (iconFateText)
        iconFateText->SetText(_text);
}

// A null argument keeps the reference given earlier, so the book test below looks at the stored
// bookMgr and not at the parameter. canStart is set with or without a book.
void NodeControlsManager::SetBookChoicesRefsAndStart(ChoicesManager* _choicesMgr, BookManager* _bookMgr) {
    if (_choicesMgr)
        choicesMgr = _choicesMgr;
    if (_bookMgr)
        bookMgr = _bookMgr;
    if (bookMgr) {
        if (bookBtnSlashedGo)
            bookBtnSlashedGo->SetActive(false);
        if (bookBtnGo)
            bookBtnGo->SetActive(true);
    } else {
        Log::Warning("NodeControlsManager.  bookMgr NULL");
        if (bookBtnSlashedGo)
            bookBtnSlashedGo->SetActive(true);
        if (bookBtnGo)
            bookBtnGo->SetActive(false);
    }
    canStart = true;
}

// Also records the value in currentAlpha, from which the tap fade takes its next step. The
// audio-off and choices controls are left out while their own blinks are pending, so that the two
// animations don't overwrite each other.
void NodeControlsManager::SetBtnsAlpha(float _alpha) {
    currentAlpha = _alpha;
    for (Object* o : {saveBtnGo, redXImgGo, mainMenuBtnGo, optionBtnGo, btnAudioOnGo}) SetAlpha(o, _alpha);
    if (!mustShowNarrativePausedAtStart)
        SetAlpha(btnAudioOffGo, _alpha);
    SetAlpha(bookBtnGo, _alpha);
    SetAlpha(bookBtnSlashedGo, _alpha);
    if (!mustShowChoicesBtnForCircular) {
        SetAlpha(choicesBtnGo, _alpha);
        if (choiceBtnIconImg)
            choiceBtnIconImg->SetAlpha(_alpha);
    }
    SetAlpha(fateImg, _alpha);
    if (iconFateText)
        iconFateText->SetAlpha(_alpha);
}

// One state machine for both blinks: the Blink struct points at the caller's fields, so progress
// is kept between frames. A pass goes fade in, hold, fade out, and a call advances only the phase
// that is current. When the last pass ends, must is cleared and SetBtnsAlpha handles the control
// again.
void NodeControlsManager::RunBlink(Blink _b, float _dt, Object* _first, Object* _second) {
    auto apply = [&] {
        SetAlpha(_first, *_b.alpha);
        SetAlpha(_second, *_b.alpha);
    };
    if (*_b.fadingOn) {
        *_b.alpha += _dt / *_b.fadeTime;
        // Stopping just short of 1 absorbs rounding in the summed steps; the value is then set to
        // exactly 1. With a 0.5 s fade and 0.1 s frames, each step adds 0.2, so the fade takes
        // five frames.
        if (*_b.alpha >= 0.99f) {
            *_b.alpha = 1;
            *_b.fadingOn = false;
            *_b.waitingOn = true;
            *_b.currWait = 0;
        }
        apply();
    } else if (*_b.waitingOn) {
        *_b.currWait += _dt;
        if (*_b.currWait >= *_b.holdTime) {
            *_b.waitingOn = false;
            *_b.fadingOff = true;
        }
    } else if (*_b.fadingOff) {
        *_b.alpha -= _dt / *_b.fadeTime;
        if (*_b.alpha <= 0.01f) {
            *_b.alpha = 0;
            *_b.fadingOff = false;
            // The counter starts at 0, so there is one pass more than totalCycle. The volume blink
            // with 1 runs two passes and the circular blink with 2 runs three; at 0.5 s per phase
            // that is about 3 s and 4.5 s.
            if (*_b.cycle < *_b.totalCycle) {
                ++*_b.cycle;
                *_b.fadingOn = true;
            } else {
                *_b.must = false;
            }
        }
        apply();
    } else {
        // Pending without a phase (nothing to run): the blink is over.
        *_b.must = false;
    }
}

void NodeControlsManager::Update(double _dt) {
    if (!canStart)
        return;
    const float dt = float(_dt);
    // 1. Volume blink.
    if (mustShowNarrativePausedAtStart)
        RunBlink({&mustShowNarrativePausedAtStart, &volumeFadeTime, &volumeTotalWaitTime, &volumeFadingOn,
                  &volumeWaitingOn, &volumeFadingOff, &volumeCurrWaitTime, &volumeCurrentAlpha,
                  &volumeCurrentCycle, &volumeTotalCycle},
                 dt, btnAudioOffGo, nullptr);
    // 2. Circular blink.
    if (mustShowChoicesBtnForCircular) {
        // The initializer is positional and must follow the field order of Blink; swapping two
        // pointers of the same type would still compile.
        RunBlink({&mustShowChoicesBtnForCircular, &circularFadeTime, &circularTotalWaitTime,
                  &circularFadingOn, &circularWaitingOn, &circularFadingOff, &circularCurrWaitTime,
                  &circularCurrentAlpha, &circularCurrentCycle, &circularTotalCycle},
                 dt, choicesBtnGo, nullptr);
        // The icon is a child object, so it needs the alpha separately. On the last step the alpha
        // is already 0, so the icon goes dark together with the button.
        if (choiceBtnIconImg)
            choiceBtnIconImg->SetAlpha(circularCurrentAlpha);
    }
    // 3. Audio switch fades.
    if (btnAudioOnFadingOff) {
        btnAudioOnCurrentAlpha -= dt / btnAudioOnFadeTime;
        if (btnAudioOnCurrentAlpha <= 0.01f) {
            btnAudioOnCurrentAlpha = 0;
            btnAudioOnFadingOff = false;
        }
        SetAlpha(btnAudioOnGo, btnAudioOnCurrentAlpha);
    }
    if (btnAudioOffFadingOff) {
        btnAudioOffCurrentAlpha -= dt / btnAudioOffFadeTime;
        if (btnAudioOffCurrentAlpha <= 0.01f) {
            btnAudioOffCurrentAlpha = 0;
            btnAudioOffFadingOff = false;
        }
        SetAlpha(btnAudioOffGo, btnAudioOffCurrentAlpha);
    }
    // 4. Tap fade.
    if (fadingOn) {
        // Worked out in a local because SetBtnsAlpha stores the new currentAlpha itself.
        float a = currentAlpha + dt / fadeTime;
        if (a >= 0.99f) {
            a = 1;
            fadingOn = false;
            currWaitTime = 0;
            waitingOn = true;
        }
        SetBtnsAlpha(a);
    } else if (waitingOn) {
        // The hold writes no alpha, so the controls stay at the 1 set by the last fade-in step.
        currWaitTime += dt;
        if (currWaitTime >= totalWaitTime) {
            waitingOn = false;
            fadingOff = true;
        }
    } else if (fadingOff) {
        float a = currentAlpha - dt / fadeTime;
        if (a <= 0.01f) {
            a = 0;
            fadingOff = false;
        }
        SetBtnsAlpha(a);
    }
}

// Clears the phases along with the pending flag, but leaves the alpha as it is; the caller sets
// what the control should show next.
void NodeControlsManager::EndVolumeBlink() {
    mustShowNarrativePausedAtStart = false;
    volumeFadingOn = volumeWaitingOn = volumeFadingOff = false;
}

void NodeControlsManager::EndCircularBlink() {
    mustShowChoicesBtnForCircular = false;
    circularFadingOn = circularWaitingOn = circularFadingOff = false;
}

// A tap during a running fade is ignored, so it neither restarts nor extends the time the controls
// are visible.
void NodeControlsManager::OnFullBtn() {
    if (!canStart || isTapFadeRunning())
        return;
    btnAudioOnFadingOff = btnAudioOffFadingOff = false;
    // Both blinks must end before the fade starts, or SetBtnsAlpha would go on skipping the
    // audio-off and choices controls.
    EndVolumeBlink();
    EndCircularBlink();
    // The fade starts from currentAlpha, which is 0 when idle. These controls may still be lit by
    // a blink or a switch fade, so they are brought down to the same start.
    for (Object* o : {btnAudioOnGo, btnAudioOffGo, choicesBtnGo}) SetAlpha(o, 0);
    if (choiceBtnIconImg)
        choiceBtnIconImg->SetAlpha(0);
    fadingOn = true;
}

// Keeps exactly one of the two controls active. Each shows the present state and not the action:
// the off control is the one visible while audio is off.
void NodeControlsManager::ShowAudioSwitch(bool _audioOff) {
    if (btnAudioOnGo)
        btnAudioOnGo->SetActive(!_audioOff);
    if (btnAudioOffGo)
        btnAudioOffGo->SetActive(_audioOff);
}

// This control is visible while audio is on, so pressing it turns audio off. PlayPauseAudio picks
// its direction from audioPausePressed alone, so that flag has to agree with the control on
// screen.
void NodeControlsManager::OnAudioOnBtn() {
    if (!canStart)
        return;
    EndVolumeBlink();
    ShowAudioSwitch(true);
    PlayPauseAudio();
    // During the tap fade the switch follows it; otherwise only the control now shown fades.
    btnAudioOnFadingOff = false;
    // The new control takes the current tap alpha at once, because the hold phase writes none and
    // would leave it at an old value until the fade-out.
    if (isTapFadeRunning()) {
        SetAlpha(btnAudioOffGo, currentAlpha);
        btnAudioOffFadingOff = false;
    } else {
        btnAudioOffCurrentAlpha = 1;
        SetAlpha(btnAudioOffGo, 1);
        btnAudioOffFadingOff = true;
    }
}

// Mirror of OnAudioOnBtn: pressing the off control turns audio on again and leaves the on control
// to fade out.
void NodeControlsManager::OnAudioOffBtn() {
    if (!canStart)
        return;
    EndVolumeBlink();
    ShowAudioSwitch(false);
    PlayPauseAudio();
    btnAudioOffFadingOff = false;
    if (isTapFadeRunning()) {
        SetAlpha(btnAudioOnGo, currentAlpha);
        btnAudioOnFadingOff = false;
    } else {
        btnAudioOnCurrentAlpha = 1;
        SetAlpha(btnAudioOnGo, 1);
        btnAudioOnFadingOff = true;
    }
}

// Flips between off and on according to audioPausePressed. The narration and soundscape links are
// toggles without a direction, so a call too many would reverse the result.
void NodeControlsManager::PlayPauseAudio() {
    const bool hasNarrative = links.hasNarrative && links.hasNarrative();
    const bool hasSoundscape = links.hasSoundscape && links.hasSoundscape();
    bool audioOff;
    // Narration is toggled only if isPausingNarrative is set, so one that was not playing when
    // audio went off is not started by mistake. On a node begun with audio off, ResetAudioControls
    // has set that flag, so the first press toggles the narration.
    if (audioPausePressed) {
        // 1. On again.
        if (hasNarrative && isPausingNarrative) {
            isPausingNarrative = false;
            if (links.PlayPauseNarrative)
                links.PlayPauseNarrative();
        }
        if (hasSoundscape && links.PlayPauseSoundscape)
            links.PlayPauseSoundscape();
        isPausingNarrativeAtStart = false;
        audioOff = false;
    } else {
        // 2. Off.
        if (hasNarrative) {
            // Narration that is neither playing nor held for a choice voice is left alone, and
            // isPausingNarrative is not set for it.
            if (links.isPlayingNarrative && links.isPlayingNarrative()) {
                isPausingNarrative = true;
                if (links.PlayPauseNarrative)
                    links.PlayPauseNarrative();
            } else if (links.isPausedForChoiceVoice && links.isPausedForChoiceVoice()) {
                // The choice voice's hold becomes the player's own pause, which audio-on resumes.
                isPausingNarrative = true;
                if (links.ClearPausedForChoiceVoice)
                    links.ClearPausedForChoiceVoice();
            }
            if (links.StopChoiceVoices)
                links.StopChoiceVoices();
        }
        if (hasSoundscape && links.PlayPauseSoundscape)
            links.PlayPauseSoundscape();
        // Kept up to date so that the next change to the Node state restores this choice through
        // ResetAudioControls.
        isPausingNarrativeAtStart = true;
        audioOff = true;
    }
    // 3. The following nodes start in the same state.
    if (GameControl::instance)
        GameControl::instance->SetPauseAudioAtStart(audioOff);
    audioPausePressed = audioOff;
}

void NodeControlsManager::PlayClick() {
    if (clickSound)
        clickSound->Play();
}

void NodeControlsManager::OnMainMenuBtn() {
    if (!canStart)
        return;
    PlayClick();
    // On NodeOption, MainCanvasManager turns off the node's input, so the node does not react
    // beneath the confirmation panel.
    if (GameControl::instance)
        GameControl::instance->ChangeGameState(GameState::NodeOption);
    if (links.OpenExitConfirmPanel)
        links.OpenExitConfirmPanel();
}

void NodeControlsManager::OnOptionBtn() {
    if (!canStart)
        return;
    PlayClick();
    if (GameControl::instance)
        GameControl::instance->ChangeGameState(GameState::NodeOption);
    if (links.OpenNodeOptionsPanel)
        links.OpenNodeOptionsPanel();
}

// Without a book the press is ignored before the controls are hidden; otherwise they would vanish
// with no book to bring them back.
void NodeControlsManager::OnBookBtn() {
    if (!canStart || !bookMgr)
        return;
    PlayClick();
    SetContainerPanelActive(false);
    bookMgr->ShowBookPanel();
}

// Needs a choices manager for the same reason: the controls are hidden only when there are choices
// to show.
void NodeControlsManager::OnChoicesBtn() {
    if (!canStart || !choicesMgr)
        return;
    SetContainerPanelActive(false);
    if (links.ShowChoicesPanel)
        links.ShowChoicesPanel();
}

// Showing the panel also moves this object to the end of its siblings; hiding it leaves the order
// alone.
void NodeControlsManager::SetContainerPanelActive(bool _active) {
    if (containerPanel)
        containerPanel->SetActive(_active);
    if (_active)
        object().SetAsLastSibling();
}

// Does nothing during a tap fade, when the choices control is already on screen, or while a blink
// is pending, so a running blink is not restarted.
void NodeControlsManager::FlashChoicesIconAtBookAudioEnd() {
    if (isTapFadeRunning() || mustShowChoicesBtnForCircular)
        return;
    // A finished blink leaves its counter at the total. Without this reset, a later flash would
    // find 2 < 2 false after its first fade-out and stop after one pass instead of three.
    circularCurrentAlpha = 0;
    circularCurrentCycle = 0;
    circularWaitingOn = circularFadingOff = false;
    circularFadingOn = true;
    mustShowChoicesBtnForCircular = true;
}

// Derives both pause flags and the visible control from isPausingNarrativeAtStart, which keeps the
// three in agreement.
void NodeControlsManager::ResetAudioControls() {
    isPausingNarrative = isPausingNarrativeAtStart;
    audioPausePressed = isPausingNarrativeAtStart;
    ShowAudioSwitch(isPausingNarrativeAtStart);
}

void NodeControlsManager::OnChangeState() {
    if (!GameControl::instance)
        return;
    switch (GameControl::instance->gameState) {
        case GameState::Menu:
            fromNodeOption = false;
            break;
        case GameState::NodeOption:
        case GameState::NodeSave:
            fromNodeOption = true;
            break;
        // Also reached when play returns from the options or save state, so the switch is set
        // again from the last audio choice.
        case GameState::Node:
            ShowAudioSwitch(isPausingNarrativeAtStart);
            audioPausePressed = isPausingNarrativeAtStart;
            fromNodeOption = false;
            ResetAudioControls();
            if (links.ResetSaveBtnClicked)
                links.ResetSaveBtnClicked();
            break;
        default:
            break;
    }
}

// Runs on each state change but acts only on ClearingData. The subscription is dropped first, so a
// repeat of that state cannot request the destruction twice.
void NodeControlsManager::OnClearingData() {
    if (!GameControl::instance || GameControl::instance->gameState != GameState::ClearingData)
        return;
    clearSub.Reset();
    Object::Destroy(gameObject());
}

// Both state handlers capture a raw this, so neither subscription may outlive the component.
void NodeControlsManager::OnDestroy() {
    stateSub.Reset();
    clearSub.Reset();
}

}  // namespace fb
