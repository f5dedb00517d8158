/*
 * Runs the option menu and the audio and video settings panels. A panel loads the stored values
 * from GameControl into a working copy and a Temp copy; controls change the working copy and apply
 * it at once where it can be heard or seen, and Back compares the two. If they differ, a confirm
 * sub-panel saves the working copy or reloads the stored one. Main, confirm and reset sub-panels
 * take turns receiving input through GiveInput. Leaving goes through ReturnFromSettingsPanel,
 * which picks the menu by game state.
 */
#include "menus/SettingsPanels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "choices/ChoiceButtonMgr.h"
#include "choices/ChoicesManager.h"
#include "core/GameControl.h"
#include "core/KEZUtility.h"
#include "core/LangManager.h"
#include "core/NodeManager.h"
#include "menus/MenuManager.h"
#include "platform/audio/Mixer.h"
#include "platform/device/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/InputReceiver.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "presentation/BookManager.h"
#include "presentation/MainCanvasManager.h"
#include "presentation/ParticlesCameraManager.h"

namespace fb {

namespace {

// Logs the path when the object or its Button is absent and returns null, which lets Bind skip
// that button and the rest of the panel still be wired.
Button* FindButton(Object* _root, const std::string& _path) {
    Object* o = _root ? _root->Find(_path) : nullptr;
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    if (!b)
        Log::Error("Settings: no button {}", _path);
    return b;
}

// Reuses a receiver already on the object and adds one otherwise, so that GiveInput has something
// to switch on each sub-panel.
InputReceiver* RayOf(Object* _o) {
    if (!_o)
        return nullptr;
    auto* r = _o->GetComponent<InputReceiver>();
    return r ? r : _o->AddComponent<InputReceiver>();
}

void Bind(Object* _root, const std::string& _path, std::function<void()> _fn) {
    if (Button* b = FindButton(_root, _path))
        b->onClick.Subscribe(std::move(_fn));
}

void ClickSound(MenuManager* _m) {
    if (_m)
        _m->PlayMenuClickClip();
}

// The position is the channel number everywhere: in lvls, in the switch of SetLvl and in the
// argument order of SaveAudioSetting. Reordering the names alone would bind a row to another
// channel's volume.
constexpr std::array<const char*, 4> kChannelRows = {"Master", "Music", "Voice", "Efx"};

}  // namespace

// Converts a 0 to 100 level to decibels: 100 gives 0 dB, 50 about -6 dB and 10 gives -20 dB. Zero
// and below return -144 early, since the logarithm of 0 is minus infinity; levels above 100 are
// cut to 0 dB.
float AudioLevelToDb(float _level) {
    if (_level <= 0)
        return -144.0f;
    return 20.0f * std::log10(std::min(_level, 100.0f) / 100.0f);
}

// Blur and particles are switched in opposition: the blur image shows while the particle camera is
// off, and the other way round.
void ShowSettingsBackdrop(bool _on) {
    auto* gc = GameControl::instance;
    if (!gc)
        return;
    if (gc->mainCanvasMgr)
        gc->mainCanvasMgr->SetBackBlurImgVisible(_on);
    if (gc->particlesCameraMgr)
        gc->particlesCameraMgr->SetPartcilesCameraActive(!_on);
}

// The same panels open from the main menu and over a node. Only in the Menu state did their
// OnEnable put up the backdrop, so only there is it taken down; in other states the way back is
// the node option menu.
void ReturnFromSettingsPanel(MenuManager* _menuMgr) {
    auto* gc = GameControl::instance;
    if (!gc || !_menuMgr)
        return;
    if (gc->gameState == GameState::Menu) {
        ShowSettingsBackdrop(false);
        _menuMgr->SwitchPanel(_menuMgr->optionMenu);
    } else {
        _menuMgr->SwitchPanel(_menuMgr->nodeOptionMenu);
    }
}

// ------------------------------------------------------------------ option menu

void OptionMenuManager::Awake() {
    // Go refuses to act without this manager, so an option menu placed outside a MenuManager has
    // buttons that do nothing.
    menuMgr = gameObject()->GetComponentInParent<MenuManager>();
    Object* root = gameObject();
    Bind(root, "Buttons/AudioButton", [this] { OnAudioBtn(); });
    Bind(root, "Buttons/VideoButton", [this] { OnVideoBtn(); });
    Bind(root, "Buttons/LangButton", [this] { OnLangBtn(); });
    Bind(root, "Buttons/CreditsButton", [this] { OnCreditsBtn(); });
    Bind(root, "BackButton", [this] { OnBackBtn(); });
}

void OptionMenuManager::OnEnable() {
    // Go sets this flag when it leaves the menu; clearing it on each showing makes the buttons
    // work again after a return.
    someBtnPressed = false;
}

void OptionMenuManager::Go(Object* _panel, const char* _what) {
    if (someBtnPressed || !menuMgr)
        return;
    ClickSound(menuMgr);
    // Tested before the flag is set: a missing panel leaves the menu open, and its other buttons
    // must still respond.
    if (!_panel) {
        Log::Info("OptionMenu: the {} panel is not in the menus", _what);
        return;
    }
    someBtnPressed = true;
    menuMgr->SwitchPanel(_panel);
}

void OptionMenuManager::OnAudioBtn() {
    Go(menuMgr ? menuMgr->audioPanelGo : nullptr, "audio");
}
void OptionMenuManager::OnVideoBtn() {
    Go(menuMgr ? menuMgr->videoPanelGo : nullptr, "video");
}
void OptionMenuManager::OnLangBtn() {
    Go(menuMgr ? menuMgr->langPanelGo : nullptr, "language");
}
void OptionMenuManager::OnCreditsBtn() {
    Go(menuMgr ? menuMgr->creditsMenu : nullptr, "credits");
}
void OptionMenuManager::OnBackBtn() {
    Go(menuMgr ? menuMgr->mainMenu : nullptr, "main");
}

// ------------------------------------------------------------------ audio panel

void AudioSettingPanelMgr::InitAudioSettingPanel() {
    // OnEnable calls this on each showing, while the subscriptions below may be made only once.
    if (refSetted)
        return;
    menuMgr = gameObject()->GetComponentInParent<MenuManager>();
    mainAudioPanelGo = gameObject()->Find("MainAudioPanel");
    confirmAudioPanelGo = gameObject()->Find("ConfirmAudioPanel");
    defaultResetPanelGo = gameObject()->Find("ResetToDefaultPanel");
    // Leaves before anything is subscribed and with refSetted still false, so the next showing
    // tries again without doubling a handler.
    if (!mainAudioPanelGo || !confirmAudioPanelGo || !defaultResetPanelGo) {
        Log::Error("AudioSettingPanel: a sub-panel is missing");
        return;
    }
    mainRay = RayOf(mainAudioPanelGo);
    confirmRay = RayOf(confirmAudioPanelGo);
    defaultResetRay = RayOf(defaultResetPanelGo);
    Bind(mainAudioPanelGo, "BackButton", [this] { OnBack(); });
    Bind(mainAudioPanelGo, "ResetButton", [this] { OnReset(); });
    Bind(confirmAudioPanelGo, "YesButton", [this] { OnConfirm(true); });
    Bind(confirmAudioPanelGo, "NoButton", [this] { OnConfirm(false); });
    Bind(defaultResetPanelGo, "YesButton", [this] { OnResetAnswer(true); });
    Bind(defaultResetPanelGo, "NoButton", [this] { OnResetAnswer(false); });
    for (int i = 0; i < 4; ++i) {
        std::string row = std::string(kChannelRows[i]) + "Row/";
        Object* s = mainAudioPanelGo->Find(row + "Slider");
        Object* f = mainAudioPanelGo->Find(row + "InputField");
        sliders[i] = s ? s->GetComponent<Slider>() : nullptr;
        inputFields[i] = f ? f->GetComponent<InputField>() : nullptr;
        // An incomplete row gets no handlers but does not stop the others; SetLoadedAudioValues
        // still sends its stored level to the mixer.
        if (!sliders[i] || !inputFields[i]) {
            Log::Error("AudioSettingPanel: row {} is incomplete", kChannelRows[i]);
            continue;
        }
        // The same 0 to 100 range that OnManualEdit clamps to and AudioLevelToDb expects.
        sliders[i]->minValue = 0;
        sliders[i]->maxValue = 100;
        sliders[i]->onValueChanged.Subscribe([this, i](float _v) { SetLvl(i, _v); });
        inputFields[i]->onEndEdit.Subscribe([this, i](const std::string& _t) { OnManualEdit(i, _t); });
    }
    confirmAudioPanelGo->SetActive(false);
    defaultResetPanelGo->SetActive(false);
    GiveInput(mainRay);
    refSetted = true;
    SetLoadedAudioValues();
}

void AudioSettingPanelMgr::OnEnable() {
    InitAudioSettingPanel();
    auto* gc = GameControl::instance;
    // Over a node the backdrop is left as it is, matching ReturnFromSettingsPanel, which removes
    // it only in the Menu state.
    if (gc && gc->gameState == GameState::Menu)
        ShowSettingsBackdrop(true);
    SetLoadedAudioValues();
}

// Enables the given receiver and disables the other two, so the main panel cannot be clicked while
// a question lies over it.
void AudioSettingPanelMgr::GiveInput(InputReceiver* _to) {
    for (InputReceiver* r : {mainRay, confirmRay, defaultResetRay})
        if (r)
            r->SetInputEnabled(r == _to);
}

void AudioSettingPanelMgr::SetLoadedAudioValues() {
    auto* gc = GameControl::instance;
    if (!gc)
        return;
    std::vector<float> v = gc->GetAudioSetting();
    // A short list leaves levels, sliders and mixer as they were, and keeps v[i] below within
    // bounds.
    if (v.size() < 4)
        return;
    for (int i = 0; i < 4; ++i) {
        // Both copies become equal here, which is what makes OnBack see no unsaved change after a
        // load.
        lvls[i] = lvlsTemp[i] = v[i];
        if (sliders[i])
            sliders[i]->SetValueWithoutNotify(v[i]);
        // The slider was set without raising its event, so the mixer and the number field are
        // brought up to date by this direct call, once per channel.
        SetLvl(i, v[i]);
    }
}

void AudioSettingPanelMgr::SetLvl(int _channel, float _l) {
    // Only the working copy changes; lvlsTemp keeps the stored level until a save or a reload. The
    // mixer follows immediately, so a drag is heard before it is confirmed.
    lvls[_channel] = _l;
    float db = AudioLevelToDb(_l);
    if (auto* gc = GameControl::instance; gc && gc->masterMixer) {
        switch (_channel) {
            case 0:
                gc->masterMixer->SetFloat("masterVol", db);
                break;
            case 1:
                gc->masterMixer->SetFloat("musicVol", db);
                break;
            case 2:
                // One voice slider drives two mixer parameters, the book's voice and the voice of
                // the choices, with the same value.
                gc->masterMixer->SetFloat("voiceBookVol", db);
                gc->masterMixer->SetFloat("voiceChoicesVol", db);
                break;
            default:
                gc->masterMixer->SetFloat("efxVol", db);
                break;
        }
    }
    // The cast drops the fraction: a slider at 62.7 shows 62 while lvls keeps 62.7. Writing
    // without notification avoids reporting the text as an edit by the player.
    if (inputFields[_channel])
        inputFields[_channel]->SetTextWithoutNotify(std::to_string(static_cast<int>(_l)));
}

void AudioSettingPanelMgr::OnManualEdit(int _channel, const std::string& _text) {
    // Text that is not a whole number counts as 0.
    char* end = nullptr;
    // strtol reads the leading digits, so "12abc" gives 12, while "abc" or an empty field consumes
    // nothing and becomes 0. The clamp then turns 250 into 100 and -5 into 0.
    long n = std::strtol(_text.c_str(), &end, 10);
    if (end == _text.c_str())
        n = 0;
    n = std::clamp(n, 0L, 100L);
    // With a slider the level travels through its change event into SetLvl; without one SetLvl is
    // called directly.
    if (sliders[_channel])
        sliders[_channel]->SetValue(static_cast<float>(n));
    else
        SetLvl(_channel, static_cast<float>(n));
    // A value the slider already had raises no change: the field still shows the clamped number.
    if (inputFields[_channel])
        inputFields[_channel]->SetTextWithoutNotify(std::to_string(n));
}

void AudioSettingPanelMgr::OnBack() {
    ClickSound(menuMgr);
    // Compares the exact floats, not the shown numbers: moving from 62 to 62.7 asks for
    // confirmation although the field reads 62 both times.
    if (lvls != lvlsTemp) {
        confirmAudioPanelGo->SetActive(true);
        GiveInput(confirmRay);
        return;
    }
    ReturnFromSettingsPanel(menuMgr);
}

void AudioSettingPanelMgr::OnConfirm(bool _yes) {
    ClickSound(menuMgr);
    auto* gc = GameControl::instance;
    if (_yes && gc) {
        gc->SaveAudioSetting(lvls[0], lvls[1], lvls[2], lvls[3]);
        lvlsTemp = lvls;
    } else {
        // The mixer already plays the unsaved levels, so refusing reloads the stored ones and
        // sends them through SetLvl again.
        SetLoadedAudioValues();
    }
    confirmAudioPanelGo->SetActive(false);
    GiveInput(mainRay);
    ReturnFromSettingsPanel(menuMgr);
}

void AudioSettingPanelMgr::OnReset() {
    ClickSound(menuMgr);
    defaultResetPanelGo->SetActive(true);
    GiveInput(defaultResetRay);
}

void AudioSettingPanelMgr::OnResetAnswer(bool _yes) {
    ClickSound(menuMgr);
    if (_yes && GameControl::instance) {
        GameControl::instance->ResetAudioPrefsToDefault();
        // The reset is stored at once, not left for Back to confirm; reloading shows the defaults
        // and evens out both copies.
        SetLoadedAudioValues();
    }
    defaultResetPanelGo->SetActive(false);
    GiveInput(mainRay);
}

// ------------------------------------------------------------------ video panel

void VideoSettingPanelManager::InitVideoSettingPanel() {
    // Same scheme as the audio panel: wired on the first complete initialisation, with refSetted
    // set only after all three sub-panels were found.
    if (refSetted)
        return;
    menuMgr = gameObject()->GetComponentInParent<MenuManager>();
    mainVideoPanel = gameObject()->Find("MainVideoPanel");
    confirmVideoPanelGo = gameObject()->Find("ConfirmVideoPanel");
    defaultResetPanelGo = gameObject()->Find("ResetToDefaultPanel");
    if (!mainVideoPanel || !confirmVideoPanelGo || !defaultResetPanelGo) {
        Log::Error("VideoSettingPanel: a sub-panel is missing");
        return;
    }
    mainRay = RayOf(mainVideoPanel);
    confirmRay = RayOf(confirmVideoPanelGo);
    defaultResetRay = RayOf(defaultResetPanelGo);
    Bind(mainVideoPanel, "BackButton", [this] { OnBack(); });
    Bind(mainVideoPanel, "ResetButton", [this] { OnReset(); });
    // The effects setting has two values, so both arrows do the same toggle and need no direction,
    // unlike the size arrows.
    Bind(mainVideoPanel, "EfxRow/Left", [this] { OnEfxArrow(); });
    Bind(mainVideoPanel, "EfxRow/Right", [this] { OnEfxArrow(); });
    Bind(mainVideoPanel, "SizeRow/Left", [this] { OnSizeArrow(-1); });
    Bind(mainVideoPanel, "SizeRow/Right", [this] { OnSizeArrow(1); });
    Bind(confirmVideoPanelGo, "YesButton", [this] { OnConfirm(true); });
    Bind(confirmVideoPanelGo, "NoButton", [this] { OnConfirm(false); });
    Bind(defaultResetPanelGo, "YesButton", [this] { OnResetAnswer(true); });
    Bind(defaultResetPanelGo, "NoButton", [this] { OnResetAnswer(false); });
    Object* e = mainVideoPanel->Find("EfxRow/Value");
    Object* s = mainVideoPanel->Find("SizeRow/Value");
    efxBtnText = e ? e->GetComponent<Text>() : nullptr;
    textSizeText = s ? s->GetComponent<Text>() : nullptr;
    confirmVideoPanelGo->SetActive(false);
    defaultResetPanelGo->SetActive(false);
    GiveInput(mainRay);
    refSetted = true;
    SetLoadedVideoValues();
}

void VideoSettingPanelManager::OnEnable() {
    InitVideoSettingPanel();
    auto* gc = GameControl::instance;
    if (gc && gc->gameState == GameState::Menu)
        ShowSettingsBackdrop(true);
    SetLoadedVideoValues();
}

void VideoSettingPanelManager::GiveInput(InputReceiver* _to) {
    for (InputReceiver* r : {mainRay, confirmRay, defaultResetRay})
        if (r)
            r->SetInputEnabled(r == _to);
}

void VideoSettingPanelManager::SetLoadedVideoValues() {
    auto* gc = GameControl::instance;
    if (!gc)
        return;
    std::vector<float> v = gc->GetVideoPreferences();
    if (v.size() < 2)
        return;
    // The first stored number is a flag for "disabled": 1 turns the effects off, anything else
    // leaves them on.
    videoEfxDisabled = videoEfxDisabledTemp = v[0] == 1;
    // The clamp keeps the index valid for the label lookup in UpdateLabels; a stored 7 becomes 3.
    textCurrentSizeIndex = textCurrentSizeIndexTemp = std::clamp(static_cast<int>(v[1]), 0, 3);
    textCurrentSize = static_cast<TextSize>(textCurrentSizeIndex);
    UpdateLabels();
}

void VideoSettingPanelManager::UpdateLabels() {
    auto* gc = GameControl::instance;
    if (!gc || !gc->langMgr)
        return;
    if (efxBtnText)
        efxBtnText->SetText(gc->langMgr->getString(efxBtnTextStrings[videoEfxDisabled ? 1 : 0]));
    if (textSizeText)
        textSizeText->SetText(gc->langMgr->getString(textSizeStrings[textCurrentSizeIndex]));
}

void VideoSettingPanelManager::OnEfxArrow() {
    ClickSound(menuMgr);
    videoEfxDisabled = !videoEfxDisabled;
    UpdateLabels();
}

void VideoSettingPanelManager::OnSizeArrow(int _step) {
    ClickSound(menuMgr);
    // Wraps over four sizes: a right step from 3 gives 4, which becomes 0. The result must stay
    // within 0 to 3, as UpdateLabels indexes textSizeStrings with it.
    textCurrentSizeIndex =
        static_cast<int>(KEZUtility::MathMod(static_cast<float>(textCurrentSizeIndex + _step), 4));
    textCurrentSize = static_cast<TextSize>(textCurrentSizeIndex);
    UpdateLabels();
    // The new size is tried out on the node behind the panel, without saving; from the main menu
    // only the label changes.
    auto* gc = GameControl::instance;
    if (gc && gc->gameState == GameState::NodeOption)
        PreviewSizeOnNode();
}

void VideoSettingPanelManager::PreviewSizeOnNode() {
    auto* node = GameControl::instance ? GameControl::instance->nodeMgr.get() : nullptr;
    if (!node)
        return;
    if (node->bookMgr) {
        // A book still laying out its words is left alone, and so are the choices.
        if (!node->bookMgr->lastWordDone)
            return;
        node->bookMgr->ResizeBook(textCurrentSizeIndex);
    }
    if (node->choicesMgr)
        for (ChoiceButtonMgr* b : node->choicesMgr->choiceBtns)
            if (b)
                b->OnTextResize(textCurrentSizeIndex);
}

void VideoSettingPanelManager::OnBack() {
    ClickSound(menuMgr);
    // Only the end result counts: two clicks on an effects arrow, or four right steps of the size,
    // bring back the stored values and leave without a question.
    if (videoEfxDisabled == videoEfxDisabledTemp && textCurrentSizeIndex == textCurrentSizeIndexTemp) {
        ReturnFromSettingsPanel(menuMgr);
        return;
    }
    confirmVideoPanelGo->SetActive(true);
    GiveInput(confirmRay);
}

void VideoSettingPanelManager::OnConfirm(bool _yes) {
    ClickSound(menuMgr);
    auto* gc = GameControl::instance;
    if (_yes && gc) {
        gc->SaveVideoPreferences(videoEfxDisabled, textCurrentSize);
        // Saving makes the working values the new reference for the comparison in OnBack.
        videoEfxDisabledTemp = videoEfxDisabled;
        textCurrentSizeIndexTemp = textCurrentSizeIndex;
        if (gc->particlesCameraMgr)
            gc->particlesCameraMgr->SetEfxActivationByPlayerPref();
    } else {
        // Remembered first because the reload overwrites the index; the comparison then tells
        // whether the node still shows a size that was refused.
        int previewed = textCurrentSizeIndex;
        SetLoadedVideoValues();
        // A size previewed on the node goes back with the panel.
        if (previewed != textCurrentSizeIndex && gc && gc->gameState == GameState::NodeOption)
            PreviewSizeOnNode();
    }
    confirmVideoPanelGo->SetActive(false);
    GiveInput(mainRay);
    ReturnFromSettingsPanel(menuMgr);
}

void VideoSettingPanelManager::OnReset() {
    ClickSound(menuMgr);
    defaultResetPanelGo->SetActive(true);
    GiveInput(defaultResetRay);
}

void VideoSettingPanelManager::OnResetAnswer(bool _yes) {
    ClickSound(menuMgr);
    auto* gc = GameControl::instance;
    if (_yes && gc) {
        gc->ResetVideoPrefsToDefault();
        // Reloads the defaults into both copies, so Back does not ask about them.
        SetLoadedVideoValues();
        if (gc->particlesCameraMgr) {
            gc->particlesCameraMgr->SetEfxActivationByPlayerPref();
            gc->particlesCameraMgr->SetPartcilesCameraActive(false);
        }
    }
    // Either answer returns to the main sub-panel and stays in the settings, whereas OnConfirm
    // leaves them.
    defaultResetPanelGo->SetActive(false);
    GiveInput(mainRay);
}

}  // namespace fb
