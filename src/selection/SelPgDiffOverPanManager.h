/*
 * Declares the component behind one overlay that two panels share. SelPgDiffPanelManager opens it
 * with true, a difficulty index and -1 for the mode; SelPgGameModePanManager opens it with false,
 * the current difficulty and the mode, 0 or 1. The selection menu passes itself in through
 * SetReferences during Awake, as long as refSetted is still false, and both panels close the
 * overlay with HideSelPgDiffOverPan.
 */
#pragma once
// The information overlay of the difficulty and game-mode panels: the difficulty's description and
// campaign figures (lives, save slots, saves, nodes between saves) and the game mode's wording.
#include <array>
#include <string>

#include "platform/object/Component.h"
#include "platform/object/Event.h"

namespace fb {

class SelPgBriefPanelManager;
class SelPgDiffPanelManager;
class SelPgGameModePanManager;
class SelectionMenuManager;
class Text;

class SelPgDiffOverPanManager : public Component {
public:
    const char* TypeName() const override { return "SelPgDiffOverPanManager"; }
    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;

    Text* diffTitleText = nullptr;
    Text* diffMainText = nullptr;
    Text* fateTextValue = nullptr;
    Text* slotsTextValue = nullptr;
    Text* savesTextValue = nullptr;
    Text* savesFreqTextValue = nullptr;
    Text* gameInfoText = nullptr;
    Text* gameModeTitleText = nullptr;
    Text* gameModeDescText = nullptr;
    Object* explorerUnlockExplainText = nullptr;
    std::array<std::string, 4> diffTitleStrings = {"camp_level_easy", "camp_level_medium", "camp_level_hard",
                                                   "camp_level_hell"};
    std::array<std::string, 4> diffMainStringsEng, diffMainStringsIta;
    std::string gameModeInfoTextStringEng, gameModeInfoTextStringIta;
    SelectionMenuManager* menu = nullptr;
    SelPgDiffPanelManager* diffMgr = nullptr;
    SelPgGameModePanManager* modeMgr = nullptr;
    SelPgBriefPanelManager* briefMgr = nullptr;
    bool refSetted = false;

    void SetReferences(SelectionMenuManager* _menu);
    // -1 means no difficulty is picked or no mode applies, so an index has to be checked before it
    // subscripts the four-entry arrays.
    void ShowSelPgDiffOverPan(bool _fromDifPanel, int _diffIndex, int _modIndex);
    void HideSelPgDiffOverPan();

protected:
    void OnDestroy() override;

private:
    void OnMenuState();
    Subscription stateSub;
};

}  // namespace fb
