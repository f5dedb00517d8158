/*
 * Drives the difficulty choice of a new campaign: the pick itself, the blinking hint, the swap of
 * menu music for a difficulty's clip, and the information buttons. InitSelPgDiffPanel has to run
 * first, since it stores the menu and hooks up the buttons and the menu's two events. A click or
 * an arrow key ends in OnDifficultyBtn, which records the index, enables confirm and starts the
 * music. Fades and blinking are governed by flags that the handlers set and Update turns into
 * alpha and volume frame by frame.
 */
#include "selection/SelPgDiffPanelManager.h"

#include "platform/audio/AudioSourceComponent.h"
#include "platform/device/Log.h"
#include "platform/object/TemplateContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "selection/SelPgBriefPanelManager.h"
#include "selection/SelPgDiffBtnManager.h"
#include "selection/SelPgDiffOverPanManager.h"
#include "selection/SelectionMenuManager.h"

namespace fb {

void SelPgDiffPanelManager::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    _ctx.BindComponents(_p, "diffButtons", diffButtons);
    _ctx.BindComponents(_p, "infoBtns", infoBtns);
    _ctx.BindComponents(_p, "panelTexts", panelTexts);
    _ctx.BindComponent(_p, "flashingImg", flashingImg);
    _ctx.BindObject(_p, "panelContainerGo", panelContainerGo);
}

// Both events are static and their handlers capture this, so the subscriptions must end with the
// component or a later Raise would call into a destroyed object.
void SelPgDiffPanelManager::OnDestroy() {
    stateSub.Reset();
    typeSub.Reset();
}

// Binding happens once, under refSetted, because a second Subscribe would make one click run
// twice; the reset and the zero alpha at the end apply on each call.
void SelPgDiffPanelManager::InitSelPgDiffPanel(SelectionMenuManager* _menu) {
    if (!refSetted) {
        menu = _menu;
        diffAudioSource = gameObject()->GetComponent<AudioSourceComponent>();
        currentDiffIndex = -1;
        overMgr = _menu->selPgDiffOverMgr;
        briefMgr = _menu->selPgBriefMgr;
        // The position in diffButtons becomes the CampaignDifficulty value, so the template order
        // must follow the enum.
        for (size_t i = 0; i < diffButtons.size(); ++i)
            diffButtons[i]->onClick.Subscribe(
                [this, i] { OnDifficultyBtn(static_cast<CampaignDifficulty>(i)); });
        for (int i = 0; i < 4; ++i) {
            spritesOn[i] = Sprite::Load("Menu/Buttons/SelDiffPanel" + spriteNames[i] + "On");
            spritesOff[i] = Sprite::Load("Menu/Buttons/SelDiffPanel" + spriteNames[i] + "Off");
        }
        for (size_t i = 0; i < infoBtns.size(); ++i) infoBtns[i]->InitSelPgDiffBtn(this, static_cast<int>(i));
        group.Collect(gameObject());
        stateSub =
            Subscription(SelectionMenuManager::OnChangeSelMenuState,
                         SelectionMenuManager::OnChangeSelMenuState.Subscribe([this] { OnMenuState(); }));
        typeSub = Subscription(SelectionMenuManager::OnChangeSelMenuType,
                               SelectionMenuManager::OnChangeSelMenuType.Subscribe([this] { OnMenuType(); }));
        refSetted = true;
    }
    ResetButtons();
    SetAlpha(0);
}

void SelPgDiffPanelManager::ResetButtons() {
    // With -1 no button counts as picked, so the next click on any of the four passes the repeat
    // check in OnDifficultyBtn.
    currentDiffIndex = -1;
    diffAudioCurrentValue = 0;
    fadingOnDiffAudio = false;
    if (menu)
        menu->SetSelPgCtrlDiffValid(false);
    for (size_t i = 0; i < diffButtons.size() && i < 4; ++i) {
        if (auto* img = diffButtons[i]->gameObject()->GetComponent<Image>(); img && spritesOff[i])
            img->SetSprite(*spritesOff[i]);
        if (i < panelTexts.size()) {
            // The colour constants carry alpha 1, so the current alpha is put back; otherwise
            // recolouring would make the text opaque while the panel is faded out.
            float a = panelTexts[i]->color().a;
            panelTexts[i]->SetColor(textUnselectedColor);
            panelTexts[i]->SetAlpha(a);
        }
        diffButtons[i]->interactable = true;
    }
}

void SelPgDiffPanelManager::OnDifficultyBtn(CampaignDifficulty _diff) {
    flashingEnded = true;
    if (flashingImg)
        flashingImg->SetAlpha(0);
    diffSelected = _diff;
    int d = static_cast<int>(_diff);
    // A repeat of the same pick stops the blinking but neither clicks nor restarts the music.
    if (d == currentDiffIndex)
        return;
    currentDiffIndex = d;
    if (menu)
        menu->SetSelPgCtrlDiffValid(true);
    for (size_t i = 0; i < diffButtons.size() && i < 4; ++i) {
        bool on = static_cast<int>(i) == d;
        auto& sp = on ? spritesOn[i] : spritesOff[i];
        if (auto* img = diffButtons[i]->gameObject()->GetComponent<Image>(); img && sp)
            img->SetSprite(*sp);
        if (i < panelTexts.size()) {
            float a = panelTexts[i]->color().a;
            panelTexts[i]->SetColor(on ? textSelectedColor : textUnselectedColor);
            panelTexts[i]->SetAlpha(a);
        }
        if (on) {
            if (menu)
                menu->PlayMenuClick();
            SwitchMusic(d);
        }
    }
}

// The first pick after an opening fades the menu music out and starts the clip at volume 0 for
// Update to raise; later picks only change the clip and keep the volume. _d must be 0 to 3.
void SelPgDiffPanelManager::SwitchMusic(int _d) {
    if (!diffAudioSource)
        return;
    diffAudioSource->SetClipPath(diffClips[_d]);
    if (!playingDiffAudio) {
        if (menu && menu->hooks.fadeOutMenuMusic)
            menu->hooks.fadeOutMenuMusic();
        if (auto* s = diffAudioSource->source())
            s->SetVolume(0);
        diffAudioCurrentValue = 0;
        playingDiffAudio = true;
        fadingOnDiffAudio = true;
        fadingOutDiffAudio = false;
    }
    diffAudioSource->Play();
}

void SelPgDiffPanelManager::FadeOutDiffAudio() {
    fadingOnDiffAudio = false;
    fadingOutDiffAudio = true;
}

void SelPgDiffPanelManager::StepDifficulty(bool _next) {
    // Adding 3 modulo 4 steps back by one without going negative: from 0 it gives 3, and a forward
    // step from 3 gives 0. With no pick yet, next starts at 0 and previous at 3.
    int d = currentDiffIndex < 0 ? (_next ? 0 : 3) : (currentDiffIndex + (_next ? 1 : 3)) % 4;
    OnDifficultyBtn(static_cast<CampaignDifficulty>(d));
}

void SelPgDiffPanelManager::SetAlpha(float _a) {
    group.Apply(_a);
}

void SelPgDiffPanelManager::Update(double _dt) {
    float dt = static_cast<float>(_dt);
    if (menu && menu->currentMenuType == SelectionMenuType::NewCamp &&
        menu->selMenuState == SelectionMenuState::Open && !flashingEnded && flashingImg) {
        // flashingCurrentTime is both clock and alpha: it climbs to 1 and falls to 0 at 1.75 per
        // second, about 0.57 s each way, and may overshoot by one frame's step.
        if (flashingStep == 0) {
            if (flashingCurrentTime <= 1)
                flashingCurrentTime += dt * flashingSpeed;
            if (flashingCurrentTime >= 1)
                flashingStep = 1;
        } else {
            if (flashingCurrentTime >= 0)
                flashingCurrentTime -= dt * flashingSpeed;
            if (flashingCurrentTime <= 0)
                flashingStep = 0;
        }
        flashingImg->SetAlpha(flashingCurrentTime);
    }
    if (fading && menu)
        SetAlpha(menu->currentAlpha);
    auto* src = diffAudioSource ? diffAudioSource->source() : nullptr;
    if (fadingOnDiffAudio) {
        // With 0.5 s for a full fade, a 0.02 s frame adds 0.04; at 0.9 the volume jumps to 1 and
        // the fade ends.
        diffAudioCurrentValue += dt / diffAudioFadeTime;
        if (src)
            src->SetVolume(diffAudioCurrentValue);
        if (diffAudioCurrentValue >= 0.9f) {
            if (src)
                src->SetVolume(1);
            fadingOnDiffAudio = false;
        }
    }
    if (fadingOutDiffAudio) {
        diffAudioCurrentValue -= dt / diffAudioFadeTime;
        if (src)
            src->SetVolume(diffAudioCurrentValue);
        if (diffAudioCurrentValue <= 0.01f) {
            if (src)
                src->SetVolume(0);
            fadingOutDiffAudio = false;
        }
    }
}

void SelPgDiffPanelManager::OnMenuState() {
    if (!menu || menu->currentMenuType != SelectionMenuType::NewCamp)
        return;
    switch (menu->selMenuState) {
        case SelectionMenuState::Opening:
            fading = true;
            // Cleared so that the first pick of this opening fades the menu music out again.
            playingDiffAudio = false;
            break;
        case SelectionMenuState::Open:
            fading = false;
            SetAlpha(1);
            // Set after SetAlpha(1), so the blink's own alpha wins if the group also holds this
            // image.
            if (flashingImg && !flashingEnded)
                flashingImg->SetAlpha(flashingCurrentTime);
            break;
        case SelectionMenuState::Closing:
            fading = true;
            if (playingDiffAudio)
                FadeOutDiffAudio();
            break;
        case SelectionMenuState::Close:
            ResetButtons();
            fading = false;
            SetAlpha(0);
            flashingEnded = false;
            break;
    }
}

void SelPgDiffPanelManager::OnMenuType() {
    if (menu && panelContainerGo)
        panelContainerGo->SetActive(menu->currentMenuType == SelectionMenuType::NewCamp);
}

void SelPgDiffPanelManager::OnDiffPointerEnter(int _btnId) {
    for (auto* b : infoBtns)
        if (b->btnId != _btnId)
            b->SetSelected(false);
    if (overMgr)
        overMgr->ShowSelPgDiffOverPan(true, _btnId, -1);
    if (briefMgr)
        briefMgr->gameObject()->SetActive(false);
}

void SelPgDiffPanelManager::OnDiffPointerExit(int _btnId) {
    if (overMgr)
        overMgr->HideSelPgDiffOverPan();
    for (auto* b : infoBtns)
        if (b->btnId == _btnId)
            b->SetSelected(false);
    if (briefMgr)
        briefMgr->gameObject()->SetActive(true);
}

void SelPgDiffPanelManager::SetAllUnselected() {
    for (auto* b : infoBtns) b->SetSelected(false);
}

}  // namespace fb
