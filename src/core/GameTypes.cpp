/*
 * Converts game states and languages to their text names and back. The state names stand in
 * enumerator order, so a state's value is its index; the parsers match case exactly and leave the
 * output untouched when they return false.
 */
#include "core/GameTypes.h"

namespace fb {
namespace {
constexpr const char* kStateNames[] = {
    "IntroMovie",       "Menu",     "TransitionToSelection", "CampaignSelection",
    "TransitionToMenu", "Loading",  "ClearingData",          "Node",
    "NodeOption",       "NodeSave", "NodeQuestion"};
}

const char* GameStateName(GameState _state) {
    int i = static_cast<int>(_state);
    // The table ends at index 10, so a value such as 11 gives "?", which ParseGameState does not
    // accept back.
    return (i >= 0 && i <= 10) ? kStateNames[i] : "?";
}

bool ParseGameState(const std::string& _name, GameState& _out) {
    for (int i = 0; i <= 10; ++i) {
        if (_name == kStateNames[i]) {
            _out = static_cast<GameState>(i);
            return true;
        }
    }
    return false;
}

const char* LangCode(CurrentLang _lang) {
    return _lang == CurrentLang::ita ? "ita" : "eng";
}

bool ParseLangCode(const std::string& _code, CurrentLang& _out) {
    if (_code == "eng")
        _out = CurrentLang::eng;
    else if (_code == "ita")
        _out = CurrentLang::ita;
    else
        return false;
    return true;
}

}  // namespace fb
