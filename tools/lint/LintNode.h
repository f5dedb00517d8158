#pragma once
// What the linter keeps of one node file: the values the node reader would produce, each with the
// line it came from, plus which language entries were actually written.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fb {

// The texts of one language entry of a story, choice or trophy.
struct LintLangEntry {
    int line = 0;
    std::optional<std::string> text;   // story text, choice text or trophy title
    std::optional<std::string> voice;  // voicepath, or the trophy description
};

struct LintLayer {
    int line = 0;
    std::string type;
    std::string path;
    std::string particleEfx;  // carried over from earlier layers
};

struct LintChoice {
    int line = 0;
    int position = 0;
    std::string nextNode;  // carried over from earlier choices
    int nextNodeLine = 0;
    std::string iconPath;  // carried over
    int iconPathLine = 0;
    std::string needVisit;
    int needVisitLine = 0;
    std::string excluded;
    int excludedLine = 0;
    std::map<std::string, LintLangEntry> langs;  // by language code, as written on this choice
};

struct LintSoundItem {
    int line = 0;
    int groupId = 0;   // the group's id
    std::string path;  // carried over within its group; empty when none was written yet
};

struct LintDeadEntry {
    bool set = false;
    std::string node = "0";
    int line = 0;
};

struct LintAchievement {
    int line = 0;
    std::string name;
    bool isSteam = false;
    std::map<std::string, LintLangEntry> langs;  // text = title, voice = description
};

struct LintNode {
    std::string file;       // file name without extension: what choices and dead lists name
    std::string path;       // "Nodes/<file>.xml"
    bool readable = false;  // well formed, with the sections the reader needs
    int line = 1;           // the <node> element
    std::string name;
    std::string character;
    bool dead = false;
    bool circular = false;
    bool movie = false;
    std::string backPath;
    int backLine = 0;
    std::vector<LintLayer> layers;
    int storyLine = 0;
    std::map<std::string, LintLangEntry> story;  // by language code, last entry wins
    bool hasChoices = false;
    int choicesLine = 0;
    std::vector<LintChoice> choices;
    int soundscapeLine = 0;
    std::vector<LintSoundItem> soundItems;
    bool hasDead = false;
    int deadLine = 0;
    std::array<LintDeadEntry, 4> deadList;
    std::optional<LintAchievement> achievement;

    bool IsTrophy() const { return name.size() >= 2 && name.compare(0, 2, "t_") == 0; }
    bool IsFinal() const { return name == "final"; }
    bool IsGameOver() const { return name == "gameOver"; }
    // Trophy, final and game-over nodes show no choices; the player leaves them with the skip button.
    bool IsEnding() const { return IsTrophy() || IsFinal() || IsGameOver(); }
    bool OffersChoices() const { return !movie && !dead && !IsEnding(); }
};

}  // namespace fb
