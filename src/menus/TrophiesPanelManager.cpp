/*
 * Shows the trophies in four sections behind tabs and lets the player open the node of an unlocked
 * one. OpenTrophiesPanel picks the first section, rebuilds the rows from the stored trophy states,
 * shows the panel and starts its music, which Update fades in and out. A row's eye button calls
 * back into OnAchsBtnEyeClick, which records a first look and loads the node. Leaving by the back
 * button or by an eye sets yetClicked, which blocks both until the panel is opened again.
 */
#include "menus/TrophiesPanelManager.h"

#include <charconv>
#include <cmath>

#include "core/GameControl.h"
#include "core/KezAchievement.h"
#include "core/LangSetter.h"
#include "menus/MenuManager.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/device/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Templates.h"
#include "platform/ui/Text.h"
#include "playerdata/AchievementsManager.h"
#include "playerdata/TrophyData.h"
#include "presentation/MainCanvasManager.h"
#include "presentation/ParticlesCameraManager.h"

namespace fb {

namespace {
// The over colour is the selected white at about 82% opacity, so a hovered tab comes close to the
// chosen one without matching it.
const Color kColorOff{0.48828125f, 0.48828125f, 0.48828125f, 0.8203125f};
const Color kColorOn{1, 1, 1, 1};
const Color kColorOver{1, 1, 1, 0.8203125f};
// Both lists and sectionIndexes share one order: tab k shows section k. The character number of
// the current slot indexes it as well, so an entry must be moved in all of them together.
constexpr std::array<const char*, 4> kTabs = {"Tabs/OstrelBtn", "Tabs/SoryalBtn", "Tabs/FerrikBtn",
                                              "Tabs/HemvarBtn"};
constexpr std::array<const char*, 4> kSections = {"Sections/Ostrel", "Sections/Soryal", "Sections/Ferrik",
                                                  "Sections/Hemvar"};

// The two effects are opposites: with the panel shown the blur is on and the particle camera off,
// and closing swaps them.
void SetMenuEffects(bool _panelShown) {
    auto* gc = GameControl::instance;
    if (!gc)
        return;
    if (gc->mainCanvasMgr)
        gc->mainCanvasMgr->SetBackBlurImgVisible(_panelShown);
    if (gc->particlesCameraMgr)
        gc->particlesCameraMgr->SetPartcilesCameraActive(!_panelShown);
}
}  // namespace

// ------------------------------------------------------------------ tab look

void ButtonTrophiesPgCustomManager::Awake() {
    // Until this runs btnImg may be null, and SetSelected then only records the choice.
    btnImg = gameObject()->GetComponent<Image>();
    // Added while the panel was hidden, it wakes when the panel is first shown, after the panel
    // has chosen its section: it keeps that choice.
    SetSelected(isCurrentSelectd);
}

void ButtonTrophiesPgCustomManager::SetSelected(bool _on) {
    isCurrentSelectd = _on;
    if (btnImg)
        btnImg->SetColor(_on ? kColorOn : kColorOff);
}

// The selected tab ignores the pointer, so moving off it cannot grey it out.
void ButtonTrophiesPgCustomManager::SetOver(bool _on) {
    if (btnImg && !isCurrentSelectd)
        btnImg->SetColor(_on ? kColorOver : kColorOff);
}

void ButtonTrophiesPgCustomManager::OnPointerEnter(const PointerEvent&) {
    SetOver(true);
}

void ButtonTrophiesPgCustomManager::OnPointerExit(const PointerEvent&) {
    SetOver(false);
}

// Focus without a pointer gives the same look as hovering.
void ButtonTrophiesPgCustomManager::OnSelect() {
    SetOver(true);
}

void ButtonTrophiesPgCustomManager::OnDeselect() {
    SetOver(false);
}

// ------------------------------------------------------------------ one row

void TrophyButtonManager::InitTrophyBtn(TrophiesPanelManager* _mgr, int _id, const std::string& _titleKey,
                                        const std::string& _descKey, bool _unlocked, bool _seen) {
    trophiesMgr = _mgr;
    btnId = _id;
    isUnlocked = _unlocked;
    // Hands the child a language key and not a finished text, adding the LangSetter if the
    // template has none. A missing child is skipped.
    auto bindKey = [this](const char* _child, const std::string& _key) {
        Object* o = gameObject()->Find(_child);
        if (!o)
            return;
        auto* ls = o->GetComponent<LangSetter>();
        if (!ls)
            ls = o->AddComponent<LangSetter>();
        ls->SetTextKeyName(_key);
    };
    bindKey("Title", _titleKey);
    bindKey("Desc", _descKey);
    Object* eye = gameObject()->Find("EyeBtn");
    eyeImgBtn = eye ? eye->GetComponent<Button>() : nullptr;
    eyeImg = eye ? eye->GetComponent<Image>() : nullptr;
    // Without an eye button the row is only text, and neither the pulse nor the click is set up.
    if (!eyeImgBtn)
        return;
    // A locked trophy keeps its eye at a quarter of the opacity, and the button takes no clicks.
    eyeImgBtn->interactable = _unlocked;
    if (eyeImg)
        eyeImg->SetAlpha(_unlocked ? 1.0f : 0.25f);
    if (!_unlocked)
        return;
    // Reached by unlocked trophies only, so a locked one does not get marked as unseen here.
    isUnseen = !_seen;
    eyeImgBtn->onClick.Subscribe([this] {
        if (trophiesMgr)
            trophiesMgr->OnAchsBtnEyeClick(btnId, !isUnseen);
    });
}

void TrophyButtonManager::Update(double _dt) {
    // A trophy not yet looked at: its eye pulses.
    if (!isUnseen || !eyeImg)
        return;
    pulse += static_cast<float>(_dt);
    // The opacity swings between 0.55 - 0.45 = 0.10 and 0.55 + 0.45 = 1.0. The factor 4 makes one
    // full pulse last 2 * pi / 4, about 1.57 seconds.
    eyeImg->SetAlpha(0.55f + 0.45f * std::cos(pulse * 4.0f));
}

// ------------------------------------------------------------------ panel

void TrophiesPanelManager::Awake() {
    SetUp();
}

void TrophiesPanelManager::OnDestroy() {
    // The handler captures this panel while the event belongs to GameControl, so it must not stay
    // subscribed once the panel is gone.
    stateSub.Reset();
}

// Gives the section that lists trophy _n, or -1 if none does. Callers must test for -1 before
// using it as an index.
int TrophiesPanelManager::SectionOf(int _n) {
    for (int k = 0; k < 4; ++k)
        for (int i : sectionIndexes[k])
            if (i == _n)
                return k;
    return -1;
}

void TrophiesPanelManager::SetUp() {
    // Awake, OpenTrophiesPanel and UpdateTrophyPanelData all call this, since the panel can be
    // filled before it wakes. Only the first call does the work; another would subscribe every
    // button twice.
    if (refSetted)
        return;
    refSetted = true;
    menuMgr = gameObject()->GetComponentInParent<MenuManager>();
    trophiesAudioSource = gameObject()->GetComponent<AudioSourceComponent>();
    for (int k = 0; k < 4; ++k) {
        Object* tab = gameObject()->Find(kTabs[k]);
        if (tab) {
            pgBtnsMgrs[k] = tab->GetComponent<ButtonTrophiesPgCustomManager>();
            if (!pgBtnsMgrs[k])
                pgBtnsMgrs[k] = tab->AddComponent<ButtonTrophiesPgCustomManager>();
            // k is captured by value, so each tab keeps its own section number after the loop has
            // moved on.
            if (auto* b = tab->GetComponent<Button>())
                b->onClick.Subscribe([this, k] {
                    if (menuMgr)
                        menuMgr->PlayMenuClickClip();
                    ShowSection(k);
                });
        }
        pgPanelGos[k] = gameObject()->Find(kSections[k]);
        // A section without content is logged and left null; its rows are later placed directly
        // under the panel.
        scrollsRects[k] = pgPanelGos[k] ? pgPanelGos[k]->Find("Viewport/Content") : nullptr;
        if (!scrollsRects[k])
            Log::Error("TrophiesPanel: section {} has no scrolling content", k);
    }
    if (Object* back = gameObject()->Find("BackButton"))
        if (auto* b = back->GetComponent<Button>())
            b->onClick.Subscribe([this] { OnBack(); });
    // Entering a node by whatever way hides an open panel and its blur, without going through
    // OnBack.
    stateSub = Subscription(GameControl::OnChangeState, GameControl::OnChangeState.Subscribe([this] {
        auto* gc = GameControl::instance;
        if (gc && gc->gameState == GameState::Node && gameObject()->activeSelf()) {
            gameObject()->SetActive(false);
            if (gc->mainCanvasMgr)
                gc->mainCanvasMgr->SetBackBlurImgVisible(false);
        }
    }));
}

void TrophiesPanelManager::UpdateTrophyPanelData() {
    SetUp();
    BuildRows();
}

void TrophiesPanelManager::BuildRows() {
    auto* gc = GameControl::instance;
    // Without achievements the method leaves at once and the rows already there stay.
    if (!gc || !gc->achsMgr)
        return;
    for (Object* content : scrollsRects)
        if (content)
            for (auto& c : content->children()) Object::Destroy(c.get());
    // Entries start as null and remain so for the rows not reached if the template is missing.
    achsBtnMgrs.assign(20, nullptr);
    const auto& achs = gc->achsMgr->achsNotSteam();
    const auto& states = gc->GetTrophiesData();
    for (int n = 0; n < 20; ++n) {
        int k = SectionOf(n);
        Object* parent = k >= 0 ? scrollsRects[k] : nullptr;
        // A trophy listed in no section is logged but still gets a row, under the panel itself.
        if (k < 0) {
            Log::Error("ERRORE CREAZIONE TROPHY BTN indice :{}", n);
            parent = gameObject();
        }
        Object* row = Templates::Instantiate("TrophyButtonContainer", parent ? parent : gameObject());
        if (!row) {
            Log::Error("TrophiesPanel: the template \"TrophyButtonContainer\" is missing");
            return;
        }
        row->name = "Trophy_" + std::to_string(n);
        row->rect.SetLocalScale({1, 1, 1});
        row->rect.localZ = 0;
        auto* mgr = row->GetComponent<TrophyButtonManager>();
        if (!mgr)
            mgr = row->AddComponent<TrophyButtonManager>();
        // Trophies beyond the end of the stored states count as locked and unseen: with 12 states,
        // numbers 12 to 19 are locked. Titles and descriptions beyond their list become empty
        // keys.
        bool unlocked = n < static_cast<int>(states.size()) && states[n].unlocked;
        bool seen = n < static_cast<int>(states.size()) && states[n].seen;
        std::string title = n < static_cast<int>(achs.size()) ? achs[n].achTitle : "";
        std::string desc = n < static_cast<int>(achs.size()) ? achs[n].achDesc : "";
        mgr->InitTrophyBtn(this, n, title, desc, unlocked, seen);
        achsBtnMgrs[n] = mgr;
    }
    // Each content is as tall as its section's list of trophies: five indexes give 5 *
    // achBtnHeight. The width is kept.
    for (int k = 0; k < 4; ++k)
        if (scrollsRects[k])
            scrollsRects[k]->rect.SetSizeDelta({scrollsRects[k]->rect.sizeDelta().x,
                                                achBtnHeight * static_cast<float>(sectionIndexes[k].size())});
}

void TrophiesPanelManager::OpenTrophiesPanel(const std::string& _lastTrophySeen) {
    SetUp();
    auto* gc = GameControl::instance;
    for (auto* t : pgBtnsMgrs)
        if (t)
            t->SetSelected(false);
    yetClicked = false;
    int section = 0;
    // The argument is either "fromMenu", which opens the section of the current character, or a
    // trophy name whose number chooses the section.
    if (_lastTrophySeen == "fromMenu") {
        if (gc && gc->GotAnyCampData())
            section = std::clamp(gc->GetCurrentPg(), 0, 3);
    } else {
        int n = 0;
        // Skips the two leading characters and reads the rest as a number: "t_12" gives 12. A name
        // of two characters or fewer has no number.
        const char* b = _lastTrophySeen.size() > 2 ? _lastTrophySeen.data() + 2 : nullptr;
        const char* e = _lastTrophySeen.data() + _lastTrophySeen.size();
        auto r = b ? std::from_chars(b, e, n) : std::from_chars_result{e, std::errc::invalid_argument};
        // The number must reach the end of the name, so "t_1x" is refused although 1 can be read.
        // Every failure is logged and leaves section 0.
        if (!b || r.ec != std::errc() || r.ptr != e) {
            Log::Error(
                "TrophiesPanelManager.OpenTrophiesPanel ::: ERRORE conversione int ultimo trofeo visto {}",
                _lastTrophySeen);
        } else if ((section = SectionOf(n)) < 0) {
            Log::Error(
                "TrophiesPanelManager.OpenTrophiesPanel ::: ERRORE ricavo sezione dall'indice trofeo {}", n);
            section = 0;
        }
    }
    BuildRows();
    // Makes the next call take effect even for the section shown last time, which ShowSection
    // would otherwise skip.
    currentSelectedPg = -1;
    ShowSection(section);
    if (menuMgr)
        menuMgr->SwitchPanel(gameObject());
    else
        gameObject()->SetActive(true);
    StartMusic();
    SetMenuEffects(true);
}

void TrophiesPanelManager::ShowSection(int _k) {
    // Choosing the tab already shown changes nothing, so its scroll position is kept.
    if (_k < 0 || _k > 3 || _k == currentSelectedPg)
        return;
    currentSelectedPg = _k;
    for (int k = 0; k < 4; ++k) {
        if (pgPanelGos[k])
            pgPanelGos[k]->SetActive(k == _k);
        if (pgBtnsMgrs[k])
            pgBtnsMgrs[k]->SetSelected(k == _k);
    }
    // A newly shown section starts from its top.
    if (scrollsRects[_k])
        scrollsRects[_k]->rect.SetAnchoredY(0);
}

void TrophiesPanelManager::StartMusic() {
    fadingOutTrophiesAudio = false;
    if (menuMgr)
        menuMgr->FadeOutMusicAudio();
    trophiesAudioCurrentValue = 0;
    if (trophiesAudioSource) {
        // The volume is set to zero before playing, so the music does not start with a burst at
        // its earlier level.
        if (auto* s = trophiesAudioSource->source())
            s->SetVolume(0);
        trophiesAudioSource->Play();
    }
    fadingOnTrophiesAudio = true;
}

// Only switches the direction; Update lowers the volume from wherever it stands, even halfway
// through the fade in.
void TrophiesPanelManager::FadeOutMusic() {
    fadingOnTrophiesAudio = false;
    fadingOutTrophiesAudio = true;
}

void TrophiesPanelManager::Update(double _dt) {
    // The fade time is what a change of 1.0 takes. With 2 seconds and a frame of 0.1 the step is
    // 0.05, so a maximum of 0.5 is reached in 10 frames, or one second.
    float step = static_cast<float>(_dt) / trophiesAudioFadeTime;
    auto* s = trophiesAudioSource ? trophiesAudioSource->source() : nullptr;
    if (fadingOnTrophiesAudio) {
        trophiesAudioCurrentValue = std::min(trophiesAudioCurrentValue + step, maxTrophiesAudioVolume);
        if (trophiesAudioCurrentValue >= maxTrophiesAudioVolume)
            fadingOnTrophiesAudio = false;
    } else if (fadingOutTrophiesAudio) {
        trophiesAudioCurrentValue -= step;
        // The last hundredth is cut to exactly zero, so the volume never goes negative and the
        // fade ends.
        if (trophiesAudioCurrentValue <= 0.01f) {
            trophiesAudioCurrentValue = 0;
            fadingOutTrophiesAudio = false;
        }
    } else {
        // With no fade running the volume is left alone.
        return;
    }
    if (s)
        s->SetVolume(trophiesAudioCurrentValue);
}

void TrophiesPanelManager::OnBack() {
    if (yetClicked)
        return;
    // Cleared only by OpenTrophiesPanel, so a second press cannot start the menu music and the
    // panel change again.
    yetClicked = true;
    if (menuMgr) {
        menuMgr->PlayMenuClickClip();
        FadeOutMusic();
        menuMgr->PlayMusicAudio();
        menuMgr->SwitchPanel(menuMgr->mainMenu);
    }
    SetMenuEffects(false);
}

void TrophiesPanelManager::OnAchsBtnEyeClick(int _n, bool _seen) {
    auto* gc = GameControl::instance;
    // The unlocked state is asked again here and not taken from the row.
    if (yetClicked || !gc || !gc->isTrophyUnlocked(_n))
        return;
    yetClicked = true;
    if (menuMgr)
        menuMgr->PlayMenuClickClip();
    // Only a first look is stored and rebuilds the rows; a trophy seen before goes straight to its
    // node.
    if (!_seen) {
        gc->UnSeenTrophyAndSave(_n);
        BuildRows();
    }
    FadeOutMusic();
    const auto& achs = gc->achsMgr ? gc->achsMgr->achsNotSteam() : std::vector<KezAchievement>{};
    // The node to load bears the achievement's name. Beyond the end of the list it is built from
    // the number, so 7 gives "t_7", the same form that OpenTrophiesPanel reads.
    std::string node = _n < static_cast<int>(achs.size()) ? achs[_n].achName : "t_" + std::to_string(_n);
    gc->LoadNodeSceneFromMenu(node, false);
}

}  // namespace fb
