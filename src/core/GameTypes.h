#pragma once
// The small enumerations every subsystem shares. Values are stored in save files: never renumber.
#include <cstdint>
#include <string>

namespace fb {

enum class GameState {
    IntroMovie = 0,
    Menu = 1,
    TransitionToSelection = 2,
    CampaignSelection = 3,
    TransitionToMenu = 4,
    Loading = 5,
    ClearingData = 6,
    Node = 7,
    NodeOption = 8,
    NodeSave = 9,
    NodeQuestion = 10,
};

// The enumerator names are the language codes of the strings file and of the node files.
enum class CurrentLang { eng = 0, ita = 1 };

enum class ChoiceState { Unselected = 0, Selected = 1 };

// The enumerations of the save files, stored as their integer values.
enum class CampaignDifficulty : int32_t { Easy = 0, Medium = 1, Hard = 2, Hell = 3 };

// NotSetted exists only in memory before the extra-options file is read.
enum class ExplorerModeStatus : int32_t { NotSetted = 0, Locked = 1, Unlocked = 2 };

enum class TextSize : int32_t { Small = 0, Medium = 1, Large = 2, Larger = 3 };

const char* GameStateName(GameState _state);
bool ParseGameState(const std::string& _name, GameState& _out);
const char* LangCode(CurrentLang _lang);  // "eng" / "ita"
bool ParseLangCode(const std::string& _code, CurrentLang& _out);

}  // namespace fb
