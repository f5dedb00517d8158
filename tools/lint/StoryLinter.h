#pragma once
// Lints a whole resources folder: every node file, the trap files and the strings file on their own,
// then the story across them (links between nodes, assets in the packs, both languages, trophies,
// reachability and the choices no play can ever show).
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include "core/NodeValues.h"

#include "AssetCatalogue.h"
#include "LintNode.h"
#include "LintReport.h"
#include "StoryGraph.h"
#include "StringsFileLinter.h"
#include "TrapFileLinter.h"
#include "VisitOrder.h"

namespace fb {

struct LintOptions {
    std::string resources;                 // the folder with Nodes/, TrapNodeSolutions/, LangXML.xml
    std::optional<std::string> catalogue;  // the pack builder's catalogue; assets unchecked without it
    // Further roots of the built-in resource store (the build's generated resources), searched for
    // particle effects, choice icons and trophy pictures as well as the resources folder.
    std::vector<std::string> builtinRoots;
};

class StoryLinter {
public:
    explicit StoryLinter(LintOptions _options);

    void Run(LintReport& _report);
    const StoryGraph& Graph() const { return graph; }

    // The nodes at which new campaigns of the four characters start, by character index.
    static const std::vector<std::string>& StartingNodes();
    // The nodes at which each character continues after a hand-over ("Selection").
    static const std::vector<std::string>& SelectionNodes();

private:
    LintOptions options;
    LintReport* report = nullptr;
    std::map<std::string, LintNode> nodes;  // by file name
    std::vector<LintTrap> traps;
    StringsFileLinter strings;
    AssetCatalogue catalogue;
    bool haveCatalogue = false;
    StoryGraph graph;                  // what the game can do, drawn in the DOT file
    std::optional<VisitOrder> visits;  // what a play can have recorded as visited
    std::map<std::string, std::string> trapDestination;

    void ReadFiles();
    void ReadCatalogue();
    void BuildGraph();
    void CheckNode(const LintNode& _node);
    void CheckBackground(const LintNode& _node);
    void CheckLayersAndSound(const LintNode& _node);
    void CheckStory(const LintNode& _node);
    void CheckChoices(const LintNode& _node);
    void CheckChoiceTarget(const LintNode& _node, const LintChoice& _choice);
    void CheckCondition(const LintNode& _node, const LintChoice& _choice, bool& _canShow);
    void CheckDeadList(const LintNode& _node);
    void CheckAchievement(const LintNode& _node);
    void CheckTraps();
    void CheckTrophies();
    void CheckReachability();

    // Only a node name finds a node file, as in the game.
    bool IsNode(const std::string& _name) const {
        return NodeValues::IsNodeName(_name) && nodes.count(_name) > 0;
    }
    // A name the game may load as a node: a node file, or "demo" (the thank-you screen).
    bool IsLoadable(const std::string& _name) const { return _name == "demo" || IsNode(_name); }
    bool CanDie(const LintNode& _node) const;

    // _form: the asset name's shape, "layers/<set>/<name>"; _kind: its kind in the catalogue.
    void CheckAsset(const std::string& _asset, const std::string& _form, const std::string& _kind,
                    const std::string& _what, const std::string& _file, int _line);
    // Built-in resources of the resource store, tried with the extensions of their kind.
    void CheckBuiltIn(const std::string& _resource, const std::vector<std::string>& _extensions,
                      const std::string& _what, const std::string& _file, int _line);
    void CheckVoice(const LintNode& _node, const std::string& _voice, const std::string& _lang,
                    const std::string& _expected, const std::string& _what, int _line);
};

}  // namespace fb
