// Deaths, special nodes, the save and lives rules and the panels over a node, played headless.
#include <gtest/gtest.h>

#include "selection/SelectionMenuManager.h"

#include "NodeHarness.h"
#include "audio/SoundscapeMgr.h"
#include "core/LangManager.h"
#include "menus/MenuManager.h"
#include "menus/NodeQuestionPanelManager.h"
#include "menus/NodeSaveBtnManager.h"
#include "platform/particles/ParticlesCamera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "presentation/MainCanvasManager.h"

namespace fb {
namespace {
using testing::NodeHarness;

// Plays nodes of the fixture story and checks what follows a death, a trap, a movie, a final
// choice, a save and a panel opened over a node. Each test builds its own harness and starts a
// campaign before it loads a node, because Start is what boots the game and waits for the menu.
// Clicks and keys then drive the game by object path, and the results are read from the game
// state, the object tree and the log. WaitForNode clears the log history when it begins, so a log
// check after it sees nothing older than that wait.
const std::string kQuestion = "Canvas/MenuContainer/NodeQuestionPanel";

// Takes the death choice of a death node the way a player does.
void TakeDeath(NodeHarness& _p) {
    _p.OpenChoices();
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on and fails
    // at its own next check.
    ASSERT_TRUE(_p.Click(std::string(testing::kPanel) + "/ChoiceDeadBtn/Icon/IconBtn"));
    _p.Frames(2);
}

TEST(NodeRuntimeFlow, DeathQuestionWithOnlyYesGoesBackAtTheCostOfALife) {
    NodeHarness p("death_yes");
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(p.Enter("p_start"));
    p.OpenChoices();
    p.Key("Right");
    ASSERT_TRUE(p.Click(p.Btn(2) + "/Icon/IconBtn"));  // into the round hall, recorded
    ASSERT_TRUE(p.WaitForNode("p_circ", 3.0));
    // The dead node is offered to the visited record after p_circ, yet the yes below must lead
    // back to p_circ and not to the dead node itself.
    p.gc().TryAddNodeVisited("p_dead", false);
    ASSERT_TRUE(p.Enter("p_dead"));
    // A death node offers only the death button, whatever its file lists.
    ASSERT_EQ(p.choices().choiceBtns.size(), 1u);
    EXPECT_EQ(p.choices().choiceBtns[0]->nextNode, "nodeDead");
    EXPECT_FALSE(p.node().saveBtnInteractable);
    // The count must be above zero, because a death with no life left skips the question and loads
    // gameOver.
    const int lives = p.gc().GetCurretLifes();
    ASSERT_GT(lives, 0);
    TakeDeath(p);
    EXPECT_EQ(p.gc().gameState, GameState::NodeQuestion);
    ASSERT_TRUE(p.Active(kQuestion));
    EXPECT_TRUE(p.Active("Canvas/MenuContainer/NodeBlackImg"));
    EXPECT_FALSE(p.Active(kQuestion + "/NoBtn"));
    // With no second button the yes button sits at -70; when NoBtn is shown too it sits at -225,
    // as the next test checks.
    EXPECT_FLOAT_EQ(Object::FindGlobal(kQuestion + "/YesBtn")->LocalPosition().y, -70);
    auto* q = Object::FindGlobal(kQuestion)->GetComponent<NodeQuestionPanelManager>();
    // The panel still shows the count from before the death: the life is taken by the answer, not
    // by opening the question.
    EXPECT_EQ(q->LifeText->text(), p.gc().langMgr->getString("lifes_text") + " : " + std::to_string(lives));
    q->OnNo();  // ignored with only yes
    EXPECT_FALSE(p.gc().isChangePgOnDeathPending);
    ASSERT_TRUE(p.Click(kQuestion + "/YesBtn"));
    // OnYes is called on the component, so it runs even though the panel has been answered. If it
    // counted again, the next check would find lives - 2.
    Object::FindGlobal(kQuestion)
        ->GetComponent<NodeQuestionPanelManager>()
        ->OnYes();  // a second answer does nothing
    EXPECT_EQ(p.gc().GetCurretLifes(), lives - 1);
    EXPECT_FALSE(p.Active("Canvas/MenuContainer/NodeBlackImg"));
    ASSERT_TRUE(p.WaitForNode("p_circ", 3.0));
    // A second manager, separate from the one the game holds, must give the same figures, so the
    // loss and the return have to be in the stored data and not only in the running game.
    PlayerDataManager reread;
    EXPECT_EQ(reread.GetCurretLifes(), lives - 1);
    EXPECT_EQ(reread.GetCurrentSlotLastVisitedNode(), "p_circ");
}

TEST(NodeRuntimeFlow, DeathQuestionWithACharacterToTakeOverOffersNo) {
    NodeHarness p("death_no");
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(p.Enter("p_deadpg"));
    TakeDeath(p);
    ASSERT_TRUE(p.Active(kQuestion + "/NoBtn"));
    EXPECT_FLOAT_EQ(Object::FindGlobal(kQuestion + "/YesBtn")->LocalPosition().y, -225);
    // Read before the answer, because handing over to another character must cost no life: the
    // last check expects the same number.
    const int lives = p.gc().GetCurretLifes();
    ASSERT_TRUE(p.Click(kQuestion + "/NoBtn"));
    EXPECT_TRUE(p.gc().isChangePgOnDeathPending);
    EXPECT_EQ(p.gc().gameState, GameState::Loading);
    ASSERT_NE(p.gc().SelectionMenu(), nullptr);
    // The list is checked while the state is still Loading; the selection screen itself is reached
    // only during the three seconds that follow.
    EXPECT_EQ(p.gc().SelectionMenu()->nodeDeadList, std::vector<std::string>({"0", "p_next", "0", "0"}));
    p.Seconds(3);
    EXPECT_EQ(p.gc().gameState, GameState::CampaignSelection);
    EXPECT_EQ(p.gc().GetCurretLifes(), lives);
}

TEST(NodeRuntimeFlow, TrapsGoToTheirSolutionAndABrokenTrapLoadsNoNameless) {
    NodeHarness p("traps");
    ASSERT_TRUE(p.Start());
    // This test has not visited p_circ, so the return to it below has to come from the trap and
    // not from the visit history.
    ASSERT_TRUE(p.Enter("p_trap"));
    TakeDeath(p);
    ASSERT_TRUE(p.Click(kQuestion + "/YesBtn"));
    ASSERT_TRUE(p.WaitForNode("p_circ", 3.0));

    ASSERT_TRUE(p.Enter("p_trapbad"));
    TakeDeath(p);
    ASSERT_TRUE(p.Click(kQuestion + "/YesBtn"));
    // With no destination the answer falls back to the menu at once, without passing through
    // Loading.
    EXPECT_TRUE(Log::HistoryContains("going back from p_trapbad has no destination"));
    EXPECT_EQ(p.gc().gameState, GameState::Menu);
    // Three more seconds give a load begun by mistake behind the menu the time to log its missing
    // file.
    p.Seconds(3);
    EXPECT_FALSE(Log::HistoryContains("XML MANCANTE"));
}

TEST(NodeRuntimeFlow, NoLifeLeftIsGameOverButExplorerModeNeverIs) {
    // A new harness for each mode keeps the two campaigns apart, and the trace tells which of them
    // failed.
    for (bool explorer : {false, true}) {
        SCOPED_TRACE(explorer);
        NodeHarness p(explorer ? "explorer_lives" : "gameover");
        ASSERT_TRUE(p.Start("FERRIK", CampaignDifficulty::Easy, explorer));
        while (p.gc().GetCurretLifes() > 0) p.gc().OnLostOneLife();
        // The lives are at zero in both modes by now, so the two outcomes below differ only
        // through explorer mode.
        ASSERT_TRUE(p.Enter("p_dead"));
        TakeDeath(p);
        if (!explorer) {
            // The question is skipped altogether: the state is Loading where a death with lives
            // left gives NodeQuestion.
            EXPECT_EQ(p.gc().gameState, GameState::Loading);
            ASSERT_TRUE(p.WaitForNode("gameOver", 3.0));
            // The gameOver node has no choices manager, so choices() and OpenChoices() of the
            // harness must not be called here: they dereference that pointer.
            EXPECT_EQ(p.node().choicesMgr, nullptr);
            ASSERT_TRUE(p.Active("Canvas/NodeContainer/SkipBtn"));
            ASSERT_TRUE(p.Click("Canvas/NodeContainer/SkipBtn"));
            EXPECT_EQ(p.gc().gameState, GameState::Menu);
            p.h->Click("Canvas/NodeContainer/SkipBtn");  // hidden with the node now; nothing more happens
            EXPECT_EQ(p.gc().gameState, GameState::Menu);
        } else {
            EXPECT_EQ(p.gc().gameState, GameState::NodeQuestion);
            auto* q = Object::FindGlobal(kQuestion)->GetComponent<NodeQuestionPanelManager>();
            EXPECT_EQ(q->LifeText->text(), p.gc().langMgr->getString("lifes_text") + " : ∞");
            EXPECT_EQ(p.node().livesText, "∞");
        }
    }
}

TEST(NodeRuntimeFlow, SaveButtonRules) {
    struct Case {
        CampaignDifficulty diff;
        const char* node;
        int visitsBefore;  // nodes recorded before entering, to bring the next save closer
        bool want;
    };
    // The first two rows have as many visits as the third, so only the difficulty or the death
    // node can be what refuses the save. The last row differs from the third in its visits alone.
    const Case cases[] = {
        {CampaignDifficulty::Hell, "p_start", 12, false},
        {CampaignDifficulty::Easy, "p_dead", 12, false},
        {CampaignDifficulty::Easy, "p_start", 12, true},
        {CampaignDifficulty::Easy, "p_start", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.node) + " " + std::to_string(static_cast<int>(c.diff)) + " " +
                     std::to_string(c.visitsBefore));
        NodeHarness p("save");
        ASSERT_TRUE(p.Start("FERRIK", c.diff));
        // Twelve visits give v0 to v11, different names, so that none can be taken for a repeat.
        for (int i = 0; i < c.visitsBefore; ++i) p.gc().TryAddNodeVisited("v" + std::to_string(i), false);
        // The row without visits starts from a countdown reset here, so its refusal does not hang
        // on what starting the campaign left behind.
        if (c.visitsBefore == 0)
            p.gc().ResetNodesLeftForSave();
        ASSERT_TRUE(p.Enter(c.node));
        EXPECT_EQ(p.node().saveBtnInteractable, c.want);
        EXPECT_EQ(p.node().livesText, std::to_string(p.gc().GetCurretLifes()));
    }
}

TEST(NodeRuntimeFlow, MovieNodeRecordsItselfAndEntersItsNextNodeWithAShortFade) {
    NodeHarness p("movie");
    ASSERT_TRUE(p.Start());
    // Enter is not used, as it runs on until a node is ready, while this test must stop on the
    // frame where the movie node exists and the next load has begun.
    p.gc().LoadNodeSceneFromMenu("p_movie", false);
    int frames = 0;
    while (!(p.gc().nodeMgr.get() && p.gc().gameState == GameState::Loading) && frames++ < 300) p.Frames(1);
    ASSERT_NE(p.gc().nodeMgr.get(), nullptr);
    EXPECT_TRUE(p.node().isMovie);
    EXPECT_TRUE(p.gc().IsNodeYetVisited("p_movie"));
    // The movie has ended (no player in the fixture): the next node follows after a 0.5 s fade.
    EXPECT_EQ(p.gc().nextNodeName, "p_next");
    Log::ClearHistory();
    // 28 frames are 0.467 s, just short of the fade; the four after them make 32 frames, or 0.533
    // s, just past it. A longer fade fails the second check and a shorter one the first.
    p.Frames(28);
    EXPECT_FALSE(Log::HistoryContains("NodeFeeder: read node p_next"));
    p.Frames(4);
    EXPECT_TRUE(Log::HistoryContains("NodeFeeder: read node p_next"));
}

TEST(NodeRuntimeFlow, FinalChoiceAndTheExplorerUnlockedTextShownOnce) {
    NodeHarness p("final");
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(p.Enter("p_tofinal"));
    p.OpenChoices();
    // Lives left, one character used, someone in the dead list: the character selection opens.
    ASSERT_TRUE(p.Click(p.Btn(1) + "/Icon/IconBtn"));
    p.Frames(2);
    EXPECT_TRUE(p.gc().isNodeFinalPending);
    p.Seconds(3);
    EXPECT_EQ(p.gc().gameState, GameState::CampaignSelection);

    // The text may hang under either of two parents, so the first visit accepts one of the paths
    // and the second visit must find neither.
    const std::string text = "Canvas/NodeContainer/ExplorerUnlockedText";
    // The text belongs to the change from Locked to Unlocked, so the test is worthless if the mode
    // is unlocked already.
    ASSERT_EQ(p.gc().GetExplorerModeStatus(), ExplorerModeStatus::Locked);
    ASSERT_TRUE(p.Enter("final"));
    ASSERT_TRUE(p.Active(text) || p.Active("Canvas/NodeContainer/NodeBackground/ExplorerUnlockedText"));
    EXPECT_EQ(p.gc().GetExplorerModeStatus(), ExplorerModeStatus::Unlocked);
    EXPECT_TRUE(p.Active("Canvas/NodeContainer/SkipBtn"));
    ASSERT_TRUE(p.Enter("final"));
    // A null result means that the object does not exist at all, which is stricter than being
    // hidden.
    EXPECT_EQ(Object::FindGlobal(text), nullptr);
    EXPECT_EQ(Object::FindGlobal("Canvas/NodeContainer/NodeBackground/ExplorerUnlockedText"), nullptr);
}

TEST(NodeRuntimeFlow, EscapeOpensTheOptionPanelAndLeavingTheNodeHidesIt) {
    NodeHarness p("panels");
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(p.Enter("p_start"));
    ASSERT_TRUE(ParticlesCamera::ParticlesVisible(p.h->world));
    p.Key("Escape");
    EXPECT_EQ(p.gc().gameState, GameState::NodeOption);
    ASSERT_TRUE(p.Active("Canvas/MenuContainer/NodeOptionPanel"));
    EXPECT_TRUE(p.Active("Canvas/MenuContainer/NodeBlackImg"));
    EXPECT_FALSE(ParticlesCamera::ParticlesVisible(p.h->world));  // the node's effects hide under the panel
    // This fails only if the click lands and also selects a choice; a click that lands without
    // effect is accepted.
    EXPECT_FALSE(p.h->Click(p.Btn(1) + "/Icon/IconBtn") && p.node().choiceState == ChoiceState::Selected);
    ASSERT_TRUE(p.Click("Canvas/MenuContainer/NodeOptionPanel/BackBtn"));
    EXPECT_EQ(p.gc().gameState, GameState::Node);
    EXPECT_FALSE(p.Active("Canvas/MenuContainer/NodeOptionPanel"));
    EXPECT_FALSE(p.Active("Canvas/MenuContainer/NodeBlackImg"));
    EXPECT_TRUE(ParticlesCamera::ParticlesVisible(p.h->world));
    // The leave-node confirmation: no stays, yes goes to the menu through Node.
    p.gc().ChangeGameState(GameState::NodeOption);
    p.gc().menuMgr->OpenNodeExitConfirmPanel();
    p.Frames(1);
    ASSERT_TRUE(p.Click("Canvas/MenuContainer/NodeExitConfirmPanel/NoBtn"));
    EXPECT_EQ(p.gc().gameState, GameState::Node);
    // The no button put the state back to Node, so NodeOption has to be set again before the
    // confirmation is opened a second time.
    p.gc().ChangeGameState(GameState::NodeOption);
    p.gc().menuMgr->OpenNodeExitConfirmPanel();
    p.Frames(1);
    ASSERT_TRUE(p.Click("Canvas/MenuContainer/NodeExitConfirmPanel/YesBtn"));
    EXPECT_EQ(p.gc().gameState, GameState::Menu);
    EXPECT_FALSE(p.Active("Canvas/NodeContainer/ChoicesPanel"));
}

}  // namespace
}  // namespace fb

namespace fb {
namespace {

TEST(NodeRuntimeFlow, SavingPausesTheNodeAudioAndTheSaveButtonAsksOnce) {
    testing::NodeHarness p("save_pause");
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(p.Enter("p_start"));
    ASSERT_NE(p.node().soundscapeMgr, nullptr);
    p.Frames(2);
    // Shows that the sound is running beforehand; without this the silence checked during the save
    // would prove nothing.
    EXPECT_TRUE(p.node().soundscapeMgr->isPlayingSoundScape);
    // The save button as the node controls carry it.
    Object* save = Object::Create("SaveBtn", p.node().nodeContainer);
    save->AddComponent<Image>();
    save->AddComponent<Button>();
    // The pointer is kept so that the last part of the test can press the button without going
    // through a click.
    auto* saveMgr = save->AddComponent<NodeSaveBtnManager>();
    p.Frames(1);
    p.node().ChangeChoiceState(ChoiceState::Selected);
    // The click itself must land, so the refusal comes from the button's manager and not from a
    // button that cannot be hit.
    ASSERT_TRUE(p.Click("Canvas/NodeContainer/SaveBtn"));
    EXPECT_EQ(p.gc().gameState, GameState::Node);  // not while a choice is being taken
    p.node().ChangeChoiceState(ChoiceState::Unselected);
    ASSERT_TRUE(p.Click("Canvas/NodeContainer/SaveBtn"));
    EXPECT_EQ(p.gc().gameState, GameState::NodeSave);
    EXPECT_FALSE(p.node().soundscapeMgr->isPlayingSoundScape);
    EXPECT_FALSE(ParticlesCamera::ParticlesVisible(p.h->world));
    p.gc().ChangeGameState(GameState::Node);
    p.Frames(1);
    EXPECT_TRUE(p.node().soundscapeMgr->isPlayingSoundScape);
    // Until the node controls clear it on the return to Node, a second press asks nothing.
    saveMgr->OnSaveBtnClick();
    EXPECT_EQ(p.gc().gameState, GameState::Node);
    // An option panel over the node leaves the soundscape playing.
    p.Key("Escape");
    EXPECT_EQ(p.gc().gameState, GameState::NodeOption);
    EXPECT_TRUE(p.node().soundscapeMgr->isPlayingSoundScape);
}

}  // namespace
}  // namespace fb
