/*
 * Fills and shows the overlay that explains a difficulty or a game mode. SetReferences runs first:
 * it takes the neighbouring panels from the menu, loads the long texts in both languages and hides
 * the overlay. ShowSelPgDiffOverPan rewrites every field on each call, so nothing is carried over
 * from the previous display except the layout. When a new-campaign menu starts closing,
 * OnMenuState clears the selections and hides the overlay again.
 */
#include "selection/SelPgDiffOverPanManager.h"

#include "core/GameControl.h"
#include "core/LangManager.h"
#include "platform/object/TemplateContext.h"
#include "platform/resources/ResourceStore.h"
#include "platform/ui/Text.h"
#include "selection/SelPgBriefPanelManager.h"
#include "selection/SelPgDiffPanelManager.h"
#include "selection/SelPgGameModePanManager.h"
#include "selection/SelectionMenuManager.h"

namespace fb {
namespace {
// Gives an empty string when there is no GameControl or language manager, so a label goes blank
// instead of keeping old text.
std::string Str(const std::string& _key) {
    auto* gc = GameControl::instance;
    return gc && gc->langMgr ? gc->langMgr->getString(_key) : std::string();
}
// Lets the fill code ignore labels the template did not bind.
void Put(Text* _t, const std::string& _s) {
    if (_t)
        _t->SetText(_s);
}
}  // namespace

void SelPgDiffOverPanManager::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    _ctx.BindComponent(_p, "diffTitleText", diffTitleText);
    _ctx.BindComponent(_p, "diffMainText", diffMainText);
    _ctx.BindComponent(_p, "fateTextValue", fateTextValue);
    _ctx.BindComponent(_p, "slotsTextValue", slotsTextValue);
    _ctx.BindComponent(_p, "savesTextValue", savesTextValue);
    _ctx.BindComponent(_p, "savesFreqTextValue", savesFreqTextValue);
    _ctx.BindComponent(_p, "gameInfoText", gameInfoText);
    _ctx.BindComponent(_p, "gameModeTitleText", gameModeTitleText);
    _ctx.BindComponent(_p, "gameModeDescText", gameModeDescText);
    _ctx.BindObject(_p, "explorerUnlockExplainText", explorerUnlockExplainText);
}

void SelPgDiffOverPanManager::OnDestroy() {
    stateSub.Reset();
}

// _menu must not be null, and its difficulty, mode and brief pointers must already be set: they
// are copied here once, and a later change in the menu would not be seen.
void SelPgDiffOverPanManager::SetReferences(SelectionMenuManager* _menu) {
    menu = _menu;
    diffMgr = _menu->selPgDiffMgr;
    modeMgr = _menu->selPgGameModeMgr;
    briefMgr = _menu->selPgBriefMgr;
    for (int i = 0; i < 4; ++i) {
        diffMainStringsEng[i] =
            ResourceStore::LoadText("Menu/DiffText/" + std::to_string(i) + "_ENG").value_or("");
        diffMainStringsIta[i] =
            ResourceStore::LoadText("Menu/DiffText/" + std::to_string(i) + "_ITA").value_or("");
    }
    gameModeInfoTextStringEng = ResourceStore::LoadText("Menu/GameModeText/eng").value_or("");
    gameModeInfoTextStringIta = ResourceStore::LoadText("Menu/GameModeText/ita").value_or("");
    stateSub = Subscription(SelectionMenuManager::OnChangeSelMenuState,
                            SelectionMenuManager::OnChangeSelMenuState.Subscribe([this] { OnMenuState(); }));
    refSetted = true;
    // Hiding the object does not undo the event subscription made above, which is held separately
    // until OnDestroy.
    gameObject()->SetActive(false);
}

void SelPgDiffOverPanManager::ShowSelPgDiffOverPan(bool _fromDifPanel, int _diffIndex, int _modIndex) {
    // Clears the selection in the panel that did not ask, so information buttons of both panels
    // are not lit together.
    if (_fromDifPanel) {
        if (modeMgr)
            modeMgr->SetAllUnselected();
    } else if (diffMgr) {
        diffMgr->SetAllUnselected();
    }
    // _modIndex 1 means explorer and -1 means whichever mode is currently chosen; 0 describes the
    // standard mode even while explorer is chosen.
    bool explorer = _modIndex == 1 || (_modIndex == -1 && modeMgr && modeMgr->isExplorerMode);
    if (_diffIndex < 0 || _diffIndex > 3)
        _diffIndex = 1;  // none chosen yet reads as Medium
    // Chosen on each call, so a language change shows at the next opening.
    bool ita = GameControl::instance && GameControl::instance->currentLang == CurrentLang::ita;
    Put(diffTitleText, Str(diffTitleStrings[_diffIndex]));
    Put(diffMainText, ita ? diffMainStringsIta[_diffIndex] : diffMainStringsEng[_diffIndex]);
    std::vector<int32_t> infos = GameControl::instance ? GameControl::instance->GetDifficultyInfos(_diffIndex)
                                                       : std::vector<int32_t>{};
    // Guarantees four entries for the reads below: a shorter or empty list is filled up with
    // zeros. Without a GameControl the first three values read 0 and the save frequency reads as a
    // dash.
    infos.resize(4, 0);
    // Explorer mode shows an infinity sign here, whatever number the difficulty gives.
    Put(fateTextValue, explorer ? "\u221E" : std::to_string(infos[0]));
    Put(slotsTextValue, std::to_string(infos[1]));
    Put(savesTextValue, std::to_string(infos[2]));
    // A frequency of 0 is shown as a dash, not as a number.
    Put(savesFreqTextValue, infos[3] == 0 ? "-" : std::to_string(infos[3]));
    Put(gameInfoText, ita ? gameModeInfoTextStringIta : gameModeInfoTextStringEng);
    Put(gameModeTitleText, explorer ? Str("game_mode_explorer_text") : "Standard");
    Put(gameModeDescText, Str(explorer ? "game_mode_explorer_desc_text" : "game_mode_standard_desc_text"));
    // The title's parent is the block that gets moved, so the title must stay a direct child of it
    // in the template.
    if (diffTitleText && diffTitleText->gameObject()->parent()) {
        Object* block = diffTitleText->gameObject()->parent();
        Vec2 p = block->rect.anchoredPosition();
        if (_fromDifPanel) {
            if (explorerUnlockExplainText)
                explorerUnlockExplainText->SetActive(false);
            // Only y changes; x keeps its value from the layout. A difficulty puts the block at 0,
            // the explorer mode at 180 together with its unlock explanation, and any other mode
            // index at 106 without it.
            block->rect.SetAnchoredPosition({p.x, 0});
        } else {
            if (explorerUnlockExplainText)
                explorerUnlockExplainText->SetActive(_modIndex == 1);
            block->rect.SetAnchoredPosition({p.x, _modIndex == 1 ? 180.f : 106.f});
        }
    }
    // Activated last, when all texts and positions are in place.
    gameObject()->SetActive(true);
}

void SelPgDiffOverPanManager::HideSelPgDiffOverPan() {
    gameObject()->SetActive(false);
}

// Reacts only to Closing, and only for a new campaign; other menu types and states leave the
// overlay as it is.
void SelPgDiffOverPanManager::OnMenuState() {
    if (!menu || menu->currentMenuType != SelectionMenuType::NewCamp ||
        menu->selMenuState != SelectionMenuState::Closing)
        return;
    if (diffMgr)
        diffMgr->SetAllUnselected();
    if (modeMgr)
        modeMgr->SetAllUnselected();
    // The brief is made active again, so it is there at the next opening even if the menu closes
    // while the overlay is up.
    if (briefMgr)
        briefMgr->gameObject()->SetActive(true);
    HideSelPgDiffOverPan();
}

}  // namespace fb
