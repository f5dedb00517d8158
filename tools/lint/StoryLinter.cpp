/*
 * Checks a story's resources as a whole: each node against the rules, and nodes, traps, strings,
 * trophies and assets against one another. Run reads the files first, then the optional catalogue,
 * and from both the nodes and the trap solutions builds the graph and the visit order. The checks
 * that follow only read this shared state and write to the report, so they must come after
 * BuildGraph. Content that could not be read is left out of the checks, but the name of such a
 * node still counts as existing.
 */
#include "StoryLinter.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "LintValues.h"
#include "NodeFileLinter.h"
#include "VisitCondition.h"
#include "platform/io/Files.h"

namespace fb {

namespace fs = std::filesystem;

namespace {

// The order matters: the same index picks a character's entry in StartingNodes, SelectionNodes and
// a node's dead list.
const char* const kCharacters[] = {"OSTREL", "SORYAL", "FERRIK", "HEMVAR"};
const char* const kLanguages[] = {"eng", "ita"};
const std::vector<std::string> kPictureExtensions = {".png", ".jpg", ".jpeg", ".webp"};
const std::vector<std::string> kParticleExtensions = {".json"};
const int kTrophyCount = 20;

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string Upper(std::string _text) {
    for (auto& c : _text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return _text;
}

bool IsAssetNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Gives an empty string for a missing language entry, a missing text and a text of blanks alike.
// Callers that must tell a missing entry from an empty one look into the map themselves, as
// CheckChoices does.
std::string Text(const std::map<std::string, LintLangEntry>& _langs, const std::string& _lang) {
    auto it = _langs.find(_lang);
    if (it == _langs.end() || !it->second.text)
        return "";
    return std::string(LintValues::Trim(*it->second.text));
}

// Reads the second value of a language entry. For story and choices that is the voice path;
// CheckAchievement uses the same slot for the trophy description.
std::string Second(const std::map<std::string, LintLangEntry>& _langs, const std::string& _lang) {
    auto it = _langs.find(_lang);
    if (it == _langs.end() || !it->second.voice)
        return "";
    return std::string(LintValues::Trim(*it->second.voice));
}

// Lets a message point at the language entry when there is one, and at the enclosing element
// otherwise.
int EntryLine(const std::map<std::string, LintLangEntry>& _langs, const std::string& _lang, int _fallback) {
    auto it = _langs.find(_lang);
    return it == _langs.end() ? _fallback : it->second.line;
}

std::string ChoiceLabel(const LintChoice& _choice) {
    return "choice " + std::to_string(_choice.position);
}

// The trophy number of a name "t_<n>", as the trophies service reads it; nothing when unreadable.
std::optional<int> TrophyNumber(const std::string& _name) {
    // Fewer than three characters leaves no room for a digit, so "t_" alone is refused here;
    // all_of would accept its empty remainder.
    if (_name.size() < 3 || _name.compare(0, 2, "t_") != 0)
        return std::nullopt;
    std::string digits = _name.substr(2);
    // Digits only, so "t_-1" and "t_5a" give nothing rather than a number. The range is left to
    // the callers, which compare with kTrophyCount.
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return LintValues::ParseInt(digits);
}

// Quotes each name and puts the separator between names only: two names joined with " and " give
// one separator, a single name gives none.
std::string JoinNames(const std::vector<std::string>& _names, const std::string& _with) {
    std::string out;
    for (size_t i = 0; i < _names.size(); ++i) {
        if (i)
            out += _with;
        out += LintValues::Quote(_names[i]);
    }
    return out;
}

}  // namespace

// One node per character, in the order of kCharacters. The list feeds the visit order, the thick
// outlines in the drawing and the roots of CheckReachability.
const std::vector<std::string>& StoryLinter::StartingNodes() {
    static const std::vector<std::string> nodes = {"n0099", "n0098", "n0001", "n0134"};
    return nodes;
}

// Where each character continues after a choice with the target "Selection", in the order of
// kCharacters. The second and third entries differ from StartingNodes, so the two lists cannot
// stand in for each other.
const std::vector<std::string>& StoryLinter::SelectionNodes() {
    static const std::vector<std::string> nodes = {"n0099", "n0131", "n0048", "n0134"};
    return nodes;
}

StoryLinter::StoryLinter(LintOptions _options) : options(std::move(_options)) {}

// The report is borrowed for the length of this call; the helpers reach it through the member, so
// they work only while Run is active. The order is fixed: the trap destinations from ReadFiles are
// needed by BuildGraph, and the visit order it creates is used by the checks for conditions,
// trophies and reachability.
void StoryLinter::Run(LintReport& _report) {
    report = &_report;
    ReadFiles();
    ReadCatalogue();
    BuildGraph();
    for (auto& [file, node] : nodes) {
        // An unreadable node has been reported while reading. It stays in the map, so links to it
        // are not also reported as broken.
        if (node.readable)
            CheckNode(node);
    }
    CheckTraps();
    CheckTrophies();
    CheckReachability();
    report = nullptr;
}

// Fills the nodes, the strings and the trap files. A missing folder or file does not stop the
// reading, so one run can report the problems of all three sources.
void StoryLinter::ReadFiles() {
    fs::path root(options.resources);
    fs::path nodesDir = root / "Nodes";
    if (!fs::is_directory(nodesDir)) {
        report->Error("Nodes", 0, "no Nodes folder: the story has no nodes");
    } else {
        for (auto& name : Files::ListFolder(nodesDir.string())) {
            fs::path p = nodesDir / name;
            // Other extensions and folders are passed over without a message; the comparison is
            // case-sensitive, so "n0001.XML" is not taken as a node.
            if (p.extension() != ".xml" || !fs::is_regular_file(p))
                continue;
            std::string stem = p.stem().string();
            auto text = Files::ReadText(p.string());
            if (!text) {
                report->Error("Nodes/" + name, 0, "cannot be read");
                continue;
            }
            // The key is the file name without extension, since links between nodes name files;
            // the name written inside the node plays no part here.
            nodes.emplace(stem, NodeFileLinter::Lint(stem, *text, *report));
        }
    }

    fs::path langFile = root / StringsFileLinter::kPath;
    // A missing file and a failed read both end as nullopt and so share one message.
    if (auto text = fs::is_regular_file(langFile) ? Files::ReadText(langFile.string()) : std::nullopt) {
        strings.Lint(*text, *report);
    } else {
        report->Error(StringsFileLinter::kPath, 0, "the strings file is missing or cannot be read");
    }

    // The game loads every text resource of the folder, in name order; a later trap file of the same
    // trap decides, so the order is kept.
    fs::path trapDir = root / "TrapNodeSolutions";
    if (fs::is_directory(trapDir)) {
        std::set<std::string> stems;
        for (auto& name : Files::ListFolder(trapDir.string())) {
            fs::path p = trapDir / name;
            std::string ext = p.extension().string();
            if (!fs::is_regular_file(p) || (ext != ".json" && ext != ".txt" && ext != ".xml"))
                continue;
            std::string path = "TrapNodeSolutions/" + name;
            // For "a.json" and "a.txt" the stem is "a" both times, so the second one in name order
            // gets the warning. It is still read and checked below.
            if (!stems.insert(p.stem().string()).second) {
                report->Warning(path, 0,
                                "another trap file has the same name without extension: only one is loaded");
            }
            auto text = Files::ReadText(p.string());
            if (!text) {
                report->Error(path, 0, "cannot be read");
                continue;
            }
            traps.push_back(TrapFileLinter::Lint(path, *text, *report));
        }
    }
    for (auto& trap : traps) {
        // Plain assignment makes the last readable file for a trap win, even when its destination
        // is empty. The key is the trap name from the content, not the file name.
        if (trap.readable)
            trapDestination[trap.nodeTrapName] = trap.Destination();
    }
}

// The catalogue is optional. Without it CheckAsset can judge only the form of an asset name, and
// CheckVoice compares voice names with the expected ones instead.
void StoryLinter::ReadCatalogue() {
    if (!options.catalogue) {
        report->Warning("Nodes", 0, "no catalogue given (--catalogue): story-pack assets are not checked");
        return;
    }
    auto text = Files::ReadText(*options.catalogue);
    if (!text) {
        report->Error(*options.catalogue, 0, "the catalogue cannot be read");
        return;
    }
    // The result of Load decides whether assets are looked up at all, so a catalogue that fails to
    // load does not turn every asset into an error.
    haveCatalogue = catalogue.Load(*options.catalogue, *text, *report);
}

// Tells whether the player can die at this node. A node marked dead counts unless it is a movie or
// an ending; any other node needs a choice to "nodeDead" that it really offers. The trap edges,
// the visit order, the trap check and the game-over check all rest on this answer.
bool StoryLinter::CanDie(const LintNode& _node) const {
    if (_node.dead)
        return !_node.movie && !_node.IsEnding();
    if (!_node.OffersChoices())
        return false;
    return std::any_of(_node.choices.begin(), _node.choices.end(),
                       [](const LintChoice& c) { return c.nextNode == "nodeDead"; });
}

// Turns the nodes into graph nodes, then their choices, dead lists and traps into edges, and last
// creates the visit order. Edges to names without a node file are added too, so that the drawing
// can show them as missing.
void StoryLinter::BuildGraph() {
    const auto& starts = StartingNodes();
    for (auto& [file, node] : nodes) {
        std::string label = file;
        std::string attributes;
        if (!node.readable) {
            label += "\n(not readable)";
            attributes = "color=red, style=dashed";
        } else {
            if (!node.character.empty())
                label += "\n" + node.character;
            // The first matching kind decides the look: a trophy node that is also marked dead is
            // drawn as a trophy, and a movie marked dead as a movie.
            if (node.IsTrophy()) {
                attributes = "shape=ellipse, color=goldenrod";
            } else if (node.IsFinal()) {
                attributes = "shape=doubleoctagon, color=darkgreen";
            } else if (node.IsGameOver()) {
                attributes = "shape=octagon, style=filled, fillcolor=gray80";
            } else if (node.movie) {
                attributes = "shape=hexagon";
            } else if (node.dead) {
                attributes = "shape=octagon, color=red";
            }
        }
        if (std::find(starts.begin(), starts.end(), file) != starts.end()) {
            // The outline is added to the look chosen above, not put in its place; the comma is
            // needed only when there are attributes already.
            attributes += attributes.empty() ? "penwidth=3" : ", penwidth=3";
        }
        graph.AddNode(file, label, attributes);
    }
    auto add = [&](const std::string& _from, const std::string& _to, StoryGraph::EdgeKind _kind,
                   const std::string& _label) {
        graph.AddEdge({_from, _to, _kind, _label});
    };
    // Remembers whether any link leads to "demo", which needs no node file. Without the
    // stand-alone node added after the loop, the drawing would show it as missing.
    bool usesDemo = false;
    for (auto& [file, node] : nodes) {
        if (!node.readable)
            continue;
        if (node.movie) {
            // Only the first choice counts for a movie node, in line with the warning CheckChoices
            // gives for the others.
            if (!node.choices.empty() && !node.choices[0].nextNode.empty()) {
                add(file, node.choices[0].nextNode, StoryGraph::EdgeKind::Choice, "after the movie");
                usesDemo |= node.choices[0].nextNode == "demo";
            }
        } else if (node.OffersChoices()) {
            for (auto& choice : node.choices) {
                const std::string label = "c" + std::to_string(choice.position);
                const std::string& next = choice.nextNode;
                // Death adds no choice edge. Where the node goes on after a death is added further
                // down as a trap edge, if there is a solution.
                if (next.empty() || next == "nodeDead")
                    continue;
                if (next == "Selection") {
                    // One hand-over choice becomes an edge for each character. Choice 2, for
                    // example, gives "c2 hand-over to OSTREL" to n0099, "c2 hand-over to SORYAL"
                    // to n0131, and so on.
                    for (size_t i = 0; i < SelectionNodes().size(); ++i) {
                        add(file, SelectionNodes()[i], StoryGraph::EdgeKind::HandOver,
                            label + " hand-over to " + kCharacters[i]);
                    }
                    continue;
                }
                usesDemo |= next == "demo";
                add(file, next, StoryGraph::EdgeKind::Choice, label);
            }
        }
        // Every dead list counts, used or not: a take-over is a way into a node.
        for (size_t i = 0; i < node.deadList.size(); ++i) {
            const auto& entry = node.deadList[i];
            // An unset entry, an empty name and "0" all mean that there is no take-over for this
            // character.
            if (entry.set && !entry.node.empty() && entry.node != "0") {
                add(file, entry.node, StoryGraph::EdgeKind::DeadList, kCharacters[i]);
                usesDemo |= entry.node == "demo";
            }
        }
        if (CanDie(node)) {
            auto trap = trapDestination.find(file);
            // A trap file alone adds no edge: the node must also be able to die, and the solution
            // must name a destination.
            if (trap != trapDestination.end() && !trap->second.empty()) {
                add(file, trap->second, StoryGraph::EdgeKind::Trap, "trap");
            }
        }
    }
    // A real node file called "demo" keeps its own label and look.
    if (usesDemo && !IsNode("demo"))
        graph.AddNode("demo", "demo\n(thank-you screen)", "shape=plaintext");
    std::map<std::string, VisitOrder::NodeKind> kinds;
    for (auto& [file, node] : nodes) {
        auto trap = trapDestination.find(file);
        bool toSolution = trap != trapDestination.end() && !trap->second.empty();
        // The first flag marks a movie, the second a node where a death is possible and no trap
        // solution leads on. For an unreadable node both are false.
        kinds[file] = {node.readable && node.movie, node.readable && CanDie(node) && !toSolution};
    }
    // Built last, because it works from the graph and every edge must be in it by now.
    visits.emplace(graph, std::move(kinds), StartingNodes());
}

void StoryLinter::CheckNode(const LintNode& _node) {
    // Endings are exempt from the character rule.
    if (!_node.IsEnding()) {
        // Compared in upper case, so "Ostrel" is accepted as OSTREL.
        std::string upper = Upper(_node.character);
        bool known = std::any_of(std::begin(kCharacters), std::end(kCharacters),
                                 [&](const char* c) { return upper == c; });
        if (!known) {
            report->Warning(_node.path, _node.line,
                            _node.character.empty()
                                ? "node names no character: its assets cannot be placed in a character's pack"
                                : "character " + LintValues::Quote(_node.character) +
                                      " is not one of OSTREL, SORYAL, FERRIK, HEMVAR");
        }
    }
    CheckBackground(_node);
    CheckLayersAndSound(_node);
    CheckStory(_node);
    CheckChoices(_node);
    CheckDeadList(_node);
    CheckAchievement(_node);
}

// Three cases with different sources: a movie node keeps its movie in the background path, a
// trophy node takes a built-in picture, and any other node a picture from a story pack. Only a
// missing movie is an error when the path is empty; a missing picture is a warning.
void StoryLinter::CheckBackground(const LintNode& _node) {
    int line = _node.backLine ? _node.backLine : _node.line;
    if (_node.movie) {
        if (_node.backPath.empty()) {
            report->Error(_node.path, line, "movie node names no movie (background path)");
        } else {
            CheckAsset(_node.backPath, "movies/<name>", "movie", "movie", _node.path, line);
        }
        return;
    }
    if (_node.backPath.empty()) {
        report->Warning(_node.path, line, "node has no background picture: it shows black");
    } else if (_node.IsTrophy()) {
        // Trophy nodes are played from the trophies panel and take their picture from the built-in
        // resources, not from a story pack.
        if (LintValues::StartsWith(_node.backPath, "backs/") ||
            (haveCatalogue && catalogue.Find(_node.backPath))) {
            // Returning here keeps the same path from being reported a second time as a missing
            // built-in resource.
            report->Error(
                _node.path, line,
                "trophy background " + LintValues::Quote(_node.backPath) +
                    " is a story-pack picture, but trophy nodes load their picture from the built-in "
                    "resources");
            return;
        }
        CheckBuiltIn(_node.backPath, kPictureExtensions, "trophy background", _node.path, line);
    } else {
        CheckAsset(_node.backPath, "backs/<name>", "picture", "background", _node.path, line);
    }
}

void StoryLinter::CheckLayersAndSound(const LintNode& _node) {
    if (_node.movie) {
        // A movie node plays its movie only: layers and soundscape are never loaded.
        return;
    }
    for (auto& layer : _node.layers) {
        if (layer.type == "layer") {
            if (layer.path.empty()) {
                report->Error(_node.path, layer.line, "picture layer has no path");
            } else {
                CheckAsset(layer.path, "layers/<set>/<name>", "picture", "layer", _node.path, layer.line);
            }
        } else if (layer.type == "particles") {
            if (layer.particleEfx.empty()) {
                report->Error(_node.path, layer.line, "particle layer names no particleEFX");
            } else {
                // Particle effects are built-in files: a particleEFX "rain" is looked for as
                // Particles/rain.json under each resource root.
                CheckBuiltIn("Particles/" + layer.particleEfx, kParticleExtensions, "particle effect",
                             _node.path, layer.line);
            }
        } else if (layer.type != "anim") {
            // The type "anim" passes without a message and without a check of its path; any other
            // unknown type ends here.
            report->Warning(_node.path, layer.line,
                            layer.type.empty() ? "layer has no type: it draws nothing (layer or particles)"
                                               : "layer type " + LintValues::Quote(layer.type) +
                                                     " draws nothing (layer or particles)");
        }
    }
    bool anyPath = false;
    for (auto& item : _node.soundItems) {
        if (item.path.empty())
            continue;
        // Set for any item with a path, even one in a group that never plays. Such an item gets
        // its own warning below, not the one about the fallback music.
        anyPath = true;
        if (item.groupId == 0) {
            CheckAsset(item.path, "music/<name>", "music", "music", _node.path, item.line);
        } else if (item.groupId == 1) {
            CheckAsset(item.path, "sfx/<set>/<name>", "sfx", "sound effect", _node.path, item.line);
        } else {
            report->Warning(_node.path, item.line,
                            "sound in a group with id " + std::to_string(item.groupId) +
                                " never plays (0: music, 1: sound effects)");
        }
    }
    // A node without a recorded soundscape line gets no warning here.
    if (_node.soundscapeLine && !anyPath) {
        report->Warning(_node.path, _node.soundscapeLine,
                        "soundscape names no sound: a fallback music plays");
    }
}

// Checks one voice path, for the narration and for choices alike. The wrong language is tested
// first to give the clearer message: "voices/eng/n0001" used for ita is reported as a voice of eng
// and goes no further, while CheckAsset would only say that the form is wrong.
void StoryLinter::CheckVoice(const LintNode& _node, const std::string& _voice, const std::string& _lang,
                             const std::string& _expected, const std::string& _what, int _line) {
    auto parts = LintValues::Split(_voice, '/');
    if (parts.size() == 3 && parts[0] == "voices" && parts[1] != _lang) {
        report->Error(
            _node.path, _line,
            _what + " " + LintValues::Quote(_voice) + " is a voice of " + parts[1] + ", not of " + _lang);
        return;
    }
    CheckAsset(_voice, "voices/" + _lang + "/<node>", "voice", _what, _node.path, _line);
    // Without a catalogue nobody can say whether the voice exists, so its name is compared with
    // the usual one. With a catalogue the lookup in CheckAsset decides, and an unusual name that
    // exists is accepted.
    if (!haveCatalogue && parts.size() == 3 && parts[0] == "voices" && _voice != _expected) {
        report->Warning(_node.path, _line,
                        _what + " " + LintValues::Quote(_voice) + " is not named " +
                            LintValues::Quote(_expected) + " as the story packs name it");
    }
}

void StoryLinter::CheckStory(const LintNode& _node) {
    // A missing <story> element has been reported with the node file.
    if (_node.movie || !_node.storyLine)
        return;
    int storyLine = _node.storyLine;
    bool any = false;
    // Looks at both languages before reporting, so a node without any text gets one warning
    // instead of an error for each language.
    for (auto lang : kLanguages) any |= !Text(_node.story, lang).empty();
    if (!any) {
        report->Warning(_node.path, storyLine, "node has no story text in either language: no book is shown");
        return;
    }
    for (auto lang : kLanguages) {
        int line = EntryLine(_node.story, lang, storyLine);
        // Reached only when the other language has a text, so here the gap is an error: the node
        // is half translated.
        if (Text(_node.story, lang).empty()) {
            report->Error(_node.path, line, std::string("story text missing in ") + lang);
            continue;
        }
        std::string voice = Second(_node.story, lang);
        if (voice.empty()) {
            report->Warning(_node.path, line,
                            std::string("story text in ") + lang + " has no narration (voicepath)");
        } else {
            // The narration of node n0001 in English is expected as voices/eng/n0001.
            CheckVoice(_node, voice, lang, std::string("voices/") + lang + "/" + _node.file, "narration",
                       line);
        }
    }
}

// Movie nodes, nodes that offer no choices and nodes that offer them follow different rules, and
// the first two cases return early. Only for the last are targets, icons, texts, voices,
// exclusions and conditions checked.
void StoryLinter::CheckChoices(const LintNode& _node) {
    int line = _node.hasChoices ? _node.choicesLine : _node.line;
    if (_node.movie) {
        if (_node.choices.empty()) {
            report->Error(_node.path, line,
                          "movie node has no choice: nothing says where the story goes after it");
            return;
        }
        const auto& first = _node.choices[0];
        const std::string& next = first.nextNode;
        // "nodeDead" and "Selection" have a meaning only as the target of an offered choice. After
        // a movie the name is loaded as a node file, so they are refused here.
        if (next.empty() || next == "nodeDead" || next == "Selection" || !IsLoadable(next)) {
            report->Error(_node.path, first.nextNodeLine,
                          next.empty() ? "movie node's first choice has no next node"
                                       : "after the movie the game loads the node file " +
                                             LintValues::Quote(next) + ", which does not exist");
        }
        if (_node.choices.size() > 1) {
            report->Warning(_node.path, _node.choices[1].line,
                            "only the first choice of a movie node is used; the others are never shown");
        }
        return;
    }
    if (!_node.OffersChoices()) {
        // No choices at all is fine for such a node; only choices that were written and will not
        // be shown are worth a warning.
        if (!_node.choices.empty()) {
            report->Warning(_node.path, line,
                            _node.dead
                                ? "a death node offers only the death choice: these choices are never shown"
                                : "this node offers no choices (it ends with the skip button): these "
                                  "choices are never shown");
        }
        return;
    }
    if (_node.choices.empty()) {
        report->Error(_node.path, line, "node offers no choice: the player cannot go on");
        return;
    }
    bool anyShown = false;
    for (auto& choice : _node.choices) {
        CheckChoiceTarget(_node, choice);
        if (choice.iconPath.empty()) {
            report->Error(_node.path, choice.line, ChoiceLabel(choice) + " has no icon (iconpath)");
        } else {
            CheckBuiltIn(choice.iconPath, kPictureExtensions, ChoiceLabel(choice) + " icon", _node.path,
                         choice.iconPathLine);
        }
        for (auto lang : kLanguages) {
            auto it = choice.langs.find(lang);
            // A missing entry and an empty text are told apart, because without an entry the text
            // of the choice before would stay visible. Either way the voice is not checked for
            // this language.
            if (it == choice.langs.end()) {
                report->Error(_node.path, choice.line,
                              ChoiceLabel(choice) + " has no " + lang +
                                  " entry: it would show the text of the choice before");
                continue;
            }
            if (Text(choice.langs, lang).empty()) {
                report->Error(_node.path, it->second.line, ChoiceLabel(choice) + " has no " + lang + " text");
                continue;
            }
            std::string voice = Second(choice.langs, lang);
            if (voice.empty()) {
                report->Warning(_node.path, it->second.line,
                                ChoiceLabel(choice) + " has no " + lang + " voice");
            } else {
                // The voice of a choice carries its position: choice 2 of n0001 in Italian is
                // expected as voices/ita/n0001_c2.
                CheckVoice(
                    _node, voice, lang,
                    std::string("voices/") + lang + "/" + _node.file + "_c" + std::to_string(choice.position),
                    ChoiceLabel(choice) + " voice", it->second.line);
            }
        }
        // "excluded" names another choice of this node that this one replaces once it is shown.
        if (!choice.excluded.empty() && choice.excluded != "-1") {
            // The value must be the number of another choice of this node. With three choices, 0
            // to 2 are in range, "3" is reported as not existing, and choice 1 with "1" as
            // excluding itself. Only a valid number goes on to the test for a visit condition.
            auto other = LintValues::ParseInt(choice.excluded);
            int count = static_cast<int>(_node.choices.size());
            if (!other) {
                report->Error(_node.path, choice.excludedLine,
                              ChoiceLabel(choice) + " excluded=" + LintValues::Quote(choice.excluded) +
                                  " is not a choice number (or -1 for none)");
            } else if (*other < 0 || *other >= count || *other == choice.position) {
                report->Error(
                    _node.path, choice.excludedLine,
                    ChoiceLabel(choice) + " excludes choice " + std::to_string(*other) +
                        (*other == choice.position ? ", itself" : ", which this node does not have"));
            } else if (choice.needVisit.empty()) {
                report->Warning(_node.path, choice.excludedLine,
                                ChoiceLabel(choice) + " has no needvisitnode, so its excluded has no effect");
            }
        }
        // Starts as true because CheckCondition only ever clears it; a choice without a condition
        // stays shown.
        bool canShow = true;
        CheckCondition(_node, choice, canShow);
        anyShown |= canShow;
    }
    // One choice that may be shown is enough. The warning comes only when the condition of every
    // choice has been found impossible or broken.
    if (!anyShown) {
        report->Warning(_node.path, line,
                        "no choice of this node can ever be shown: the player is stuck here");
    }
}

// The special targets are tested before the general rules, since they look like node names and
// would otherwise be reported as missing files.
void StoryLinter::CheckChoiceTarget(const LintNode& _node, const LintChoice& _choice) {
    const std::string& next = _choice.nextNode;
    const std::string label = ChoiceLabel(_choice);
    if (next.empty()) {
        report->Error(_node.path, _choice.nextNodeLine, label + " has no next node (nextnode)");
    } else if (next == "nodeDead" || next == "demo") {
        // The death choice and the thank-you screen need no node file of their own.
    } else if (next == "final") {
        if (!IsNode("final")) {
            report->Error(_node.path, _choice.nextNodeLine,
                          label + " ends the story, but there is no node \"final\"");
        }
    } else if (next == "Selection") {
        // Each missing continuation gets its own error, because the hand-over can lead to any of
        // the four characters.
        for (size_t i = 0; i < SelectionNodes().size(); ++i) {
            if (!IsNode(SelectionNodes()[i])) {
                report->Error(_node.path, _choice.nextNodeLine,
                              label + " hands the story over; " + kCharacters[i] + " would continue at " +
                                  LintValues::Quote(SelectionNodes()[i]) + ", which is not a node file");
            }
        }
    } else if (!NodeValues::IsNodeName(next)) {
        // The form is tested before the file is looked up, so "n0001.xml" is reported for its
        // extension and not as a missing node.
        report->Error(_node.path, _choice.nextNodeLine,
                      label + " leads to " + LintValues::Quote(next) +
                          ", which is not a node name (letters, digits, _ and -, without a file extension)");
    } else if (!IsNode(next)) {
        report->Error(_node.path, _choice.nextNodeLine,
                      label + " leads to " + LintValues::Quote(next) + ", which is not a node file");
    }
}

// Decides whether the visit condition of a choice can ever hold. A condition is a list of
// alternatives: one of them is enough, but all names within it must have been visited. For the
// alternatives {A, B} and {C}, a recorded visit to C alone will do. _canShow is cleared when none
// can hold and is otherwise left as it was.
void StoryLinter::CheckCondition(const LintNode& _node, const LintChoice& _choice, bool& _canShow) {
    auto condition = VisitCondition::Parse(_choice.needVisit);
    if (condition.form == VisitCondition::Form::Always)
        return;
    const int line = _choice.needVisitLine;
    const std::string label =
        "condition " + LintValues::Quote(_choice.needVisit) + " of " + ChoiceLabel(_choice);
    if (condition.form == VisitCondition::Form::Broken) {
        report->Error(_node.path, line, label + " " + condition.problem + ": the choice is never shown");
        _canShow = false;
        return;
    }
    if (condition.hasEmptyName) {
        report->Error(_node.path, line, label + " has an empty node name (a doubled or trailing separator)");
    }
    // Remembers whether a name problem has been reported, so that the same cause does not also
    // bring a "can never be shown" warning at the end.
    bool allKnown = !condition.hasEmptyName;
    for (auto& name : condition.Names()) {
        if (!name.empty() && !IsNode(name)) {
            report->Error(_node.path, line,
                          label + " names " + LintValues::Quote(name) + ", which is not a node file");
            allKnown = false;
        }
    }
    // Unreachable nodes get their own warning; everything about their choices would be impossible.
    if (!visits->Reached().count(_node.file))
        return;
    bool possible = false;
    for (auto& alternative : condition.alternatives) {
        // An empty or unknown name rules out its own alternative only; another alternative can
        // still make the condition possible.
        bool known = std::all_of(alternative.begin(), alternative.end(),
                                 [&](const std::string& n) { return !n.empty() && IsNode(n); });
        if (known && visits->CanAllBeRecordedBefore(alternative, _node.file))
            possible = true;
    }
    if (possible)
        return;
    // Set before the test of allKnown: the choice counts as hidden for the caller even when the
    // reason has been reported already.
    _canShow = false;
    if (!allKnown)
        return;
    std::string why;
    // Picks the most exact reason. Several alternatives get a general text. A single name is split
    // in two: one that is never recorded at all, with its own message, and one that is recorded
    // but not before this node. Several names in one alternative are listed together.
    if (condition.alternatives.size() > 1) {
        why = "no alternative of its condition can hold";
    } else if (condition.alternatives[0].size() == 1 &&
               !visits->CanBeRecorded(condition.alternatives[0][0])) {
        report->Warning(_node.path, line,
                        ChoiceLabel(_choice) +
                            " can never be shown: " + LintValues::Quote(condition.alternatives[0][0]) +
                            " is never recorded as visited (it is entered only as a start, by a take-over or "
                            "after a movie)");
        return;
    } else if (condition.alternatives[0].size() == 1) {
        why = LintValues::Quote(condition.alternatives[0][0]) + " cannot have been visited";
    } else {
        why = JoinNames(condition.alternatives[0], " and ") + " cannot all have been visited";
    }
    report->Warning(_node.path, line,
                    ChoiceLabel(_choice) + " can never be shown: " + why + " before this node is reached");
}

void StoryLinter::CheckDeadList(const LintNode& _node) {
    for (size_t i = 0; i < _node.deadList.size(); ++i) {
        const auto& entry = _node.deadList[i];
        // An empty name and "0" mean no take-over, as in BuildGraph, and are no broken links.
        if (!entry.set || entry.node.empty() || entry.node == "0" || IsLoadable(entry.node))
            continue;
        report->Error(_node.path, entry.line,
                      std::string("dead list entry for ") + kCharacters[i] + " names " +
                          LintValues::Quote(entry.node) + ", which is not a node file");
    }
}

// Checks the trophy a node carries: its name, its texts in both languages, and whether the title
// agrees with the strings file. A bad name does not stop the check of the texts.
void StoryLinter::CheckAchievement(const LintNode& _node) {
    if (!_node.achievement)
        return;
    const auto& a = *_node.achievement;
    auto number = TrophyNumber(a.name);
    if (!number) {
        report->Error(
            _node.path, a.line,
            "trophy name " + LintValues::Quote(a.name) + " is not \"t_\" followed by a trophy number");
    } else if (*number < 0 || *number >= kTrophyCount) {
        report->Error(_node.path, a.line,
                      "trophy " + LintValues::Quote(a.name) + " is not one of the 20 trophies (t_0 to t_19)");
    }
    if (a.isSteam) {
        report->Warning(_node.path, a.line, "isSteam is true: the game never unlocks this trophy");
    }
    for (auto lang : kLanguages) {
        int line = EntryLine(a.langs, lang, a.line);
        std::string title = Text(a.langs, lang);
        std::string desc = Second(a.langs, lang);
        if (title.empty())
            report->Error(_node.path, line, std::string("trophy title missing in ") + lang);
        if (desc.empty())
            report->Error(_node.path, line, std::string("trophy description missing in ") + lang);
        // The strings file is searched by trophy number, so the comparison needs a number in range
        // and a strings file that could be read.
        if (!number || *number < 0 || *number >= kTrophyCount || !strings.Readable())
            continue;
        const auto& table = strings.Strings(lang);
        auto key = "kez_ach_title_" + std::to_string(*number);
        auto it = table.find(key);
        // For t_3 the key is kez_ach_title_3. Both sides are trimmed, so blanks around the title
        // do not count as a difference. A key missing from the table brings no message here.
        if (!title.empty() && it != table.end() && LintValues::Trim(it->second.text) != title) {
            report->Warning(_node.path, line,
                            std::string("trophy title in ") + lang + " differs from " + key +
                                " of the strings file, which the trophies panel shows");
        }
    }
}

// Checks each readable trap file against the nodes. The first pass notes the last file for each
// trap, the one that decides in trapDestination too; the second pass reports the others and checks
// the trap node and the solution of every file.
void StoryLinter::CheckTraps() {
    std::map<std::string, size_t> lastFor;
    for (size_t i = 0; i < traps.size(); ++i) {
        if (traps[i].readable)
            lastFor[traps[i].nodeTrapName] = i;
    }
    for (size_t i = 0; i < traps.size(); ++i) {
        const auto& trap = traps[i];
        if (!trap.readable)
            continue;
        // With files 0, 1 and 2 for the same trap, lastFor holds 2, so 0 and 1 are each warned
        // about and the message names file 2.
        if (lastFor[trap.nodeTrapName] != i) {
            report->Warning(trap.path, trap.trapLine,
                            "a later trap file, " + traps[lastFor[trap.nodeTrapName]].path +
                                ", decides the solution of " + LintValues::Quote(trap.nodeTrapName));
        }
        auto node = nodes.find(trap.nodeTrapName);
        if (node == nodes.end()) {
            report->Error(trap.path, trap.trapLine,
                          "trap node " + LintValues::Quote(trap.nodeTrapName) + " is not a node file");
        } else if (node->second.readable && !CanDie(node->second)) {
            // Only for a readable node: without its content nobody can say whether it has a death.
            report->Warning(trap.path, trap.trapLine,
                            "trap node " + LintValues::Quote(trap.nodeTrapName) +
                                " has no death: its solution is never used");
        }
        std::string destination = trap.Destination();
        if (!destination.empty() && !IsLoadable(destination)) {
            // The solution kind decides which line of the trap file the message points at.
            report->Error(trap.path, trap.solutionKind == 1 ? trap.kindLine : trap.solutionLine,
                          "solution " + LintValues::Quote(destination) + " is not a node file");
        }
    }
}

// Works out which trophies the story can give and checks the trophy nodes t_0 to t_19. Winning
// counts only nodes reached in the visit order, so a node t_5 that carries its own trophy but is
// shown only from the trophies panel does not make t_5 winnable.
void StoryLinter::CheckTrophies() {
    std::vector<bool> won(kTrophyCount, false);
    const bool finalReached = visits->Reached().count("final") > 0;
    for (int i = 0; i < 4; ++i) won[i] = finalReached;  // explorer-mode endings
    for (auto& [file, node] : nodes) {
        if (!node.readable)
            continue;
        if (node.achievement && !node.achievement->isSteam && visits->Reached().count(file)) {
            auto n = TrophyNumber(node.achievement->name);
            if (n && *n >= 0 && *n < kTrophyCount)
                won[*n] = true;
        }
        // Only nodes whose file name and inner name agree are judged by number here. A node "t_25"
        // gets the warning, since 25 is past the last trophy, 19.
        if (node.IsTrophy() && node.file == node.name) {
            auto n = TrophyNumber(node.name);
            if (!n || *n < 0 || *n >= kTrophyCount) {
                report->Warning(
                    node.path, node.line,
                    "trophy node " + LintValues::Quote(node.name) +
                        " is not one of the 20 trophies (t_0 to t_19): the trophies panel never plays it");
            }
        }
    }
    for (int i = 0; i < kTrophyCount; ++i) {
        const std::string name = "t_" + std::to_string(i);
        auto it = nodes.find(name);
        std::string path = "Nodes/" + name + ".xml";
        int line = 0;
        if (it == nodes.end()) {
            report->Error(path, 0, "trophy node " + name + " is missing: the trophies panel plays it");
        } else if (it->second.readable) {
            const auto& node = it->second;
            line = node.line;
            if (!node.achievement) {
                report->Error(
                    path, node.line,
                    "trophy node " + name + " carries no trophy (Achievement name=\"" + name + "\")");
            } else if (node.achievement->name != name) {
                report->Error(path, node.achievement->line,
                              "trophy node " + name + " carries the trophy " +
                                  LintValues::Quote(node.achievement->name) + " instead of its own");
            }
        }
        if (!won[i]) {
            report->Warning(path, line,
                            "trophy " + name + " can never be won: no node the story reaches carries it" +
                                (i < 4 ? " and the story never reaches \"final\"" : ""));
        }
    }
}

// Looks for nodes that no walk over any kind of edge reaches. The roots are wider than those of
// the visit order: they add the nodes that are loaded without a link from the story.
void StoryLinter::CheckReachability() {
    const char* const names[] = {"OSTREL", "SORYAL", "FERRIK", "HEMVAR"};
    std::vector<std::string> roots = StartingNodes();
    for (size_t i = 0; i < StartingNodes().size(); ++i) {
        if (!IsNode(StartingNodes()[i])) {
            report->Error("Nodes/" + StartingNodes()[i] + ".xml", 0,
                          std::string("the starting node of ") + names[i] + " is missing");
        }
    }
    // Trophy nodes are played from the trophies panel; "final" and "gameover" are loaded by the game.
    for (int i = 0; i < kTrophyCount; ++i) roots.push_back("t_" + std::to_string(i));
    // Roots without a node file do no harm, because ReachableFrom passes over names it does not
    // know.
    roots.push_back("final");
    roots.push_back("gameover");
    auto reached = graph.ReachableFrom(roots);
    bool anyDeath = false;
    for (auto& [file, node] : nodes) {
        if (!node.readable)
            continue;
        anyDeath |= CanDie(node);
        if (!reached.count(file)) {
            report->Warning(node.path, node.line,
                            "node is not reachable from the starting nodes (n0099, n0098, n0001, n0134)");
        }
    }
    // Asked for only when some readable node can cause a death.
    if (anyDeath && !IsNode("gameover")) {
        report->Error("Nodes/gameover.xml", 0,
                      "the game-over node is missing: a death with no life left loads it");
    }
}

// Checks an asset name against a form such as "layers/<set>/<name>", then against the catalogue if
// there is one. Parts in angle brackets stand for any name; the others must match exactly. So
// "layers/forest/tree_1" fits, while "layers/tree_1" has too few parts and "layers/Forest/tree_1"
// a capital letter.
void StoryLinter::CheckAsset(const std::string& _asset, const std::string& _form, const std::string& _kind,
                             const std::string& _what, const std::string& _file, int _line) {
    auto formParts = LintValues::Split(_form, '/');
    auto parts = LintValues::Split(_asset, '/');
    bool ok = parts.size() == formParts.size() && parts[0] == formParts[0];
    // The part counts are known to be equal once ok is true, so one index serves both lists, and
    // the loop stops at the first part that fails.
    for (size_t i = 0; ok && i < parts.size(); ++i) {
        ok = !parts[i].empty() && std::all_of(parts[i].begin(), parts[i].end(), IsAssetNameChar);
        if (formParts[i].front() != '<')
            ok = ok && parts[i] == formParts[i];
    }
    if (!ok) {
        report->Error(_file, _line,
                      _what + " " + LintValues::Quote(_asset) + " is not of the form " + _form +
                          " (lower case letters, digits and _)");
        return;
    }
    // Without a catalogue a well-formed name is accepted as it is.
    if (!haveCatalogue)
        return;
    const auto* entry = catalogue.Find(_asset);
    if (!entry) {
        report->Error(
            _file, _line,
            _what + " " + LintValues::Quote(_asset) + " is in no story pack (not in the catalogue)");
    } else if (entry->kind != _kind) {
        // The asset exists but is of another kind, for example a music track named where a picture
        // belongs.
        report->Error(_file, _line,
                      _what + " " + LintValues::Quote(_asset) + " is a " + entry->kind +
                          " in the catalogue, not a " + _kind);
    }
}

// Looks for a resource named without its extension in the main resources folder and then in the
// extra roots. One existing file under any root with any of the extensions is enough.
void StoryLinter::CheckBuiltIn(const std::string& _resource, const std::vector<std::string>& _extensions,
                               const std::string& _what, const std::string& _file, int _line) {
    std::vector<fs::path> roots = {fs::path(options.resources)};
    for (auto& extra : options.builtinRoots) roots.emplace_back(extra);
    auto parts = LintValues::Split(_resource, '/');
    // Resource paths stay inside the resources folder: no empty, "." or ".." parts, no absolute path.
    if (std::any_of(parts.begin(), parts.end(),
                    [](const std::string& p) { return p.empty() || p == "." || p == ".."; })) {
        report->Error(_file, _line,
                      _what + " " + LintValues::Quote(_resource) +
                          " is not a resource path (parts separated by single '/', no '.' or '..')");
        return;
    }
    // When no root has the first folder of the path, a single missing folder would make every
    // resource under it an error. It is reported as a warning on the folder instead. A name
    // without a folder skips this test and goes straight to the file lookup.
    if (parts.size() > 1 && std::none_of(roots.begin(), roots.end(), [&](const fs::path& root) {
            return fs::is_directory(root / parts[0]);
        })) {
        report->Warning(parts[0], 0,
                        "folder " + LintValues::Quote(parts[0]) +
                            " does not exist yet: the built-in resources named under it are not checked");
        return;
    }
    // A picture "icons/sword" is tried as icons/sword.png, .jpg, .jpeg and .webp in the first
    // root, then in the next. The test of the parts above must come first, because joining an
    // absolute path would drop the root.
    for (auto& root : roots) {
        for (auto& ext : _extensions) {
            if (fs::is_regular_file(root / (_resource + ext)))
                return;
        }
    }
    std::string tried;
    for (auto& ext : _extensions) tried += (tried.empty() ? "" : ", ") + ext;
    report->Error(_file, _line,
                  _what + " " + LintValues::Quote(_resource) + " is not a built-in resource (no " +
                      _resource + " with " + tried + ")");
}

}  // namespace fb
