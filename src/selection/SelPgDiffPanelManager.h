#pragma once
// The four difficulties of a new campaign: a pick unlocks confirm, lights its button, and swaps
// the menu music for the difficulty's own; a highlight blinks until the first pick. Each difficulty
// has an information button that opens the overlay with the campaign figures.
#include <array>
#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "platform/object/Component.h"
#include "platform/object/Event.h"
#include "platform/object/Geometry.h"
#include "platform/ui/Sprite.h"
#include "selection/AlphaGroup.h"

namespace fb {

class AudioSourceComponent;
class Button;
class Image;
class SelPgBriefPanelManager;
class SelPgDiffBtnManager;
class SelPgDiffOverPanManager;
class SelectionMenuManager;
class Text;

class SelPgDiffPanelManager : public Component {
public:
    const char* TypeName() const override { return "SelPgDiffPanelManager"; }
    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;

    std::vector<Button*> diffButtons;  // set in the template, in difficulty order
    std::vector<SelPgDiffBtnManager*> infoBtns;
    std::vector<Text*> panelTexts;
    Image* flashingImg = nullptr;
    Object* panelContainerGo = nullptr;
    Color textSelectedColor{0, 0, 0, 1};
    Color textUnselectedColor{0.77734375f, 0.61328125f, 0.32421875f, 1};
    std::array<std::string, 4> spriteNames = {"Citizen", "Soldier", "Hero", "Legend"};
    std::array<std::optional<Sprite>, 4> spritesOn, spritesOff;
    CampaignDifficulty diffSelected = CampaignDifficulty::Easy;
    int32_t currentDiffIndex = -1;
    bool fading = false;
    bool flashingEnded = false;
    float flashingCurrentTime = 0;
    int32_t flashingStep = 0;
    float flashingSpeed = 1.75f;
    AudioSourceComponent* diffAudioSource = nullptr;
    std::array<std::string, 4> diffClips = {"undesidered/Forgia", "undesidered/Bastioni",
                                            "undesidered/Phoenix_wolf", "undesidered/Abomination"};
    bool playingDiffAudio = false, fadingOnDiffAudio = false, fadingOutDiffAudio = false;
    float diffAudioCurrentValue = 0;
    float diffAudioFadeTime = 0.5f;
    bool refSetted = false;
    SelectionMenuManager* menu = nullptr;
    SelPgDiffOverPanManager* overMgr = nullptr;
    SelPgBriefPanelManager* briefMgr = nullptr;

    void InitSelPgDiffPanel(SelectionMenuManager* _menu);
    void OnDifficultyBtn(CampaignDifficulty _diff);
    void OnDiffPointerEnter(int _btnId);
    void OnDiffPointerExit(int _btnId);
    void SetAllUnselected();
    void FadeOutDiffAudio();
    // Keyboard: the next (or previous) difficulty, from the first when none is chosen.
    void StepDifficulty(bool _next);

protected:
    void OnDestroy() override;
    void Update(double _dt) override;

private:
    void ResetButtons();
    void SwitchMusic(int _d);
    void SetAlpha(float _a);
    void OnMenuState();
    void OnMenuType();
    AlphaGroup group;
    Subscription stateSub, typeSub;
};

}  // namespace fb
