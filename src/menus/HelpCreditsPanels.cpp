/*
 * Runs two menu panels: paged help and scrolling credits with their own music. Each finds its
 * controls on first enable and resets its view on every enable. Help pages are slices of one
 * table, shown in three fixed slots. The credits' Update moves the content and ramps the volume,
 * while CreditsScrollViewManager passes wheel and drag events to the panel, which pauses or shifts
 * the automatic scroll. The back buttons leave through MenuManager.
 */
#include "menus/HelpCreditsPanels.h"

#include "core/GameControl.h"
#include "core/LangManager.h"
#include "menus/MenuManager.h"
#include "menus/SettingsPanels.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/device/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace fb {

// The order matters: an entry's index also picks its text, so "Menu/choiceHelp" at index 9 goes
// with "help_text_9". Moving or inserting an entry means renumbering the texts after it. The
// number is the icon's scale in x and y.
const std::array<GameHelpPanelManager::Entry, GameHelpPanelManager::entryCount>
    GameHelpPanelManager::entries = {{
        {"Menu/Buttons/lock", 0.65f},
        {"Sprites/SaveNodeIconOff_nuova", 1},
        {"Menu/SaveNodeIconHelpX", 1},
        {"Menu/Button_option_off", 1},
        {"Menu/MenuIconFateHelp1", 1},
        {"Menu/Button_booo_off", 1},
        {"Menu/ButtonAudioOff", 1},
        {"Menu/MenuInterfaceSlashedOff", 1},
        {"Menu/MenuInterfaceOff", 1},
        {"Menu/choiceHelp", 1.25f},
        {"Menu/choiceImpHelp", 1.25f},
        {"Menu/ChoiceVoiceOff", 1},
        {"Menu/choiceGenericHelp", 1.25f},
        {"Sprites/Market_Icon_off", 0.85f},
        {"Menu/ArrowsHelp", 1.75f},
        {"Book/icona15", 0.8f},
        {"Menu/MoreHelp", 0.8f},
        {"Icons/Icons__0006_025", 1.75f},
    }};

// ------------------------------------------------------------------ help

void GameHelpPanelManager::SetUp() {
    // OnEnable calls this at every opening, but the buttons must be subscribed only once, or one
    // press would turn several pages.
    if (refSetted)
        return;
    refSetted = true;
    menuMgr = gameObject()->GetComponentInParent<MenuManager>();
    const char* slots[] = {"Entries/One", "Entries/Two", "Entries/Three"};
    for (int j = 0; j < 3; ++j) {
        Object* s = gameObject()->Find(slots[j]);
        Object* img = s ? s->Find("Image") : nullptr;
        Object* txt = s ? s->Find("Text") : nullptr;
        images[j] = img ? img->GetComponent<Image>() : nullptr;
        textes[j] = txt ? txt->GetComponent<Text>() : nullptr;
        // An incomplete slot is only logged; ShowPage skips whichever part is missing.
        if (!images[j] || !textes[j])
            Log::Error("HelpPanel: entry slot {} is incomplete", j);
    }
    auto btn = [this](const char* _n) {
        Object* o = gameObject()->Find(_n);
        return o ? o->GetComponent<Button>() : nullptr;
    };
    leftBtn = btn("LeftArrow");
    rightBtn = btn("RightArrow");
    if (leftBtn)
        leftBtn->onClick.Subscribe([this] { OnArrow(-1); });
    if (rightBtn)
        rightBtn->onClick.Subscribe([this] { OnArrow(1); });
    if (Button* back = btn("BackButton"))
        back->onClick.Subscribe([this] { OnBack(); });
}

void GameHelpPanelManager::OnEnable() {
    SetUp();
    ShowSettingsBackdrop(true);
    // ShowPage does not touch the arrows, so they are set here to match the first page: nothing to
    // the left, more to the right.
    if (leftBtn)
        leftBtn->gameObject()->SetActive(false);
    if (rightBtn)
        rightBtn->gameObject()->SetActive(true);
    ShowPage(0);
}

void GameHelpPanelManager::OnDisable() {
    ShowSettingsBackdrop(false);
}

// The page must lie between 0 and lastPage, because the table is indexed without a check; OnArrow
// clamps it before calling.
void GameHelpPanelManager::ShowPage(int _p) {
    currentPageIndex = _p;
    auto* gc = GameControl::instance;
    for (int j = 0; j < 3; ++j) {
        int e = _p * spritesForPage + j;
        if (images[j]) {
            // If the sprite fails to load, the slot keeps its previous picture but still takes the
            // new entry's scale.
            if (auto s = Sprite::Load(entries[e].sprite))
                images[j]->SetSprite(*s);
            images[j]->gameObject()->rect.SetLocalScale({entries[e].scale, entries[e].scale, 1});
        }
        if (textes[j] && gc && gc->langMgr)
            textes[j]->SetText(gc->langMgr->getString("help_text_" + std::to_string(e)));
    }
}

void GameHelpPanelManager::OnArrow(int _step) {
    if (menuMgr)
        menuMgr->PlayMenuClickClip();
    int p = currentPageIndex + _step;
    // The two ends are tested separately so that leaving one brings its arrow back. From page 1 a
    // step of -1 gives p = 0, which hides the left arrow, and the second test shows the right one
    // again if more pages follow.
    if (p <= 0) {
        p = 0;
        if (leftBtn)
            leftBtn->gameObject()->SetActive(false);
    } else if (leftBtn) {
        leftBtn->gameObject()->SetActive(true);
    }
    if (p >= lastPage) {
        p = lastPage;
        if (rightBtn)
            rightBtn->gameObject()->SetActive(false);
    } else if (rightBtn) {
        rightBtn->gameObject()->SetActive(true);
    }
    ShowPage(p);
}

void GameHelpPanelManager::OnBack() {
    if (!menuMgr)
        return;
    menuMgr->PlayMenuClickClip();
    menuMgr->SwitchPanel(menuMgr->mainMenu);
}

// ------------------------------------------------------------------ credits

void CreditsPanelManager::SetUp() {
    if (refSetted)
        return;
    refSetted = true;
    menuMgr = gameObject()->GetComponentInParent<MenuManager>();
    scrollContent = gameObject()->Find("ScrollView/Viewport/Content");
    if (!scrollContent)
        Log::Error("CreditsPanel: no scrolling content");
    creditsAudioSource = gameObject()->GetComponent<AudioSourceComponent>();
    if (Object* b = gameObject()->Find("BackButton"))
        if (auto* btn = b->GetComponent<Button>())
            btn->onClick.Subscribe([this] { OnBack(); });
}

void CreditsPanelManager::OnEnable() {
    SetUp();
    isBackBtnPressed = false;
    isManualDragging = false;
    currentPosY = 0;
    if (scrollContent)
        scrollContent->rect.SetAnchoredY(0);
    // OnBack leaves this flag set, so it is cleared here to keep an old fade from acting on the
    // new opening.
    fadingOutCreditsAudio = false;
    if (menuMgr)
        menuMgr->FadeOutMusicAudio();
    creditsAudioCurrentValue = 0;
    if (creditsAudioSource) {
        // The volume goes to zero before Play so that the music starts silent; Update then raises
        // it.
        if (auto* s = creditsAudioSource->source())
            s->SetVolume(0);
        creditsAudioSource->Play();
    }
    fadingOnCreditsAudio = true;
}

void CreditsPanelManager::Update(double _dt) {
    float dt = static_cast<float>(_dt);
    // The automatic scroll rests during a drag, which moves the content itself, and after the back
    // button is pressed.
    if (!isManualDragging && !isBackBtnPressed) {
        currentPosY += dt * speed;
        if (scrollContent)
            scrollContent->rect.SetAnchoredY(currentPosY);
    }
    auto* s = creditsAudioSource ? creditsAudioSource->source() : nullptr;
    if (fadingOnCreditsAudio) {
        creditsAudioCurrentValue += dt / creditsAudioFadeTime;
        // The ramp adds dt / creditsAudioFadeTime per frame and jumps to full at 0.9, so fading in
        // takes about nine tenths of that time.
        if (creditsAudioCurrentValue >= 0.9f) {
            creditsAudioCurrentValue = 1;
            fadingOnCreditsAudio = false;
        }
        if (s)
            s->SetVolume(creditsAudioCurrentValue);
    } else if (fadingOutCreditsAudio) {
        creditsAudioCurrentValue -= dt / creditsAudioFadeTime;
        // Near silence the volume snaps to zero and the source is stopped, so it does not go on
        // playing unheard.
        if (creditsAudioCurrentValue <= 0.01f) {
            creditsAudioCurrentValue = 0;
            fadingOutCreditsAudio = false;
            if (creditsAudioSource)
                creditsAudioSource->Stop();
        }
        if (s)
            s->SetVolume(creditsAudioCurrentValue);
    }
}

void CreditsPanelManager::OnWheel(float _deltaY) {
    // The sign is flipped: a delta of 2 moves the content by -50. Storing the result in
    // currentPosY lets the automatic scroll carry on from there.
    currentPosY += _deltaY * -25.0f;
    if (scrollContent)
        scrollContent->rect.SetAnchoredY(currentPosY);
}

void CreditsPanelManager::OnBeginManualDrag() {
    isManualDragging = true;
}

// A drag moves the content directly and leaves currentPosY behind until OnEndManualDrag.
void CreditsPanelManager::OnManualDrag(float _dy) {
    if (scrollContent)
        scrollContent->rect.SetAnchoredY(scrollContent->rect.anchoredPosition().y + _dy);
}

void CreditsPanelManager::OnEndManualDrag() {
    // Reading the position back makes the scroll resume where the drag ended; otherwise the next
    // Update would jump to the place where it began.
    if (scrollContent)
        currentPosY = scrollContent->rect.anchoredPosition().y;
    isManualDragging = false;
}

void CreditsPanelManager::OnBack() {
    // Only the first press counts until OnEnable clears the flag. Without a menu manager there is
    // nowhere to go, so the press is ignored before anything changes.
    if (isBackBtnPressed || !menuMgr)
        return;
    isBackBtnPressed = true;
    menuMgr->PlayMenuClickClip();
    fadingOnCreditsAudio = false;
    fadingOutCreditsAudio = true;
    // The panel's own fade-out would stop with the panel: the music is cut here instead.
    if (creditsAudioSource)
        creditsAudioSource->Stop();
    // The menu music, faded out in OnEnable, is started again once the credits music has stopped
    // and before the panel is switched.
    menuMgr->PlayMusicAudio();
    menuMgr->SwitchPanel(menuMgr->optionMenu);
}

void CreditsScrollViewManager::Start() {
    // The panel is looked up among the parents; while it is not found, the handlers below ignore
    // their events.
    panelMgr = gameObject()->GetComponentInParent<CreditsPanelManager>();
}
void CreditsScrollViewManager::OnScroll(const PointerEvent& _e) {
    if (panelMgr)
        panelMgr->OnWheel(_e.scrollDelta.y);
}
void CreditsScrollViewManager::OnBeginDrag(const PointerEvent&) {
    if (panelMgr)
        panelMgr->OnBeginManualDrag();
}
void CreditsScrollViewManager::OnDrag(const PointerEvent& _e) {
    // Only the vertical movement is used, passed on as it comes, with no factor like the one for
    // the wheel.
    if (panelMgr)
        panelMgr->OnManualDrag(_e.delta.y);
}
void CreditsScrollViewManager::OnEndDrag(const PointerEvent&) {
    if (panelMgr)
        panelMgr->OnEndManualDrag();
}

}  // namespace fb
