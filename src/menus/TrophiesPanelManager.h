#pragma once
// The trophies panel: the 20 trophies in four sections, one per character, chosen by tabs. A won
// trophy's eye plays its own node; one won but not yet looked at pulses until it is opened. The
// panel plays its own music over the menu music, faded in and out.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Event.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Sprite.h"

namespace fb {

class AudioSourceComponent;
class Button;
class Image;
class MenuManager;
class Text;
class TrophiesPanelManager;

// The look of one character tab: off, over while the pointer or the keyboard selection is on it,
// and on once it is the shown section.
class ButtonTrophiesPgCustomManager : public Component,
                                      public IPointerEnterHandler,
                                      public IPointerExitHandler,
                                      public ISelectHandler,
                                      public IDeselectHandler {
public:
    const char* TypeName() const override { return "ButtonTrophiesPgCustomManager"; }
    Image* btnImg = nullptr;
    bool isCurrentSelectd = false;
    void SetSelected(bool _on);
    void SetOver(bool _on);

    void OnPointerEnter(const PointerEvent& _e) override;
    void OnPointerExit(const PointerEvent& _e) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Awake() override;
};

// One trophy row.
class TrophyButtonManager : public Component {
public:
    const char* TypeName() const override { return "TrophyButtonManager"; }
    TrophiesPanelManager* trophiesMgr = nullptr;
    Button* eyeImgBtn = nullptr;
    Image* eyeImg = nullptr;
    int btnId = -1;
    bool isUnseen = false;
    bool isUnlocked = false;

    void InitTrophyBtn(TrophiesPanelManager* _mgr, int _id, const std::string& _titleKey,
                       const std::string& _descKey, bool _unlocked, bool _seen);

protected:
    void Update(double _dt) override;

private:
    float pulse = 0;
};

class TrophiesPanelManager : public Component {
public:
    const char* TypeName() const override { return "TrophiesPanelManager"; }

    static constexpr std::array<std::array<int, 5>, 4> sectionIndexes = {{
        {0, 12, 13, 14, 15},  // Ostrel
        {1, 16, 17, 18, 19},  // Soryal
        {2, 4, 5, 6, 7},      // Ferrik
        {3, 8, 9, 10, 11},    // Hemvar
    }};
    static constexpr float achBtnHeight = 140;
    static constexpr float maxTrophiesAudioVolume = 0.5f;
    static constexpr float trophiesAudioFadeTime = 0.5f;

    std::array<ButtonTrophiesPgCustomManager*, 4> pgBtnsMgrs{};
    std::array<Object*, 4> pgPanelGos{};
    std::array<Object*, 4> scrollsRects{};
    std::vector<TrophyButtonManager*> achsBtnMgrs;
    int currentSelectedPg = -1;
    AudioSourceComponent* trophiesAudioSource = nullptr;
    float trophiesAudioCurrentValue = 0;
    bool fadingOnTrophiesAudio = false, fadingOutTrophiesAudio = false;
    bool yetClicked = false;
    bool refSetted = false;

    void OpenTrophiesPanel(const std::string& _lastTrophySeen);
    void UpdateTrophyPanelData();
    void OnAchsBtnEyeClick(int _n, bool _seen);
    void ShowSection(int _k);
    void OnBack();
    // The section that holds trophy _n, -1 for none.
    static int SectionOf(int _n);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update(double _dt) override;

private:
    void SetUp();
    void BuildRows();
    void StartMusic();
    void FadeOutMusic();
    MenuManager* menuMgr = nullptr;
    Subscription stateSub;
    Subscription unlockSub;
};

}  // namespace fb
