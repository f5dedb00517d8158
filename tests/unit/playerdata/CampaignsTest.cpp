// Campaigns, slots and the counters of progress, as the menus and the node runtime use them; every
// change must be on disk when the operation returns, so most tests read the result back with a
// fresh manager.
#include <gtest/gtest.h>

#include <string>

#include "PlayerDataTestEnv.h"
#include "playerdata/PlayerDataManager.h"

namespace fb::test {
namespace {

// Slot 0 of a campaign is the working slot, the one being played; saved slots follow from 1. The
// helpers use at(), so a wrong index throws and fails the test instead of reading outside the
// vector.
class CampaignsTest : public PlayerDataTest {
protected:
    static const SlotData& Working(const PlayerDataManager& _pdm) {
        return _pdm.GetPlayerData().campaignDatas.at(_pdm.GetCurrentCampIndex()).slotsDatas.at(0);
    }
    static const CampaignData& Camp(const PlayerDataManager& _pdm, int _i) {
        return _pdm.GetPlayerData().campaignDatas.at(_i);
    }
    // What a fresh start reads from disk must be what the running manager holds.
    static void ExpectOnDisk(const PlayerDataManager& _pdm) {
        // The second manager shares nothing with the first but the save folder, so a change held
        // only in memory shows up as a difference.
        PlayerDataManager fresh;
        EXPECT_EQ(fresh.GetPlayerData().campaignDatas, _pdm.GetPlayerData().campaignDatas);
        EXPECT_EQ(fresh.GetCurrentCampIndex(), _pdm.GetCurrentCampIndex());
    }
};

TEST_F(CampaignsTest, NewCampaignFollowsItsDifficulty) {
    struct Case {
        CampaignDifficulty diff;
        int saves, slots, lifes, nodes;
    };
    PlayerDataManager pdm;
    // Saves, slots, lives and nodes between saves, in the order of the struct. Hell gives no saves
    // at all, so its slots and node count are zero too.
    const Case cases[] = {{CampaignDifficulty::Easy, 10, 5, 15, 10},
                          {CampaignDifficulty::Medium, 5, 3, 10, 20},
                          {CampaignDifficulty::Hard, 2, 1, 3, 40},
                          {CampaignDifficulty::Hell, 0, 0, 1, 0}};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index);
        // Explorer mode goes to the odd campaigns, 1 and 3, so both values of the flag are covered
        // and the last campaign created has it on.
        pdm.CreateNewCampaing("camp" + std::to_string(index), "OSTREL", c.diff, index % 2 == 1);
        EXPECT_EQ(pdm.GetCampCount(), index + 1);
        EXPECT_EQ(pdm.GetCurrentCampIndex(), index);  // the new campaign is current
        const CampaignData& camp = Camp(pdm, index);
        EXPECT_EQ(camp.savesTotalNumber, c.saves);
        EXPECT_EQ(camp.savesLeft, c.saves);
        EXPECT_EQ(camp.totalSlots, c.slots);
        EXPECT_EQ(camp.isExplorerMode, index % 2 == 1);
        ASSERT_EQ(camp.slotsDatas.size(), 1u);
        const SlotData& slot = camp.slotsDatas[0];
        EXPECT_EQ(slot.totalLifes, c.lifes);
        EXPECT_EQ(slot.currentLifes, c.lifes);
        EXPECT_EQ(slot.nodesAmountNeededForSave, c.nodes);
        EXPECT_EQ(slot.currentnodesAmountLeftForSave, c.nodes);
        EXPECT_EQ(slot.pgUsed, 0);
        EXPECT_EQ(slot.lastVisitedNode, "");
        EXPECT_EQ(slot.previousVisitedNode, "");
        EXPECT_TRUE(slot.visitedNodes.empty());
        EXPECT_EQ(pdm.GetCurrentDifficulty(), c.diff);
        EXPECT_EQ(pdm.GetLastDiffCampPlayed(), c.diff);
        EXPECT_EQ(pdm.GetCampDiffFromCampIndex(index), c.diff);
        // A campaign's file is named after its index, which is why deleting one has to rename
        // those behind it.
        EXPECT_TRUE(Files::Exists(Path(std::to_string(index) + ".kez")));
        EXPECT_EQ(Plain("KEZ_data.kez"), "{\"campDataCount\":" + std::to_string(index + 1) +
                                             ",\"lastCampaignPlayedIndex\":" + std::to_string(index) + "}");
        ++index;
    }
    // All four campaigns are still loaded here and the Hell one is current, being the last
    // created.
    EXPECT_TRUE(pdm.GotDiffCampData(CampaignDifficulty::Hell));
    EXPECT_TRUE(pdm.IsCurrentCampExplorerMode());
    ExpectOnDisk(pdm);
}

TEST_F(CampaignsTest, CampaignFileHoldsTheRecordsFieldByField) {
    PlayerDataManager pdm;
    pdm.CreateNewCampaing("Prima", "FERRIK", CampaignDifficulty::Medium, false);
    // The clock moves after the creation, so that the creation time and the last-played time
    // differ in the file.
    SetNow({2019, 3, 6, 21, 40, 0});
    pdm.TryAddNodeVisited("n0001", false);
    pdm.TryAddNodeVisited("n0002", false);
    pdm.SetAlreadySelectedChoices("n0001", 3);
    pdm.SetAlreadySelectedChoices("n0001", 3);  // repeats are kept
    // The whole text is compared, so a change in field order, spacing or number format fails here
    // even if the data would still load.
    EXPECT_EQ(Plain("0.kez"),
              Files::ReadText(FATEBOOK_TEST_DATA "/playerdata/campaign_medium_two_nodes.json"));
}

TEST_F(CampaignsTest, NodeVisitsMoveThePreviousNodeAndCountDownToTheNextSave) {
    PlayerDataManager pdm;
    pdm.CreateNewCampaing("c", "FERRIK", CampaignDifficulty::Easy, false);

    // The first node of a fresh working slot is its own previous node and costs nothing.
    EXPECT_FALSE(pdm.TryAddNodeVisited("n0001", false));
    // With no last node to take over, the first visit fills both fields with itself. The count
    // stays at 10.
    EXPECT_EQ(pdm.GetPreviousVisitedNode(), "n0001");
    EXPECT_EQ(pdm.GetCurrentSlotLastVisitedNode(), "n0001");
    EXPECT_EQ(pdm.GetNodesLeftForSave(), 10);

    // False means that the node was not in the visited list before this call; it does not mean
    // that the visit was refused.
    EXPECT_FALSE(pdm.TryAddNodeVisited("n0002", false));
    EXPECT_EQ(pdm.GetPreviousVisitedNode(), "n0001");
    EXPECT_EQ(pdm.GetNodesLeftForSave(), 9);

    // The node already being played: nothing moves, and it was known.
    EXPECT_TRUE(pdm.TryAddNodeVisited("n0002", false));
    EXPECT_EQ(pdm.GetPreviousVisitedNode(), "n0001");
    EXPECT_EQ(pdm.GetNodesLeftForSave(), 9);

    // A movie node moves the nodes on without counting.
    EXPECT_FALSE(pdm.TryAddNodeVisited("m0003", true));
    EXPECT_EQ(pdm.GetPreviousVisitedNode(), "n0002");
    EXPECT_EQ(pdm.GetCurrentSlotLastVisitedNode(), "m0003");
    EXPECT_EQ(pdm.GetNodesLeftForSave(), 9);

    // Going back to an earlier node counts, and the node is reported as known.
    EXPECT_TRUE(pdm.TryAddNodeVisited("n0001", false));
    EXPECT_EQ(pdm.GetPreviousVisitedNode(), "m0003");
    EXPECT_EQ(pdm.GetNodesLeftForSave(), 8);

    // Names compare exactly.
    EXPECT_FALSE(pdm.TryAddNodeVisited("N0001", false));
    // Revisits added no second entry, and the list keeps the order of first visits. "N0001" stands
    // beside "n0001" because case counts.
    EXPECT_EQ(pdm.GetVisitedNodes(), (std::vector<std::string>{"n0001", "n0002", "m0003", "N0001"}));
    EXPECT_EQ(pdm.GetVisitedNodesNames(), pdm.GetVisitedNodes());
    EXPECT_TRUE(pdm.IsNodeYetVisited("m0003"));
    EXPECT_FALSE(pdm.IsNodeYetVisited("n0004"));

    // The count goes below zero rather than stop.
    for (int i = 0; i < 12; ++i) pdm.TryAddNodeVisited("x" + std::to_string(i), false);
    // The count was 8 after the return to n0001; N0001 took it to 7, and the twelve nodes of the
    // loop to -5.
    EXPECT_EQ(pdm.GetNodesLeftForSave(), -5);
    ExpectOnDisk(pdm);
}

TEST_F(CampaignsTest, NodeVisitStampsTheCampaignAndTheSlot) {
    PlayerDataManager pdm;
    pdm.CreateNewCampaing("c", "FERRIK", CampaignDifficulty::Easy, false);
    // Set between creation and visit: the visit must move the last-played fields to 2020 and leave
    // the creation year alone.
    SetNow({2020, 1, 2, 3, 4, 0});
    pdm.TryAddNodeVisited("n0001", false);
    const CampaignData& camp = Camp(pdm, 0);
    EXPECT_EQ((std::vector<int>{camp.lastPlayedYear, camp.lastPlayedMonth, camp.lastPlayedDay,
                                camp.lastPlayedHour, camp.lastPlayedMinute}),
              (std::vector<int>{2020, 1, 2, 3, 4}));
    EXPECT_EQ(camp.creationYear, 2019);
    EXPECT_EQ(Working(pdm).lastPlayedMinute, 4);
}

TEST_F(CampaignsTest, ChoicesAlreadySelectedAreKeptPerNode) {
    PlayerDataManager pdm;
    pdm.CreateNewCampaing("c", "FERRIK", CampaignDifficulty::Easy, false);
    pdm.TryAddNodeVisited("n0001", false);
    pdm.TryAddNodeVisited("n0002", false);
    // An empty list means a visited node with no choice taken yet, while no value at all, as for
    // n0009 below, means a node that was not visited.
    EXPECT_EQ(pdm.GetAlreadySelectedChoices("n0001"), std::vector<int32_t>{});
    EXPECT_FALSE(pdm.GetAlreadySelectedChoices("n0009").has_value());

    pdm.SetAlreadySelectedChoices("n0001", 2);
    pdm.SetAlreadySelectedChoices("n0001", 1);
    pdm.SetAlreadySelectedChoices("n0001", 2);
    // Kept in the order chosen and with repeats, so the list is a history and not a set.
    EXPECT_EQ(pdm.GetAlreadySelectedChoices("n0001"), (std::vector<int32_t>{2, 1, 2}));
    EXPECT_EQ(pdm.GetAlreadySelectedChoices("n0002"), std::vector<int32_t>{});
    ExpectOnDisk(pdm);
}

TEST_F(CampaignsTest, ChoiceOnANodeNeverRecordedAddsTheNodeWithoutMovingAnything) {
    PlayerDataManager pdm;
    pdm.CreateNewCampaing("c", "FERRIK", CampaignDifficulty::Easy, false);
    // The starting node of a new working slot is played without being recorded.
    pdm.SetAlreadySelectedChoices("n0001", 4);
    EXPECT_TRUE(pdm.IsNodeYetVisited("n0001"));
    EXPECT_EQ(pdm.GetAlreadySelectedChoices("n0001"), (std::vector<int32_t>{4}));
    // The node now counts as visited, but the position in the story is untouched: last node,
    // previous node and count stay as the new campaign left them.
    EXPECT_EQ(pdm.GetCurrentSlotLastVisitedNode(), "");
    EXPECT_EQ(pdm.GetPreviousVisitedNode(), "");
    EXPECT_EQ(pdm.GetNodesLeftForSave(), 10);
    EXPECT_TRUE(Log::HistoryContains("SetAlreadySelectedChoices: node n0001 was not in the visited list"));

    // The next node recorded still becomes its own previous node, as for any fresh slot.
    EXPECT_TRUE(pdm.TryAddNodeVisited("n0001", false));
    EXPECT_EQ(pdm.GetPreviousVisitedNode(), "n0001");
    EXPECT_EQ(pdm.GetAlreadySelectedChoices("n0001"), (std::vector<int32_t>{4}));
    ExpectOnDisk(pdm);
}

TEST_F(CampaignsTest, SavingTwiceInMediumSpendsSavesAndResetsTheCount) {
    PlayerDataManager pdm;
    pdm.CreateNewCampaing("c", "SORYAL", CampaignDifficulty::Medium, false);
    EXPECT_EQ(pdm.GetSavesLeft(), 5);
    for (int save = 1; save <= 2; ++save) {
        // More visits than the 20 needed. In the first round the opening node is free, so the
        // count ends at 20 - 24 = -4; in the second all 25 count and it ends at -5.
        for (int i = 0; i < 25; ++i)
            pdm.TryAddNodeVisited("s" + std::to_string(save) + "n" + std::to_string(i), false);
        EXPECT_LE(pdm.GetNodesLeftForSave(), 0);
        // The save confirmation's order.
        pdm.DecrementSavesLeft();
        pdm.ResetNodesLeftForSave();
        // The copy is taken last, so the saved slot carries the fresh count of 20 and not the
        // negative one.
        pdm.CreateNewSlot();
        EXPECT_EQ(pdm.GetSavesLeft(), 5 - save);
        EXPECT_EQ(pdm.GetNodesLeftForSave(), 20);
        const auto& saved = Camp(pdm, 0).slotsDatas.back();
        EXPECT_EQ(saved.currentnodesAmountLeftForSave, 20);
        EXPECT_EQ(saved.totalLifes, 5);  // the column of slots made by a save, not the new campaign's 10
        // Current lives are copied from the working slot, so they can exceed the total of 5 stored
        // beside them.
        EXPECT_EQ(saved.currentLifes, 10);
        EXPECT_EQ(saved.visitedNodes, Working(pdm).visitedNodes);
    }
    // The working slot and the two saves.
    EXPECT_EQ(Camp(pdm, 0).slotsDatas.size(), 3u);
    EXPECT_EQ(pdm.GetCurrentCampSlotsPanelDataInts(), (std::vector<int32_t>{3, 3}));
    ExpectOnDisk(pdm);
}

TEST_F(CampaignsTest, SaveResetsTheCountByDifficulty) {
    for (auto [diff, left] :
         {std::pair{CampaignDifficulty::Easy, 10}, std::pair{CampaignDifficulty::Hard, 40},
          std::pair{CampaignDifficulty::Hell, 0}}) {
        PlayerDataManager pdm;
        pdm.CreateNewCampaing("c", "SORYAL", diff, false);
        pdm.TryAddNodeVisited("a", false);
        pdm.TryAddNodeVisited("b", false);
        // ResetNodesLeftForSave is left out on purpose: making the slot must reset the count by
        // itself. Node "a" is free and "b" counts, so Easy stands at 9 before this call and Hell
        // at -1.
        pdm.CreateNewSlot();
        EXPECT_EQ(pdm.GetNodesLeftForSave(), left);
        // The save folder is not emptied between passes, so each pass adds a campaign after the
        // earlier ones and the index has to be asked for.
        EXPECT_EQ(Camp(pdm, pdm.GetCurrentCampIndex()).slotsDatas.back().currentnodesAmountLeftForSave, left);
    }
}

TEST_F(CampaignsTest, SavedSlotIsADeepCopy) {
    PlayerDataManager pdm;
    pdm.CreateNewCampaing("c", "SORYAL", CampaignDifficulty::Easy, false);
    pdm.TryAddNodeVisited("n1", false);
    pdm.SetAlreadySelectedChoices("n1", 1);
    pdm.CreateNewSlot();
    // Both the choice list of n1 and the node list of the working slot change after the save. A
    // copy sharing either of them would show the 2 or the node n2 below.
    pdm.SetAlreadySelectedChoices("n1", 2);
    pdm.TryAddNodeVisited("n2", false);
    const SlotData& saved = Camp(pdm, 0).slotsDatas[1];
    ASSERT_EQ(saved.visitedNodes.size(), 1u);
    EXPECT_EQ(saved.visitedNodes[0].choicesAlreadySelected, std::vector<int32_t>{1});
    EXPECT_EQ(saved.lastVisitedNode, "n1");
}

TEST_F(CampaignsTest, OverwriteMovesTheNewSlotToTheEnd) {
    PlayerDataManager pdm;
    pdm.CreateNewCampaing("c", "SORYAL", CampaignDifficulty::Easy, false);
    pdm.TryAddNodeVisited("first", false);
    pdm.CreateNewSlot();
    pdm.TryAddNodeVisited("second", false);
    pdm.CreateNewSlot();
    pdm.TryAddNodeVisited("third", false);
    // Slot 1 is removed and a copy of the working slot is added at the end. The last nodes go from
    // third, first, second to third, second, third.
    pdm.OverwriteSlot(1);
    const auto& slots = Camp(pdm, 0).slotsDatas;
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0].lastVisitedNode, "third");
    EXPECT_EQ(slots[1].lastVisitedNode, "second");  // the old slot 2, now numbered 1
    EXPECT_EQ(slots[2].lastVisitedNode, "third");

    // Only saved slots can be overwritten.
    Log::ClearHistory();
    // Slot 0 is the working slot, 3 is one past the last slot, and -1 is below the range.
    for (int bad : {0, 3, -1}) pdm.OverwriteSlot(bad);
    EXPECT_EQ(ErrorLines(), 3);
    EXPECT_EQ(Camp(pdm, 0).slotsDatas.size(), 3u);
    ExpectOnDisk(pdm);
}

TEST_F(CampaignsTest, LoadingASlotOfAnotherCampaignMakesItCurrent) {
    PlayerDataManager pdm;
    for (int c = 0; c < 4; ++c)
        pdm.CreateNewCampaing("c" + std::to_string(c), "HEMVAR", CampaignDifficulty::Medium, false);
    // Campaign 3: working slot, slot 1 at node a, slot 2 at node b with one life lost.
    pdm.TryAddNodeVisited("a", false);
    pdm.CreateNewSlot();
    pdm.TryAddNodeVisited("b", false);
    pdm.SetAlreadySelectedChoices("b", 7);
    pdm.OnLostOneLife();
    pdm.IncreasePgUsed();
    pdm.CreateNewSlot();
    pdm.TryAddNodeVisited("c", false);
    // Moves away to campaign 0, so that the load below has to change the current campaign as well
    // as the slot.
    pdm.SetCurrentSlotData(0, 0);
    ASSERT_EQ(pdm.GetCurrentCampIndex(), 0);

    SetNow({2019, 4, 1, 12, 0, 0});
    // A copy and not a reference: compared with the stored slot after the load, it shows that
    // loading did not alter the save.
    const SlotData slot2 = Camp(pdm, 3).slotsDatas[2];
    pdm.SetCurrentSlotData(3, 2);
    EXPECT_EQ(pdm.GetCurrentCampIndex(), 3);
    const SlotData& w = Working(pdm);
    EXPECT_EQ(w.lastVisitedNode, "b");
    EXPECT_EQ(w.previousVisitedNode, "a");
    // The 10 lives of a new Medium campaign less the one lost before the slot was saved.
    EXPECT_EQ(w.currentLifes, 9);
    EXPECT_EQ(w.totalLifes, 5);
    EXPECT_EQ(w.pgUsed, 1);
    EXPECT_EQ(w.currentnodesAmountLeftForSave, slot2.currentnodesAmountLeftForSave);
    EXPECT_EQ(w.visitedNodes, slot2.visitedNodes);
    // All the rest comes from the saved slot, but the time is that of the load.
    EXPECT_EQ((std::vector<int>{w.lastPlayedYear, w.lastPlayedMonth, w.lastPlayedDay, w.lastPlayedHour}),
              (std::vector<int>{2019, 4, 1, 12}));
    EXPECT_EQ(Camp(pdm, 3).slotsDatas[2], slot2);  // the saved slot is left as it was
    EXPECT_EQ(Plain("KEZ_data.kez"), "{\"campDataCount\":4,\"lastCampaignPlayedIndex\":3}");

    // Loading the working slot itself gives it the later slots' lives figure.
    pdm.SetCurrentSlotData(1, 0);
    // The total was 10 from the creation of the campaign; the load replaces it with 5 and leaves
    // the current lives at 10.
    EXPECT_EQ(Working(pdm).totalLifes, 5);
    EXPECT_EQ(Working(pdm).currentLifes, 10);

    // Unknown campaign or slot: refused, nothing changes.
    Log::ClearHistory();
    // Campaigns run from 0 to 3 and campaign 3 has slots 0 to 2, so each call is one past an end.
    pdm.SetCurrentSlotData(4, 0);
    pdm.SetCurrentSlotData(3, 3);
    EXPECT_EQ(ErrorLines(), 2);
    // Still campaign 1, from the last load that was accepted.
    EXPECT_EQ(pdm.GetCurrentCampIndex(), 1);
    ExpectOnDisk(pdm);
}

TEST_F(CampaignsTest, DeletingMovesTheLaterFilesDown) {
    PlayerDataManager pdm;
    for (const char* n : {"zero", "one", "two"})
        pdm.CreateNewCampaing(n, "OSTREL", CampaignDifficulty::Easy, false);
    pdm.TryAddNodeVisited("n0099", false);
    // The texts are kept from before the deletion, so the moved files can be compared whole under
    // their new numbers.
    const auto file1 = Plain("1.kez");
    const auto file2 = Plain("2.kez");
    ASSERT_EQ(pdm.GetCurrentCampIndex(), 2);

    pdm.DeleteCamp(0);
    EXPECT_EQ(Plain("0.kez"), file1);
    EXPECT_EQ(Plain("1.kez"), file2);
    // After the move the highest number is left over. Its file and the check copy beside it must
    // both go.
    EXPECT_FALSE(Files::Exists(Path("2.kez")));
    EXPECT_FALSE(Files::Exists(Path("2.kez.chk")));
    EXPECT_FALSE(Files::Exists(Path("KEZ_data.journal")));
    // The index dropped from 2 to 1 because a campaign before it went away; it follows the
    // campaign, not the position.
    EXPECT_EQ(pdm.GetCurrentCampIndex(), 1);  // still campaign "two"
    EXPECT_EQ(Plain("KEZ_data.kez"), "{\"campDataCount\":2,\"lastCampaignPlayedIndex\":1}");
    EXPECT_EQ(pdm.GetCampNameByIndex(1), "two");
    // The moved files keep check copies that vouch for them: a fresh start finds nothing to mend.
    Log::ClearHistory();
    ExpectOnDisk(pdm);
    EXPECT_FALSE(Log::HistoryContains("check copy"));
}

TEST_F(CampaignsTest, DeletingAdjustsTheCurrentCampaign) {
    struct Case {
        int deleted, current, expected;
    };
    // The current index drops by one when the deleted campaign is at or before it, and stops at 0.
    // Deleting 1 while 1 is current gives 0, deleting 2 leaves 1, and deleting 0 while 0 is
    // current stays at 0.
    for (const Case c : {Case{1, 1, 0}, Case{2, 1, 1}, Case{0, 1, 0}, Case{0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "delete " << c.deleted << " while " << c.current << " is current");
        // Starts every case from a fresh fixture; otherwise the three campaigns would be added to
        // those of the case before. The manager of the previous pass is already gone, being local
        // to the loop body.
        TearDown();
        SetUp();
        PlayerDataManager pdm;
        for (const char* n : {"zero", "one", "two"})
            pdm.CreateNewCampaing(n, "OSTREL", CampaignDifficulty::Easy, false);
        pdm.SetCurrentSlotData(c.current, 0);
        pdm.DeleteCamp(c.deleted);
        EXPECT_EQ(pdm.GetCampCount(), 2);
        EXPECT_EQ(pdm.GetCurrentCampIndex(), c.expected);
        ExpectOnDisk(pdm);
    }
}

TEST_F(CampaignsTest, DeletingBeforeAPlaceholderMovesTheGapDown) {
    {
        // The inner block ends this manager before the file is removed, so the one below has to
        // find the gap while loading.
        PlayerDataManager pdm;
        for (const char* n : {"zero", "one", "two"})
            pdm.CreateNewCampaing(n, "OSTREL", CampaignDifficulty::Easy, false);
    }
    RemoveSave("1.kez");
    PlayerDataManager pdm;
    // A campaign whose file is missing keeps its place in the list, so the ones after it keep
    // their numbers.
    ASSERT_TRUE(pdm.IsPlaceholderCamp(1));
    pdm.DeleteCamp(0);
    // The placeholder moved to 0 and still has no file, so the deleted campaign's file must not
    // come back as campaign 0.
    EXPECT_FALSE(Files::Exists(Path("0.kez")));
    // Read back from disk: the gap must still be known as a placeholder at 0, and "two" must have
    // come down from 2 to 1.
    PlayerDataManager fresh;
    ASSERT_EQ(fresh.GetCampCount(), 2);
    EXPECT_TRUE(fresh.IsPlaceholderCamp(0));
    EXPECT_EQ(fresh.GetCampNameByIndex(1), "two");
}

TEST_F(CampaignsTest, CountersAndCharacters) {
    PlayerDataManager pdm;
    EXPECT_EQ(pdm.GetCurrentPg(), -1);  // no campaign
    pdm.CreateNewCampaing("c", "FERRIK", CampaignDifficulty::Hard, false);
    // The character's place in the table, where FERRIK is 2 and HEMVAR, used below, is 3.
    EXPECT_EQ(pdm.GetCurrentPg(), 2);
    EXPECT_EQ(pdm.GetCurretLifes(), 3);
    EXPECT_EQ(pdm.GetCurrentMaxLifes(), 3);
    for (int i = 0; i < 4; ++i) pdm.OnLostOneLife();
    // Hard starts with 3 lives, and four losses give -1. A caller looking for the end of the game
    // should not test for exactly zero.
    EXPECT_EQ(pdm.GetCurretLifes(), -1);  // no lower bound
    for (int i = 0; i < 3; ++i) pdm.DecrementSavesLeft();
    // Likewise 2 saves less 3. The manager does not refuse a save that is not left, so that check
    // belongs to the caller.
    EXPECT_EQ(pdm.GetSavesLeft(), -1);
    pdm.IncreasePgUsed();
    pdm.IncreasePgUsed();
    EXPECT_EQ(pdm.GetPgUsed(), 2);

    pdm.SetCharOnCurrentSlot("hemvar");
    EXPECT_EQ(pdm.GetCurrentPg(), 3);  // the character table ignores case
    Log::ClearHistory();
    pdm.SetCharOnCurrentSlot("NOBODY");
    // The unknown name is stored as given and only fails when it is looked up: -1, the same answer
    // as with no campaign, plus a line in the log.
    EXPECT_EQ(pdm.GetCurrentPg(), -1);
    EXPECT_TRUE(Log::HistoryContains("PlayerDataMgr.GetCurrentPg errore ricerca indice"));

    pdm.RenameCamp(0, "Rinominata");
    EXPECT_EQ(pdm.GetCampNameByIndex(0), "Rinominata");
    pdm.RenameCamp(5, "x");
    // Index 5 does not exist, so the rename stores nothing and the name reads back as empty.
    EXPECT_EQ(pdm.GetCampNameByIndex(5), "");
    ExpectOnDisk(pdm);
}

TEST_F(CampaignsTest, DifficultyInfosForThePanel) {
    PlayerDataManager pdm;
    EXPECT_EQ(pdm.GetDifficultyInfos(0), (std::vector<int32_t>{10, 5, 10, 10}));
    // The last three figures match a new Medium campaign's slots, saves and nodes between saves.
    // The first is 5, not the 10 lives such a campaign starts with.
    EXPECT_EQ(pdm.GetDifficultyInfos(1), (std::vector<int32_t>{5, 3, 5, 20}));
    EXPECT_EQ(pdm.GetDifficultyInfos(2), (std::vector<int32_t>{2, 1, 2, 40}));
    EXPECT_EQ(pdm.GetDifficultyInfos(3), (std::vector<int32_t>{1, 0, 0, 0}));
    // Numbers on either side of the four difficulties give four zeros instead of failing, so the
    // panel can count on four values.
    EXPECT_EQ(pdm.GetDifficultyInfos(4), (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(pdm.GetDifficultyInfos(-1), (std::vector<int32_t>{0, 0, 0, 0}));
}

TEST_F(CampaignsTest, OperationsWithoutACampaignAreHarmless) {
    PlayerDataManager pdm;
    Log::ClearHistory();
    // With no current campaign there is no slot to work on, so the changes are dropped and the
    // queries below answer with zero, false or an empty list.
    EXPECT_FALSE(pdm.TryAddNodeVisited("n0001", false));
    pdm.OnLostOneLife();
    pdm.DecrementSavesLeft();
    pdm.CreateNewSlot();
    pdm.DeleteCamp(0);
    EXPECT_EQ(pdm.GetSavesLeft(), 0);
    EXPECT_FALSE(pdm.IsCurrentCampExplorerMode());
    EXPECT_TRUE(pdm.GetVisitedNodes().empty());
    // The refusals are quiet for the caller but not for the log.
    EXPECT_GT(ErrorLines(), 0);
    EXPECT_EQ(SaveFiles().size(), 5u);  // nothing written
}

}  // namespace
}  // namespace fb::test
