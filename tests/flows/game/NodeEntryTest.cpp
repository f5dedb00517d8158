/*
 * Drives a booted game frame by frame through entering nodes, handing over to the campaign
 * selection, and the camera's overlay fade. A request starts a fade whose length the tests bracket
 * with frame counts at 60 frames a second, so checks stand just before and just after it ends.
 * Results are read from the controller's state, its node manager and the log, so the order of
 * requests, waits and checks matters.
 */
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "core/NodeManager.h"
#include "presentation/MainCameraManager.h"
#include "presentation/MainCanvasManager.h"

namespace fb {
namespace {
using testing::GameHarness;

const char* kThanks = "Canvas/ScreensContainer/Screen_1/BackgroundThx";

struct Entry {
    const char* node;
    // Must be absent while the fade runs and present once it ends, so it has to be a text that the
    // load itself writes.
    const char* logLine;
    bool thanks;
};

TEST(NodeEntry, MissingDemoAndRealNodesEndWhereThePlayerExpects) {
    const Entry cases[] = {
        {"n9999", "XML MANCANTE : n9999", true},
        {"demo", "DEMO", true},
        {"n0001", "NodeFeeder: read node n0001", false},
    };
    for (const Entry& c : cases) {
        SCOPED_TRACE(c.node);
        GameHarness h(std::string("entry_") + c.node);
        ASSERT_TRUE(h.BootToMenu());
        h.gc().CreateNewCampaing("test", "FERRIK", CampaignDifficulty::Easy, false);
        h.gc().LoadNodeSceneFromMenu(c.node, false);
        EXPECT_EQ(h.gc().gameState, GameState::Loading);
        h.Frames(149);  // the 2.5-second fade has not ended yet
        EXPECT_FALSE(Log::HistoryContains(c.logLine));
        // Brings the total to 152 frames, just past the 150 that 2.5 seconds take at 60 frames a
        // second.
        h.Frames(3);
        EXPECT_TRUE(Log::HistoryContains(c.logLine));
        if (c.thanks) {
            EXPECT_EQ(h.gc().gameState, GameState::ClearingData);
            ASSERT_TRUE(Object::FindGlobal(kThanks)->activeInHierarchy());
            ASSERT_TRUE(h.Click(kThanks));
            h.Frames(1);
            EXPECT_FALSE(Object::FindGlobal(kThanks)->activeSelf());
            EXPECT_EQ(h.gc().gameState, GameState::Menu);
        } else {
            ASSERT_NE(h.gc().nodeMgr.get(), nullptr);
            EXPECT_EQ(h.gc().nodeMgr->nodeName, c.node);
            EXPECT_EQ(h.gc().CurrentNodeName(), c.node);
            EXPECT_EQ(h.gc().gameState, GameState::Node);
        }
    }
}

TEST(NodeEntry, AFailedNodeAfterAGoodOneLeavesNoStaleNodeManager) {
    GameHarness h("stale");
    ASSERT_TRUE(h.BootToMenu());
    h.gc().CreateNewCampaing("test", "FERRIK", CampaignDifficulty::Easy, false);
    h.gc().LoadNodeSceneFromMenu("n0001", false);
    h.Seconds(3);
    // Without a live manager here, the null check at the end would pass without proving that
    // anything was dropped.
    ASSERT_NE(h.gc().nodeMgr.get(), nullptr);
    h.gc().LoadNodeSceneFromMenu("n9999", false);
    h.Seconds(3);
    ASSERT_TRUE(Log::HistoryContains("XML MANCANTE : n9999"));
    // The first node's scene is gone with its manager; nothing may still point at it.
    EXPECT_EQ(h.gc().nodeMgr.get(), nullptr);
    EXPECT_EQ(h.gc().CurrentNodeName(), "");
}

TEST(NodeEntry, FadeLastsHalfASecondAfterAMovieAndTwoAndAHalfOtherwise) {
    GameHarness h("fades");
    ASSERT_TRUE(h.BootToMenu());
    h.gc().LoadNodeSceneFromMenu("n9999", true);
    // With true as the second argument the fade takes 0.5 seconds, or 30 frames: 29 fall short of
    // it and 32 are past it.
    h.Frames(29);
    EXPECT_FALSE(Log::HistoryContains("XML MANCANTE : n9999"));
    h.Frames(3);
    EXPECT_TRUE(Log::HistoryContains("XML MANCANTE : n9999"));
}

TEST(NodeEntry, ChoicesOnCircularNodesAndHandOversRecordWhenTheyShould) {
    GameHarness h("choices");
    ASSERT_TRUE(h.BootToMenu());
    auto& gc = h.gc();
    gc.CreateNewCampaing("test", "HEMVAR", CampaignDifficulty::Easy, false);
    // Circular node: recorded before the fade starts.
    gc.LoadNodeSceneFromChoice(true, "n0134", 2, "n0135");
    auto taken = gc.GetAlreadySelectedChoices("n0134");
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(*taken, std::vector<int32_t>{2});
    h.Seconds(3);
    // A hand-over: nothing recorded at once, the pending flag set, the selection after 2.5 s.
    int pgUsed = gc.GetPgUsed();
    gc.LoadNodeSceneFromChoice(true, "n0135", 1, "Selection");
    EXPECT_TRUE(gc.isChangePgOnSelectionPending);
    EXPECT_EQ(gc.nextNodeName, "Selection");
    auto none = gc.GetAlreadySelectedChoices("n0135");
    EXPECT_TRUE(!none || none->empty());
    // Booting already logged the Menu state, so the old lines must go for the next checks to prove
    // a new change.
    Log::ClearHistory();
    h.Frames(151);
    EXPECT_TRUE(Log::HistoryContains("GC: state Menu"));
    EXPECT_TRUE(Log::HistoryContains("GC: state CampaignSelection"));
    EXPECT_EQ(gc.gameState, GameState::CampaignSelection);
    // Confirming the selection completes the hand-over: choice 1 of n0135 is recorded now, the
    // flag is cleared and the used count rises by one.
    gc.OnPgSelectedAfterSelection();
    EXPECT_FALSE(gc.isChangePgOnSelectionPending);
    EXPECT_EQ(gc.GetPgUsed(), pgUsed + 1);
    auto now = gc.GetAlreadySelectedChoices("n0135");
    ASSERT_TRUE(now.has_value());
    EXPECT_EQ(*now, std::vector<int32_t>{1});
}

TEST(NodeEntry, ConfirmingAfterAFinalCostsALifeAfterADeathNone) {
    GameHarness h("confirm");
    ASSERT_TRUE(h.BootToMenu());
    auto& gc = h.gc();
    gc.CreateNewCampaing("test", "SORYAL", CampaignDifficulty::Medium, false);
    int lives = gc.GetCurretLifes();
    gc.GoSelectMenuAfterDeath();
    EXPECT_TRUE(gc.isChangePgOnDeathPending);
    h.Seconds(3);
    gc.OnPgSelectedAfterDeath();
    // A confirmation after a death leaves the count alone, so the same starting value serves for
    // the final below.
    EXPECT_EQ(gc.GetCurretLifes(), lives);
    gc.GoSelectMenuAfterFinal();
    EXPECT_TRUE(gc.isNodeFinalPending);
    h.Seconds(3);
    gc.OnPgSelectedAfterFinal();
    EXPECT_FALSE(gc.isNodeFinalPending);
    EXPECT_EQ(gc.GetCurretLifes(), lives - 1);
    EXPECT_EQ(gc.GetPgUsed(), 2);
}

TEST(Camera, OverlayFadesLinearlyAndAZeroDurationIsImmediate) {
    GameHarness h("overlay");
    ASSERT_TRUE(h.BootToMenu());
    h.Seconds(1);
    auto* cam = MainCameraManager::Find();
    ASSERT_NE(cam, nullptr);
    cam->StartFade(Color{0, 0, 0, 1}, 0);
    EXPECT_EQ(cam->currentScreenOverlayColor.a, 1);
    // The zero-length fade left alpha at 1; starting again from 0 is what makes 0.5 the halfway
    // value.
    cam->SetScreenOverlayColor(Color{0, 0, 0, 0});
    cam->StartFade(Color{0, 0, 0, 1}, 1.0f);
    h.Frames(30);
    EXPECT_NEAR(cam->currentScreenOverlayColor.a, 0.5, 0.02);
    // Makes 61 frames for a fade of 60, after which alpha must be exactly 1 and no fade still
    // running.
    h.Frames(31);
    EXPECT_EQ(cam->currentScreenOverlayColor.a, 1);
    EXPECT_FALSE(cam->IsFading());
}

}  // namespace
}  // namespace fb
