#pragma once
// The options menu and its audio and video panels. The audio and video panels preview a change at
// once (the mixer, the particle camera, the node's book and choices) and store it only when the
// player confirms; declining fills the panel again from the stored values.
#include <array>
#include <string>

#include "core/GameTypes.h"
#include "platform/object/Component.h"

namespace fb {

class Button;
class InputField;
class InputReceiver;
class MenuManager;
class Slider;
class Text;

// Maps a level of 0 ... 100 to the mixer's decibels: 20 log10(L / 100), -144 dB for silence.
float AudioLevelToDb(float _level);

// The option menu's buttons: audio, video, language, credits and back to the main menu.
class OptionMenuManager : public Component {
public:
    const char* TypeName() const override { return "OptionMenuManager"; }
    void OnAudioBtn();
    void OnVideoBtn();
    void OnLangBtn();
    void OnCreditsBtn();
    void OnBackBtn();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Go(Object* _panel, const char* _what);
    MenuManager* menuMgr = nullptr;
    bool someBtnPressed = false;
};

// The return from a settings panel: to the options menu from the main menu, to the in-node option
// panel over a node; the backdrop and particle camera follow.
void ReturnFromSettingsPanel(MenuManager* _menuMgr);
// What every settings panel does when shown from the main menu.
void ShowSettingsBackdrop(bool _on);

class AudioSettingPanelMgr : public Component {
public:
    const char* TypeName() const override { return "AudioSettingPanelMgr"; }

    std::array<Slider*, 4> sliders{};  // master, music, voice, efx
    std::array<InputField*, 4> inputFields{};
    std::array<float, 4> lvls{50, 50, 50, 50};
    std::array<float, 4> lvlsTemp{50, 50, 50, 50};
    Object* mainAudioPanelGo = nullptr;
    Object* confirmAudioPanelGo = nullptr;
    Object* defaultResetPanelGo = nullptr;
    InputReceiver* mainRay = nullptr;
    InputReceiver* confirmRay = nullptr;
    InputReceiver* defaultResetRay = nullptr;
    bool refSetted = false;

    void InitAudioSettingPanel();
    void SetLoadedAudioValues();
    void SetMasterLvl(float _l) { SetLvl(0, _l); }
    void SetMusicLvl(float _l) { SetLvl(1, _l); }
    void SetVoiceLvl(float _l) { SetLvl(2, _l); }
    void SetSfxLvl(float _l) { SetLvl(3, _l); }
    void OnManualEdit(int _channel, const std::string& _text);
    void OnBack();
    void OnConfirm(bool _yes);
    void OnReset();
    void OnResetAnswer(bool _yes);

protected:
    void OnEnable() override;

private:
    void SetLvl(int _channel, float _l);
    void GiveInput(InputReceiver* _to);
    MenuManager* menuMgr = nullptr;
};

class VideoSettingPanelManager : public Component {
public:
    const char* TypeName() const override { return "VideoSettingPanelManager"; }

    bool videoEfxDisabled = false;
    bool videoEfxDisabledTemp = false;
    int textCurrentSizeIndex = 1;
    TextSize textCurrentSize = TextSize::Medium;
    int textCurrentSizeIndexTemp = 1;
    static constexpr std::array<const char*, 4> textSizeStrings = {"small", "medium", "large", "larger"};
    static constexpr std::array<const char*, 2> efxBtnTextStrings = {"yes_btn", "no_btn"};
    Text* efxBtnText = nullptr;
    Text* textSizeText = nullptr;
    Object* mainVideoPanel = nullptr;
    Object* confirmVideoPanelGo = nullptr;
    Object* defaultResetPanelGo = nullptr;
    InputReceiver* mainRay = nullptr;
    InputReceiver* confirmRay = nullptr;
    InputReceiver* defaultResetRay = nullptr;
    bool refSetted = false;

    void InitVideoSettingPanel();
    void SetLoadedVideoValues();
    void OnEfxArrow();
    void OnSizeArrow(int _step);
    void OnBack();
    void OnConfirm(bool _yes);
    void OnReset();
    void OnResetAnswer(bool _yes);

protected:
    void OnEnable() override;

private:
    void UpdateLabels();
    void PreviewSizeOnNode();
    void GiveInput(InputReceiver* _to);
    MenuManager* menuMgr = nullptr;
};

}  // namespace fb
