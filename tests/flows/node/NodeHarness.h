#pragma once
// Plays the real game headless on the fixture story of tests/fixtures/story (nodes, traps, choice
// voices), with the offline audio device advancing with the frames so that sounds really end.
#include <memory>

#include "../game/GameHarness.h"
#include "choices/ChoiceButtonMgr.h"
#include "choices/ChoiceIconMgr.h"
#include "choices/ChoiceTextMgr.h"
#include "choices/ChoicesManager.h"
#include "core/NodeManager.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/OfflineAudioDevice.h"
#include "platform/resources/ResourceStore.h"
#include "platform/ui/Text.h"
#include "playerdata/PlayerDataManager.h"

namespace fb::testing {

inline constexpr const char* kPanel = "Canvas/NodeContainer/ChoicesPanel/PanelContainer";
inline constexpr const char* kChoicesButton =
    "Canvas/NodeContainer/NodeControlsPanel/ContainerPanel/ChoicesButton";

class NodeHarness {
public:
    explicit NodeHarness(const std::string& _name) {
        offline.Start(mixer);
        Mixer::SetMain(&mixer);
        h = std::make_unique<GameHarness>("node_" + _name);
        // The roots belong to the harness's world: the fixture story first, over the game's own.
        const std::vector<std::string> own = ResourceStore::Roots();
        ResourceStore::ClearRoots();
        ResourceStore::AddRoot(std::string(FATEBOOK_TEST_DATA) + "/story");
        for (auto& r : own) ResourceStore::AddRoot(r);
    }
    ~NodeHarness() {
        h.reset();
        Mixer::SetMain(nullptr);
        offline.Stop();
    }
    void Frames(int _n) {
        for (int i = 0; i < _n; ++i) {
            h->world.Tick(1.0 / 60.0);
            mixer.Update();
            offline.Advance(1.0 / 60.0);
        }
    }
    void Seconds(double _s) { Frames(static_cast<int>(_s * 60.0 + 0.5)); }
    bool Start(const std::string& _char = "FERRIK", CampaignDifficulty _d = CampaignDifficulty::Easy,
               bool _explorer = false) {
        h->Boot();
        for (int i = 0; i < 1200 && !(GameControl::instance && gc().gameState == GameState::Menu); ++i)
            Frames(1);
        if (!GameControl::instance || gc().gameState != GameState::Menu)
            return false;
        gc().CreateNewCampaing("flow", _char, _d, _explorer);
        return true;
    }
    // Enters a node as the menu would and waits out the fade and the loading.
    bool Enter(const std::string& _node) {
        gc().LoadNodeSceneFromMenu(_node, false);
        return WaitForNode(_node, 4.0);
    }
    // Waits until the node has been read anew and is on screen.
    bool WaitForNode(const std::string& _node, double _maxSeconds) {
        const std::string line = "NodeFeeder: read node " + _node + " ";
        Log::ClearHistory();
        for (int i = 0; i < static_cast<int>(_maxSeconds * 60); ++i) {
            Frames(1);
            if (auto* n = gc().nodeMgr.get();
                n && n->nodeReady && n->nodeName == _node && Log::HistoryContains(line))
                return true;
        }
        return false;
    }
    GameControl& gc() { return *GameControl::instance; }
    NodeManager& node() { return *gc().nodeMgr.get(); }
    ChoicesManager& choices() { return *node().choicesMgr; }
    // Opens the choices panel the way the node controls' choices button does, if it is closed.
    // Opens the choices panel with the node controls' choices button, as a player does.
    void OpenChoices() {
        if (!choices().IsPanelShown())
            Click(kChoicesButton);
        Frames(1);
    }
    bool Click(const std::string& _path) {
        bool ok = h->Click(_path);
        Frames(1);
        return ok;
    }
    static std::string Btn(int _i) { return std::string(kPanel) + "/ChoiceBtn_" + std::to_string(_i); }
    static bool Active(const std::string& _path) {
        Object* o = Object::FindGlobal(_path);
        return o && o->activeInHierarchy();
    }
    std::vector<std::string> ShownTexts() {
        std::vector<std::string> out;
        for (auto* b : choices().choiceBtns) out.push_back(b->choiceTextString);
        return out;
    }
    void Key(const std::string& _k) {
        EventSystem::Current()->Key(_k);
        Frames(1);
    }

    Mixer mixer;
    OfflineAudioDevice offline;
    std::unique_ptr<GameHarness> h;
};

}  // namespace fb::testing
