// fatebook-autoplay: plays a story headless on the fixed clock, taking only the choices the game
// shows, by clicking them through the input dispatcher as a player's tap would. Every branch is a
// recorded path of answers replayed on a fresh campaign; a branch ends at the menu or at a state
// already explored (the node, the visited nodes that conditions name, the choices taken there, the
// lives left and the characters used). The report lists what was reached and what was not.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "choices/ChoiceButtonMgr.h"
#include "choices/ChoicesManager.h"
#include "core/GameControl.h"
#include "core/KEZUtility.h"
#include "core/NodeManager.h"
#include "core/NodeReaderXml.h"
#include "game/GameComponents.h"
#include "menus/MenuManager.h"
#include "platform/PlatformComponents.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/OfflineAudioDevice.h"
#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/device/Random.h"
#include "platform/io/Files.h"
#include "platform/object/ComponentRegistry.h"
#include "platform/object/World.h"
#include "platform/resources/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/video/VideoPlayer.h"
#include "playerdata/TrophyData.h"
#include "selection/SelectionMenuManager.h"

namespace fb {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
// Length of one frame in game seconds. WaitFor and the stall check in PlayBranch count 60 frames
// to the second on their own, so all of them have to change together.
constexpr double kStep = 1.0 / 60.0;
// Scene paths of the controls to click, looked up by text with Object::FindGlobal. Renaming an
// object in the scene makes the click return false rather than break the build.
const std::string kPanel = "Canvas/NodeContainer/ChoicesPanel/PanelContainer/";
const std::string kChoicesBtn = "Canvas/NodeContainer/NodeControlsPanel/ContainerPanel/ChoicesButton";
const std::string kQuestion = "Canvas/MenuContainer/NodeQuestionPanel/";
const std::string kSel = "Canvas/ScreensContainer/Screen_2/SelectionMenu/";

// Settings from the command line. The seed drives both the order of exploration and the game's own
// Random. The time budget makes coverage depend on the speed of the machine, while maxSteps counts
// frames.
struct Options {
    std::string dataDir, report, resources;
    unsigned long long seed = 1;
    double budgetSeconds = 120;
    long maxSteps = 20000000;
    bool ignoreMissingAssets = false;
};

// What the node files say, read once for the report's never-reached lists.
struct StoryNode {
    std::string file, name;
    std::vector<std::string> choiceNext;  // by choice number
    std::string trophy;
};

// Starting conditions of a branch. Its label opens each path text in the report.
struct Campaign {
    std::string lang;
    int pg = 0;
    CampaignDifficulty diff = CampaignDifficulty::Easy;
    bool explorer = false;  // endless lives; a final in this mode wins the character's trophy
    std::string Label() const {
        // Indexed by the enum's value, so the names must stay in the order of CampaignDifficulty.
        static const char* d[] = {"Easy", "Medium", "Hard", "Hell"};
        return lang + "/" + KEZUtility::GetPgNameByIndex(pg) + "/" + d[static_cast<int>(diff)] +
               (explorer ? "/explorer" : "");
    }
};

// A branch is replayed from the start of its campaign. Each answer is a position among the options
// offered at that decision, not a choice's global id: {1, 0} takes the second option first and
// then the first option. Replay therefore relies on the game offering the same options in the same
// order.
struct Branch {
    Campaign camp;
    std::vector<int> answers;  // one per decision, in order
};

struct Issue {
    std::string what, path;
    int times = 1;
};

// One entry per distinct line, with the first path that led to it.
void AddIssue(std::vector<Issue>& _list, const Issue& _i) {
    // Only the text is compared. A repeat raises the count and its path is dropped, so a line seen
    // on three branches is one entry with times 3.
    for (auto& e : _list)
        if (e.what == _i.what) {
            ++e.times;
            return;
        }
    _list.push_back(_i);
}

bool Active(const std::string& _path) {
    Object* o = Object::FindGlobal(_path);
    return o && o->activeInHierarchy();
}

// Missing pictures, sounds and movies of a story pack not installed: recognised by the store's and
// the presenters' wording, counted on their own under --ignore-missing-assets.
bool IsMissingAsset(const std::string& _line) {
    static const char* words[] = {"cannot be opened", "not found", "layer con risorsa mancante",
                                  "cannot play"};
    // The line is lowered before matching, so the words above and the prefix below have to be
    // written in lower case.
    std::string l = _line;
    std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return std::tolower(c); });
    if (l.rfind("xml ", 0) == 0)
        return false;  // a node file, never an asset
    for (const char* w : words)
        if (l.find(w) != std::string::npos)
            return true;
    return false;
}

// Explores the story from a queue of branches. Run fills the queue with the starting campaigns,
// PlayBranch plays one branch through the game's own controls, and Decide adds a new branch for
// each answer it does not take. What was reached, shown or logged gathers in the members over the
// whole run, and WriteReport turns it into the result.
class Autoplayer {
public:
    // The seed is read from the member o after _o has been moved into it. Members are initialised
    // in order of declaration, so o has to stay declared before rng.
    explicit Autoplayer(Options _o) : o(std::move(_o)), rng(o.seed) {}

    int Run();

private:
    void ReadStory();
    bool Frames(int _n);
    bool WaitFor(const std::function<bool()>& _cond, double _seconds);
    bool BackToMenu();
    void PlayBranch(const Branch& _b);
    // False when the object is null or inactive, when there is no event system, or when the event
    // system refuses the click. Callers that need the click to land test the result.
    bool Click(Object* _o) {
        EventSystem* es = EventSystem::Current();
        return _o && _o->activeInHierarchy() && es && es->Click(_o);
    }
    bool Click(const std::string& _path) { return Click(Object::FindGlobal(_path)); }
    std::string StateKey(const std::string& _kind, const std::string& _node);
    // A decision with _count answers: the branch's own answer while replaying, else a new state's
    // first answer with the others queued. -1 stops the branch (a known state).
    int Decide(const std::string& _kind, const std::string& _node, int _count);
    // The campaign label followed by the steps so far, in the form "lang/name/Easy > A #1 > yes >
    // B".
    std::string PathText() const {
        std::string s = current.camp.Label();
        for (auto& p : trail) s += " > " + p;
        return s;
    }
    bool OutOfBudget() const {
        return steps >= o.maxSteps ||
               std::chrono::duration<double>(Clock::now() - started).count() >= o.budgetSeconds;
    }
    void WriteReport(nlohmann::ordered_json& _j, bool& _fail);

    Options o;
    std::mt19937_64 rng;
    std::unique_ptr<World> world;
    Mixer mixer;
    OfflineAudioDevice offline;
    std::vector<StoryNode> story;
    std::set<std::string> conditionNames;
    std::deque<Branch> queue;
    // State keys met by all branches of the run, not just the current one; this is what keeps the
    // exploration from going round in circles.
    std::set<std::string> seen;
    Branch current;
    // Position of the next answer in current.answers. While it is below the size the branch is
    // replaying; once it equals the size the branch is on new ground.
    size_t decision = 0;
    std::vector<std::string> trail;
    // Filled with emplace, which leaves an existing entry alone, so the first path found is the
    // one reported. The same holds for deadEnds and endings.
    std::map<std::string, std::string> reached;  // node -> first path to it
    std::set<std::string> choicesShown;          // "node#n"
    std::map<std::string, std::string> deadEnds, endings;
    std::vector<Issue> errors, missingAssets;
    std::vector<double> changeMs;
    std::vector<std::pair<std::string, bool>> trophies;
    // A node change's work is what its frames cost over the fade's steady frame (their median).
    std::vector<double> changeTicks;
    bool inChange = false;
    bool demoEnd = false;
    long lastProgress = 0;
    // Called when an action sends the game towards another node. It also restarts the stall timer.
    void BeginChange() {
        inChange = true;
        changeTicks.clear();
        lastProgress = steps;
    }
    // Does nothing unless a change is open. With frames of 2, 2, 9, 2 and 3 ms the median is 2,
    // and the work is 7 + 1 = 8 ms; frames below the median add nothing. For an even number of
    // frames the upper of the two middle values is taken.
    void EndChange() {
        if (!inChange)
            return;
        inChange = false;
        if (changeTicks.empty())
            return;
        std::vector<double> t = changeTicks;
        std::nth_element(t.begin(), t.begin() + static_cast<long>(t.size() / 2), t.end());
        double median = t[t.size() / 2], work = 0;
        for (double v : changeTicks) work += std::max(0.0, v - median);
        changeMs.push_back(work);
    }
    // Frames played over the whole run. It is not reset between branches, since the frame budget
    // covers all of them together.
    long steps = 0;
    Clock::time_point started;
    bool budgetHit = false;
    int branches = 0;
};

void Autoplayer::ReadStory() {
    fs::path dir = fs::path(o.resources) / "Nodes";
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".xml")
            files.push_back(e.path());
    // A directory is listed in no fixed order; sorting keeps the report's lists the same from run
    // to run.
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        auto text = Files::ReadText(f.string());
        // An unreadable file is passed over here, while one that reads but does not parse is
        // recorded below as an error and so fails the run.
        if (!text)
            continue;
        NodeReadResult r = NodeReaderXml::ReadNodeData(*text, "eng");
        if (!r.ok()) {
            AddIssue(errors,
                     {"error: node file " + f.filename().string() + ": " + r.error, "(reading the story)"});
            continue;
        }
        // Both the file stem and the name inside the node are kept, because the report accepts
        // either as proof that the node was reached.
        StoryNode n{f.stem().string(),
                    r.node->nodeName,
                    {},
                    r.node->kezAchievament ? r.node->kezAchievament->achName : ""};
        for (auto& c : r.node->nodeChoices) {
            n.choiceNext.push_back(c.nextNode);
            std::string cond = c.needvisitnode;
            // Dots and semicolons both separate names in a condition. Turned into spaces they let
            // the stream split the text and drop empty parts: "a;b.c" gives a, b and c. The names
            // decide which visited nodes count in StateKey.
            for (char& ch : cond)
                if (ch == '.' || ch == ';')
                    ch = ' ';
            std::istringstream in(cond);
            for (std::string w; in >> w;) conditionNames.insert(w);
        }
        story.push_back(std::move(n));
    }
}

// Plays all _n frames even if the budget runs out on the way; the result only tells whether any
// budget is left afterwards.
bool Autoplayer::Frames(int _n) {
    for (int i = 0; i < _n; ++i) {
        // Only the game thread's frame is timed: the mixing that the offline device does here runs on
        // the audio device's own thread in the game, and would count its voice decoding as node work.
        auto t0 = Clock::now();
        world->Tick(kStep);
        mixer.Update();
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        offline.Advance(kStep);
        if (inChange)
            changeTicks.push_back(ms);
        ++steps;
    }
    return !OutOfBudget();
}

// The limit is in game time, not wall time: 10 seconds are 600 frames. The condition is tested
// before each frame and once more after the last. The budget is not looked at, so a wait can run
// past it.
bool Autoplayer::WaitFor(const std::function<bool()>& _cond, double _seconds) {
    for (int i = 0; i < static_cast<int>(_seconds * 60); ++i) {
        if (_cond())
            return true;
        Frames(1);
    }
    return _cond();
}

bool Autoplayer::BackToMenu() {
    auto* gc = GameControl::instance;
    if (gc->gameState != GameState::Menu)
        gc->ChangeGameState(GameState::Menu);
    // The comma drops the result of Frames, so a spent budget is not mistaken for a menu that was
    // never reached.
    return WaitFor([] { return GameControl::instance->gameState == GameState::Menu; }, 10) &&
           (Frames(30), true);
}

// Describes everything by which two moments of play are told apart. Two branches with equal keys
// are taken to have the same future, and the later one stops. Anything new that can change what
// the game offers has to be added here, or branches will be cut too early; anything needless
// multiplies the states to explore.
std::string Autoplayer::StateKey(const std::string& _kind, const std::string& _node) {
    auto* gc = GameControl::instance;
    std::string k = current.camp.lang + "|" + std::to_string(static_cast<int>(current.camp.diff)) +
                    (current.camp.explorer ? "x|" : "|") + _kind + "|" + _node + "|pg" +
                    std::to_string(gc->GetCurrentPg()) + "|used" + std::to_string(gc->GetPgUsed()) +
                    "|lives" + std::to_string(std::min(gc->GetCurretLifes(), 2)) + "|";
    // Only visited nodes that some condition names can change what is offered. The set sorts them
    // and removes repeats, so the order of visiting does not make a new state.
    std::set<std::string> visited;
    for (auto& v : gc->GetVisitedNodesNames())
        if (conditionNames.count(v))
            visited.insert(v);
    for (auto& v : visited) k += v + ",";
    if (auto taken = gc->GetAlreadySelectedChoices(_node)) {
        k += "|taken";
        // Sorted in a copy, so that taking 2 then 0 gives the same key as 0 then 2 and the game's
        // own list is untouched.
        auto t = *taken;
        std::sort(t.begin(), t.end());
        for (int c : t) k += std::to_string(c) + ",";
    }
    return k;
}

// _count must be at least 1, since the first answer is taken without a check; callers turn away
// empty lists beforehand.
int Autoplayer::Decide(const std::string& _kind, const std::string& _node, int _count) {
    // Replayed decisions skip the check of seen states. Their keys were stored when the prefix was
    // first played, so checking them would stop each queued branch at its first decision.
    if (decision < current.answers.size())
        return current.answers[decision++];
    std::string key = StateKey(_kind, _node);
    if (!seen.insert(key).second)
        return -1;
    std::vector<int> order(static_cast<size_t>(_count));
    for (int i = 0; i < _count; ++i) order[static_cast<size_t>(i)] = i;
    // For three options shuffled to 2, 0, 1 this branch goes on with 2, and two branches are
    // queued that share its earlier answers and end in 0 and 1.
    std::shuffle(order.begin(), order.end(), rng);
    for (size_t i = 1; i < order.size(); ++i) {
        Branch b = current;
        b.answers.resize(decision);
        b.answers.push_back(order[i]);
        queue.push_back(b);
    }
    // Added after the other branches were copied from current, so that they do not inherit this
    // answer.
    current.answers.push_back(order[0]);
    return current.answers[decision++];
}

// Starts a new campaign and then, frame by frame, looks at the game's state and answers whatever
// it shows: a node, a question or the character selection. It leaves the loop at the menu, at a
// known state, at a dead end, on an error or when the budget is spent, and brings the game back to
// the menu for the next branch.
void Autoplayer::PlayBranch(const Branch& _b) {
    current = _b;
    decision = 0;
    trail.clear();
    ++branches;
    auto* gc = GameControl::instance;
    gc->OnChangeLangRequest(_b.camp.lang == "ita" ? CurrentLang::ita : CurrentLang::eng);
    gc->CreateNewCampaing("autoplay", KEZUtility::GetPgNameByIndex(_b.camp.pg), _b.camp.diff,
                          _b.camp.explorer);
    std::string first = KEZUtility::GetPgStartingNode(_b.camp.pg);
    gc->LoadNodeSceneFromMenu(first, false);
    // Name of the node last dealt with, so that a node is handled once although it stays on screen
    // for many frames.
    std::string lastNode;
    demoEnd = false;
    // Opened before the loop, so that the load of the campaign's first node is measured as well.
    BeginChange();
    while (!OutOfBudget()) {
        Frames(1);
        // Raised by the log listener in Run while the frame above was playing.
        if (demoEnd) {
            // The demo's own end: its thanks panel, where the full story goes on.
            endings.emplace("demo", PathText());
            trail.push_back("demo");
            reached.emplace("demo", PathText());
            break;
        }
        // 60 * 60 frames are one minute of game time. The count restarts at each new node and each
        // action, so a long branch does not trip it.
        if (steps - lastProgress > 60 * 60) {
            AddIssue(errors, {"error: nothing to take for a minute of play (state " +
                                  std::string(GameStateName(gc->gameState)) + ")",
                              PathText()});
            break;
        }
        GameState st = gc->gameState;
        NodeManager* n = gc->nodeMgr.get();
        // Both are needed: the menu state with a node manager still present does not end the
        // branch.
        if (st == GameState::Menu && !n)
            break;
        if (st == GameState::Node && n && n->nodeReady && n->nodeName != lastNode) {
            EndChange();
            lastProgress = steps;
            lastNode = n->nodeName;
            trail.push_back(lastNode);
            reached.emplace(lastNode, PathText());
            // A movie node goes on by itself once its movie ends.
            if (n->isMovie) {
                // Its way on is its first choice, taken by the movie's end rather than a click.
                choicesShown.insert(lastNode + "#0");
                BeginChange();
                continue;
            }
            // Let the node settle: the panels and the skip button land a little after it shows.
            WaitFor(
                [n, gc] {
                    // The pointer is compared first. Once the game has replaced the node, the test
                    // is already true and n is not dereferenced.
                    return gc->nodeMgr.get() != n || n->narrativeDone ||
                           (n->skipBtn && n->skipBtn->gameObject()->activeInHierarchy());
                },
                1.0);
            if (gc->nodeMgr.get() == n)
                Frames(20);
            // The node went on by itself while settling, so the loop turns to whatever the game
            // shows now.
            if (gc->nodeMgr.get() != n)
                continue;
            if (NodeManager::IsFinalNodeName(lastNode) || NodeManager::IsGameOverNodeName(lastNode))
                endings.emplace(lastNode, PathText());
            if (NodeManager::IsSkipNodeName(lastNode)) {
                if (!WaitFor([n] { return n->skipBtn && n->skipBtn->gameObject()->activeInHierarchy(); },
                             30)) {
                    AddIssue(errors, {"error: the skip button of " + lastNode + " never showed", PathText()});
                    break;
                }
                lastProgress = steps;
                Click(n->skipBtn->gameObject());
                // Trophy nodes lead to the menu: the branch ends there.
                WaitFor([gc] { return gc->gameState == GameState::Menu; }, 10);
                break;
            }
            ChoicesManager* cm = n->choicesMgr;
            // A node without buttons that is neither a movie nor a skip node offers no way on. It
            // is listed as a dead end, which fails the run.
            if (!cm || cm->choiceBtns.empty()) {
                deadEnds.emplace(lastNode, PathText());
                break;
            }
            // Each normal button the node holds counts as shown, picked or not. Other kinds are
            // left out here, though Decide can still pick them.
            for (auto* b : cm->choiceBtns)
                if (b->btnType == ChoiceBtnType::Normal)
                    choicesShown.insert(lastNode + "#" + std::to_string(b->choiceGlobalId));
            int pick = Decide("choice", lastNode, static_cast<int>(cm->choiceBtns.size()));
            if (pick < 0)
                break;
            // Opened only when it is not already up, because some nodes may show their choices
            // unasked.
            if (!cm->IsPanelShown())
                Click(kChoicesBtn);
            Frames(2);
            ChoiceButtonMgr* want = cm->choiceBtns[static_cast<size_t>(pick)];
            // Turns the panel to the wanted choice, at most once per button so that it cannot loop
            // for ever. When the next button cannot be clicked, the Right key is sent instead.
            for (size_t i = 0; i < cm->choiceBtns.size() && cm->ShownButton() != want; ++i) {
                if (!Click(kPanel + "NextBtn"))
                    EventSystem::Current()->Key("Right");
                Frames(2);
            }
            Object* icon = want->gameObject()->Find("Icon/IconBtn");
            // The loop above may have ended by its count, so the choice on show is checked again
            // before its icon is clicked.
            if (cm->ShownButton() != want || !Click(icon)) {
                AddIssue(errors, {"error: choice " + std::to_string(want->choiceGlobalId) + " of " +
                                      lastNode + " could not be clicked",
                                  PathText()});
                break;
            }
            // Added to the trail's last entry, which is this node's name, giving "A #1" or "A
            // [death]". lastNode keeps the bare name.
            trail.back() += want->btnType == ChoiceBtnType::Dead
                                ? " [death]"
                                : " #" + std::to_string(want->choiceGlobalId);
            BeginChange();
            continue;
        }
        if (st == GameState::NodeQuestion && Active(kQuestion + "YesBtn")) {
            Frames(10);
            // A question without an active no button has a single answer. Answer 0 is yes and 1 is
            // no, both when deciding and when clicking.
            bool no = Active(kQuestion + "NoBtn");
            int pick = Decide("question", lastNode, no ? 2 : 1);
            if (pick < 0)
                break;
            trail.push_back(pick == 0 ? "yes" : "no");
            Click(kQuestion + (pick == 0 ? "YesBtn" : "NoBtn"));
            BeginChange();
            // Forgotten so that the node is handled afresh even if the game returns to the same
            // one.
            lastNode.clear();
            continue;
        }
        if (st == GameState::CampaignSelection) {
            SelectionMenuManager* sel = gc->SelectionMenu();
            // Not open yet: frames keep passing until it is, and the stall check ends the branch
            // if it never opens.
            if (!sel || sel->selMenuState != SelectionMenuState::Open)
                continue;
            // A copy, as frames are played below while the list is still in use.
            std::vector<int32_t> who = sel->selectablePgIndexes;
            if (who.empty()) {
                AddIssue(errors, {"error: the selection offers no character", PathText()});
                break;
            }
            int pick = Decide("selection", lastNode, static_cast<int>(who.size()));
            if (pick < 0)
                break;
            int target = who[static_cast<size_t>(pick)];
            // Steps right at most four times, giving the menu half a second of game time after
            // each click, and stops as soon as the wanted character is current.
            for (int i = 0; i < 4 && sel->currentPgId != target; ++i) {
                Click(kSel + "Arrows/Right");
                Frames(30);
            }
            trail.push_back("select " + KEZUtility::GetPgNameByIndex(target));
            if (sel->currentPgId != target || !Click(kSel + "Controls/Confirm")) {
                AddIssue(errors, {"error: the selection did not let " + KEZUtility::GetPgNameByIndex(target) +
                                      " take over",
                                  PathText()});
                break;
            }
            Frames(5);
            BeginChange();
            lastNode.clear();
            continue;
        }
    }
    if (OutOfBudget())
        budgetHit = true;
    // A change cut short by the end of the branch is not recorded, and the way back to the menu is
    // not timed.
    inChange = false;
    BackToMenu();
}

// Sets up the platform and the game without a window or sound device, explores until the queue or
// the budget runs out, and reports. Returns 0 when the report passes, 1 when it fails and 2 when
// the game does not get to its menu.
int Autoplayer::Run() {
    started = Clock::now();
    ReadStory();
    fs::create_directories(o.dataDir);
    // Everything in the data folder is deleted, so that saves and trophies of an earlier run
    // cannot colour this one; a folder passed with --data-dir loses its content too.
    fs::remove_all(fs::path(o.dataDir));
    Files::SetDataPath(o.dataDir);
    Files::CreateFolder(o.dataDir);
    Random::Seed(o.seed);
    Device::SetScreenSize(1920, 1080);
    Log::SetPrintLevel(LogLevel::Off);
    offline.Start(mixer);
    Mixer::SetMain(&mixer);
    world = std::make_unique<World>();
    // Puts the story folder first among the resource roots and then restores the earlier ones,
    // leaving out the story folder if it was among them.
    const std::vector<std::string> own = ResourceStore::Roots();
    ResourceStore::ClearRoots();
    ResourceStore::AddRoot(o.resources);
    for (auto& r : own)
        if (fs::path(r) != fs::path(o.resources))
            ResourceStore::AddRoot(r);
    // Called while frames are playing, so PathText gives the place where the line was logged. The
    // "DEMO" line is noticed only at warning or error level, as the filter comes first. The lambda
    // holds this and is removed once the exploration is over.
    int listener = Log::AddListener([this](LogLevel _l, const std::string& _line) {
        if (_l != LogLevel::Error && _l != LogLevel::Warning)
            return;
        if (_line == "DEMO") {
            demoEnd = true;
            return;
        }
        // The scratch folder's name differs between runs: lines name it as DATA, so that one seed gives one
        // report.
        std::string text = _line;
        for (size_t at; (at = text.find(o.dataDir)) != std::string::npos;)
            text.replace(at, o.dataDir.size(), "DATA");
        Issue i{std::string(_l == LogLevel::Error ? "error: " : "warning: ") + text, PathText()};
        AddIssue(o.ignoreMissingAssets && IsMissingAsset(_line) ? missingAssets : errors, i);
    });
    RegisterPlatformComponents();
    RegisterGameComponents();
    RegisterGameScenes(*world, {});
    VideoPlayer::SetWaitForDecoder(*world, true);
    world->LoadSceneAsync(0);
    // No branch is playing yet, so lines logged during start-up carry a path that begins with
    // "boot".
    current.camp.lang = "boot";
    // Points at the static itself rather than at the game object, since the instance may still be
    // null when the wait begins.
    auto* gcp = &GameControl::instance;
    if (!WaitFor([gcp] { return *gcp && (*gcp)->gameState == GameState::Menu; }, 30)) {
        std::fprintf(stderr, "fatebook-autoplay: the game never reached its menu\n");
        return 2;
    }
    GameControl::instance->SetFirstTimeLangSetted();
    Frames(60);
    // Four campaigns per character here and one explorer campaign below, five in all. New branches
    // join the back of the queue, so each of these starts is played before any alternative answer
    // is tried.
    for (const char* lang : {"eng", "ita"})
        for (auto diff : {CampaignDifficulty::Easy, CampaignDifficulty::Hell})
            for (int pg = 0; pg < KEZUtility::pgCount; ++pg) queue.push_back({{lang, pg, diff, false}, {}});
    for (int pg = 0; pg < KEZUtility::pgCount; ++pg)
        queue.push_back({{"eng", pg, CampaignDifficulty::Easy, true}, {}});
    while (!queue.empty() && !OutOfBudget()) {
        Branch b = queue.front();
        queue.pop_front();
        PlayBranch(b);
    }
    // Branches still waiting mean that the exploration was cut short, which the report gives as
    // the reason for what was not reached.
    if (!queue.empty())
        budgetHit = true;
    Log::RemoveListener(listener);
    for (auto& t : GameControl::instance->GetTrophiesData())
        trophies.emplace_back("t_" + std::to_string(t.index), t.unlocked);

    nlohmann::ordered_json j;
    bool fail = false;
    WriteReport(j, fail);
    // The world goes first, while the mixer is still set as main and the offline device is still
    // running.
    world.reset();
    Mixer::SetMain(nullptr);
    offline.Stop();
    return fail ? 1 : 0;
}

// Nearest-rank percentile, with _p from 0 to 1. For five values 0.5 gives index 2, the middle one,
// and 0.95 gives 0.95 * 4 + 0.5 = 4.3, so index 4, the largest. An empty list gives 0. The list is
// taken by value so that sorting leaves the caller's order alone.
double Percentile(std::vector<double> _v, double _p) {
    if (_v.empty())
        return 0;
    std::sort(_v.begin(), _v.end());
    size_t i = static_cast<size_t>(_p * static_cast<double>(_v.size() - 1) + 0.5);
    return _v[std::min(i, _v.size() - 1)];
}

// Compares what the story files hold with what the run met, fills _j, sets _fail, and writes the
// result to the report file and to standard output.
void Autoplayer::WriteReport(nlohmann::ordered_json& _j, bool& _fail) {
    using nlohmann::ordered_json;
    auto reachedName = [this](const StoryNode& _n) {
        return reached.count(_n.name) || reached.count(_n.file);
    };
    ordered_json nodesReached = ordered_json::array(), never = ordered_json::array(),
                 neverWhy = ordered_json::object();
    ordered_json choicesNever = ordered_json::array(), choicesWhy = ordered_json::object();
    ordered_json trophiesWon = ordered_json::array(), trophiesNever = ordered_json::array();
    for (auto& [n, p] : reached) nodesReached.push_back(n);
    for (auto& n : story) {
        // Trophy nodes are the trophies' own pages, opened from the trophies panel: they count as trophies.
        if (NodeManager::IsTrophyNodeName(n.file))
            continue;
        if (!reachedName(n)) {
            never.push_back(n.file);
            // With the budget spent, a missing node proves nothing about the story; "no path" is
            // used only when the queue was played to its end.
            neverWhy[n.file] = budgetHit ? "budget" : "no path";
        } else {
            for (size_t c = 0; c < n.choiceNext.size(); ++c) {
                // Built from the choice's position in the node file, whereas PlayBranch stores
                // choiceGlobalId. The two match only as long as that id is the position, counted
                // from 0.
                std::string id = n.name + "#" + std::to_string(c);
                if (choicesShown.count(id))
                    continue;
                choicesNever.push_back(id);
                choicesWhy[id] = "node reached by " +
                                 (reached.count(n.name) ? reached[n.name] : reached[n.file]) +
                                 "; never shown there (leads to " + n.choiceNext[c] + ")" +
                                 (budgetHit ? " within the budget" : "");
            }
        }
    }
    // The game's own trophy record, kept across the campaigns of the run.
    for (auto& t : trophies) (t.second ? trophiesWon : trophiesNever).push_back(t.first);
    ordered_json endingsJ = ordered_json::array(), deadJ = ordered_json::array(),
                 deadPaths = ordered_json::object();
    for (auto& [n, p] : endings) endingsJ.push_back(n);
    for (auto& [n, p] : deadEnds) {
        deadJ.push_back(n);
        deadPaths[n] = p;
    }
    ordered_json errJ = ordered_json::array(), missJ = ordered_json::array();
    auto line = [](const Issue& _e) {
        // Gives "error: text  (path: ...)", with " x3" added when the line came three times.
        return _e.what + "  (path: " + _e.path + ")" + (_e.times > 1 ? " x" + std::to_string(_e.times) : "");
    };
    for (auto& e : errors) errJ.push_back(line(e));
    for (auto& e : missingAssets) missJ.push_back(line(e));
    _j["nodesReached"] = nodesReached;
    _j["nodesNeverReached"] = never;
    _j["nodesNeverReachedWhy"] = neverWhy;
    _j["choicesNeverShown"] = choicesNever;
    _j["choicesNeverShownContext"] = choicesWhy;
    _j["endingsReached"] = endingsJ;
    _j["trophiesWon"] = trophiesWon;
    _j["trophiesNeverWon"] = trophiesNever;
    _j["deadEnds"] = deadJ;
    _j["deadEndPaths"] = deadPaths;
    _j["errors"] = errJ;
    _j["missingAssets"] = missJ;
    _j["nodeChangeMs"] = {{"p50", Percentile(changeMs, 0.5)},
                          {"p95", Percentile(changeMs, 0.95)},
                          {"max", Percentile(changeMs, 1.0)},
                          {"count", changeMs.size()}};
    _j["branches"] = branches;
    _j["budgetExhausted"] = budgetHit;
    // Warnings are listed among the errors but do not fail the run; only lines that begin with
    // "error: " do.
    const bool anyError = std::any_of(errors.begin(), errors.end(),
                                      [](const Issue& _i) { return _i.what.rfind("error: ", 0) == 0; });
    // A node never reached fails the run even when the budget was the cause. Choices never shown,
    // trophies never won and missing assets set apart do not.
    _fail = !never.empty() || anyError || !deadEnds.empty();
    if (!o.report.empty()) {
        std::ofstream f(o.report);
        f << _j.dump(2) << "\n";
    }
    std::printf("fatebook-autoplay: %d branches, %zu node changes%s\n", branches, changeMs.size(),
                budgetHit ? " (budget exhausted)" : "");
    std::printf("nodes reached: %zu, never reached: %zu\n", nodesReached.size(), never.size());
    for (auto& n : never)
        std::printf("  never reached: %s (%s)\n", n.get<std::string>().c_str(),
                    neverWhy[n.get<std::string>()].get<std::string>().c_str());
    for (auto& c : choicesNever)
        std::printf("  choice never shown: %s: %s\n", c.get<std::string>().c_str(),
                    choicesWhy[c.get<std::string>()].get<std::string>().c_str());
    std::printf("endings reached: %s\n", endingsJ.dump().c_str());
    std::printf("trophies won: %zu of %zu, never won: %s\n", trophiesWon.size(), trophies.size(),
                trophiesNever.dump().c_str());
    std::printf("warnings and errors: %zu line(s)\n", errors.size());
    for (auto& [n, p] : deadEnds) std::printf("  dead end: %s (path: %s)\n", n.c_str(), p.c_str());
    for (auto& e : errJ) std::printf("  %s\n", e.get<std::string>().c_str());
    std::printf("missing assets: %zu line(s)%s\n", missingAssets.size(),
                o.ignoreMissingAssets ? " (not counted as errors)" : "");
    std::printf("node change work ms: p50 %.3f, p95 %.3f, max %.3f\n", Percentile(changeMs, 0.5),
                Percentile(changeMs, 0.95), Percentile(changeMs, 1.0));
    std::printf("%s\n", _fail ? "FAIL" : "ok");
}

}  // namespace
}  // namespace fb

int main(int argc, char** argv) {
    fb::Options o;
    CLI::App cli{"fatebook-autoplay: plays every path of a story headless and reports its coverage",
                 "fatebook-autoplay"};
    cli.add_option("--data-dir", o.dataDir, "Scratch data folder (emptied first)");
    cli.add_option("--seed", o.seed, "Seed of the exploration order and of the game's randomness");
    cli.add_option("--budget-seconds", o.budgetSeconds, "Wall-clock budget of the exploration");
    cli.add_option("--max-steps", o.maxSteps, "Frame budget of the exploration");
    cli.add_option("--report", o.report, "JSON report file");
    cli.add_flag("--ignore-missing-assets", o.ignoreMissingAssets,
                 "Count missing pictures and sounds of uninstalled story packs apart, not as errors");
    cli.add_option("RESOURCES_DIR", o.resources,
                   "Story folder (with Nodes/); default: the game's own resources");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Asking for help also arrives here as a ParseError; exit prints the fitting text and
        // returns the matching code, which is 0 for help.
        return cli.exit(e);
    }
    if (o.resources.empty())
        o.resources = std::string(FATEBOOK_SOURCE_DIR) + "/resources";
    // Checked before Run, which lists this folder with a directory iterator that throws when the
    // folder does not exist.
    if (!std::filesystem::is_directory(std::filesystem::path(o.resources) / "Nodes")) {
        std::fprintf(stderr, "fatebook-autoplay: %s has no Nodes folder\n", o.resources.c_str());
        return 2;
    }
    // A data folder of its own, when none is given, is thrown away after the run: the report is what stays.
    // It is kept in memory where the system has a memory folder: a node change's save flushes its file,
    // and the flush, which has a budget of its own, is not node-change work.
    const bool ownDataDir = o.dataDir.empty();
    if (ownDataDir) {
        std::error_code ec;
        const std::filesystem::path root = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        // The process id keeps runs that go on at the same time in separate folders.
        o.dataDir = (root / ("fatebook_autoplay_" + std::to_string(::getpid()))).string();
    }
    // The temporary Autoplayer is destroyed at the end of this statement, before its data folder
    // is removed below.
    const int rc = fb::Autoplayer(o).Run();
    // A folder named by the caller is left in place. The error_code form does not throw on a
    // failed removal, so the run's own exit code is still returned.
    if (ownDataDir) {
        std::error_code ec;
        std::filesystem::remove_all(o.dataDir, ec);
    }
    return rc;
}
