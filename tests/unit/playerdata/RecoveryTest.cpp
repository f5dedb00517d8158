// Save files that are broken, half-written or left over: the player's progress is never lost and
// never silently overwritten, and the game always starts.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PlayerDataTestEnv.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/SaveFileStore.h"

namespace fb::test {
namespace {

class RecoveryTest : public PlayerDataTest {
protected:
    // Two campaigns, the second current and played, every preference changed at least twice so that
    // every file has a last good copy.
    void MakeProgress() {
        PlayerDataManager pdm;
        pdm.CreateNewCampaing("uno", "OSTREL", CampaignDifficulty::Easy, false);
        pdm.TryAddNodeVisited("n0099", false);
        pdm.CreateNewCampaing("due", "FERRIK", CampaignDifficulty::Hard, true);
        for (const char* n : {"n0001", "n0002", "n0003"}) pdm.TryAddNodeVisited(n, false);
        pdm.SaveAudioSetting(10, 20, 30, 40);
        pdm.SaveAudioSetting(11, 21, 31, 41);
        pdm.SaveVideoPreferences(true, TextSize::Small);
        pdm.SaveVideoPreferences(true, TextSize::Large);
        pdm.UnlockExplorerStatus();
        pdm.UnlockTrophyAndSave(1);
        pdm.UnlockTrophyAndSave(2);
    }
};

// The ways a file goes bad: a disk error, a cut-off write, an editor, another program.
const std::vector<std::pair<std::string, std::function<std::string(const std::string&)>>> kDamage = {
    {"invalid UTF-8", [](const std::string&) { return std::string("\xC3\x28\xFF\xFE garbage"); }},
    {"cut in half", [](const std::string& _ok) { return _ok.substr(0, _ok.size() / 2); }},
    {"empty", [](const std::string&) { return std::string(); }},
    {"plain JSON, not scrambled", [](const std::string&) { return std::string("{\"campDataCount\":1}"); }},
    {"a value of the wrong kind",
     [](const std::string&) {
         return *SaveScrambler().Apply(
             "{\"campDataCount\":\"two\",\"name\":7,\"trophies\":{},"
             "\"isLangSetted\":1,\"videoEfxDisabled\":\"no\",\"explorerModeStatus\":9}");
     }},
    {"not an object", [](const std::string&) { return *SaveScrambler().Apply("[1,2,3]"); }},
};

TEST_F(RecoveryTest, BrokenFileIsKeptAsideAndItsLastGoodCopyIsUsed) {
    for (const std::string file :
         {"KEZ_data.kez", "1.kez", "prefs.kez", "videoOptions.kez", "extraOptions.kez", "trophies.kez"}) {
        for (const auto& [what, damage] : kDamage) {
            SCOPED_TRACE(file + ": " + what);
            TearDown();
            SetUp();
            MakeProgress();
            const std::string good = *Files::ReadText(Path(file));
            const std::string damaged = damage(good);
            PlantRaw(file, damaged);
            Log::ClearHistory();

            PlayerDataManager pdm;
            EXPECT_TRUE(Log::HistoryContains("PlayerDataMgr: the save file " + Path(file) + " is broken"));
            // The damaged file waits under a new name, byte for byte.
            auto aside = NamesWith(file + ".broken-");
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(Files::ReadText(Path(aside[0])), damaged);
            // The game goes on from the check copy, which holds the latest content and is put back
            // under the real name: nothing of the last change is lost.
            EXPECT_EQ(pdm.GetCampCount(), 2);
            EXPECT_EQ(pdm.GetCampNameByIndex(1), "due");
            ASSERT_FALSE(pdm.IsPlaceholderCamp(1));
            EXPECT_GE(pdm.GetPlayerData().campaignDatas[1].slotsDatas[0].visitedNodes.size(), 2u);
            EXPECT_GE(pdm.GetCurrentCampIndex(), 0);
            EXPECT_EQ(pdm.GetPlayerData().campaignDatas[1].slotsDatas[0].visitedNodes.size(), 3u);
            EXPECT_EQ(pdm.GetCurrentCampIndex(), 1);
            EXPECT_EQ(pdm.GetAudioSetting(), (std::vector<float>{11, 21, 31, 41}));
            EXPECT_EQ(pdm.GetCurrentTextSize(), TextSize::Large);
            EXPECT_TRUE(pdm.GetVideoEfxDisabled());
            EXPECT_EQ(pdm.GetExplorerModeStatus(), ExplorerModeStatus::Unlocked);
            EXPECT_TRUE(pdm.isTrophyUnlocked(1));
            EXPECT_TRUE(pdm.isTrophyUnlocked(2));
            EXPECT_TRUE(Files::Exists(Path(file)));
            // A second start finds nothing wrong.
            Log::ClearHistory();
            PlayerDataManager again;
            EXPECT_EQ(ErrorLines(), 0);
            EXPECT_EQ(NamesWith(".broken-").size(), 1u);
        }
    }
}

TEST_F(RecoveryTest, BrokenFileWithoutAGoodCopyFallsBackWithoutLosingTheFile) {
    MakeProgress();
    for (const char* file : {"prefs.kez", "videoOptions.kez", "trophies.kez", "1.kez"}) {
        PlantRaw(file, "\xFF\xFF");
        PlantRaw(std::string(file) + ".chk", "{half");
    }
    PlayerDataManager pdm;
    EXPECT_EQ(NamesWith(".broken-").size(), 4u);
    EXPECT_EQ(pdm.GetAudioSetting(), (std::vector<float>{50, 50, 50, 50}));
    EXPECT_FALSE(pdm.GetVideoEfxDisabled());
    EXPECT_FALSE(pdm.isTrophyUnlocked(1));
    EXPECT_EQ(pdm.GetTrophiesData().size(), 20u);
    EXPECT_TRUE(pdm.IsPlaceholderCamp(1));
    EXPECT_EQ(pdm.GetCampNameByIndex(0), "uno");
    // The untouched files are read as they were.
    EXPECT_EQ(pdm.GetExplorerModeStatus(), ExplorerModeStatus::Unlocked);
}

TEST_F(RecoveryTest, BrokenCampaignListWithoutACopyIsRebuiltFromTheCampaignFiles) {
    MakeProgress();
    PlantRaw("KEZ_data.kez", "garbage");
    ASSERT_TRUE(Files::Delete(Path("KEZ_data.kez.chk")));
    PlayerDataManager pdm;
    ASSERT_EQ(pdm.GetCampCount(), 2);
    EXPECT_EQ(pdm.GetCampNameByIndex(1), "due");
    EXPECT_EQ(pdm.GetCurrentCampIndex(), 0);
    // Not a first start: the trophies and preferences stay.
    EXPECT_TRUE(pdm.isTrophyUnlocked(2));
    EXPECT_EQ(pdm.GetAudioSetting(), (std::vector<float>{11, 21, 31, 41}));
    EXPECT_EQ(Plain("KEZ_data.kez"), "{\"campDataCount\":2,\"lastCampaignPlayedIndex\":0}");
    EXPECT_EQ(NamesWith("orphan").size(), 0u);
}

TEST_F(RecoveryTest, EveryWriteLeavesACheckCopyOfTheNewContent) {
    PlayerDataManager pdm;
    pdm.CreateNewCampaing("c", "SORYAL", CampaignDifficulty::Easy, false);
    for (const char* node : {"n0098", "n0099"}) {
        pdm.TryAddNodeVisited(node, false);
        const auto file = Files::ReadText(Path("0.kez"));
        const auto copy = Files::ReadText(Path("0.kez.chk"));
        ASSERT_TRUE(file && copy);
        EXPECT_NE(copy->find(*file), std::string::npos);
    }
    // A file from an earlier version's previous-content backup goes once the check copy exists.
    PlantRaw("0.kez.bak", *Files::ReadText(Path("0.kez")));
    pdm.OnLostOneLife();
    EXPECT_FALSE(Files::Exists(Path("0.kez.bak")));
}

// A campaign written in pieces (scrambled and checked per piece, unchanged pieces reused) is byte for
// byte the file a whole write makes, and its check copy vouches for it at the next start.
TEST_F(RecoveryTest, CampaignWrittenInPiecesIsTheFileAWholeWriteMakes) {
    CampaignData camp;
    camp.name = "Perché – 🐉";
    SlotData slot;
    slot.slotCharName = "Ω \"x\"";
    for (int i = 0; i < 300; ++i) slot.visitedNodes.push_back({"n" + std::to_string(i), {i % 3}});
    camp.slotsDatas = {slot, slot, slot};
    SaveJson::SlotTexts cache;
    SaveFileStore store;
    for (int step = 0; step < 3; ++step) {
        if (step == 1)
            camp.slotsDatas[0].visitedNodes.push_back({"日本語", {}});
        if (step == 2)
            camp.slotsDatas[2].lastVisitedNode = "n0007";
        ASSERT_TRUE(store.WriteJsonPieces("/0.kez", SaveJson::Pieces(camp, cache)));
        EXPECT_TRUE(store.LastWriteCommitted());
        ASSERT_TRUE(SaveFileStore().WriteJsonText("/1.kez", SaveJson::Text(camp)));
        const auto pieces = Files::ReadText(Path("0.kez")), whole = Files::ReadText(Path("1.kez"));
        ASSERT_TRUE(pieces && whole);
        EXPECT_EQ(*pieces, *whole) << "step " << step;
        // The check copy: a header line, the file's bytes, the CRC of both.
        const auto copy = Files::ReadText(Path("0.kez.chk"));
        ASSERT_TRUE(copy && copy->size() > pieces->size() + 9);
        const std::string body = copy->substr(0, copy->size() - 9);
        EXPECT_EQ(body.substr(body.size() - pieces->size()), *pieces);
        EXPECT_EQ(copy->substr(copy->size() - 9), fmt::format("{:08x}\n", DurableFiles::Crc32(body)));
        CampaignData back;
        EXPECT_EQ(
            SaveFileStore().Read("/0.kez", [&](const SaveJson::Json& _j,
                                               std::string& _e) { return SaveJson::FromJson(_j, back, _e); }),
            SaveFileStore::ReadOutcome::Read);
        EXPECT_EQ(back, camp);
    }
    // The same text again is not written again.
    ASSERT_TRUE(store.WriteJsonPieces("/0.kez", SaveJson::Pieces(camp, cache)));
    EXPECT_FALSE(store.LastWriteCommitted());
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(RecoveryTest, InterruptedWriteLeavesThePreviousFile) {
    PlayerDataManager pdm;
    pdm.CreateNewCampaing("c", "SORYAL", CampaignDifficulty::Easy, false);
    pdm.TryAddNodeVisited("n0098", false);
    const auto before = Plain("0.kez");
    DurableFiles::SetWriteGate([](const std::string&, size_t) { return false; });
    pdm.TryAddNodeVisited("n0100", false);
    DurableFiles::SetWriteGate(nullptr);
    EXPECT_TRUE(Log::HistoryContains("cannot write"));
    EXPECT_EQ(Plain("0.kez"), before);
    // The running game keeps the change in memory and writes it with the next one.
    EXPECT_EQ(pdm.GetCurrentSlotLastVisitedNode(), "n0100");
    {
        PlayerDataManager fresh;
        EXPECT_EQ(fresh.GetCurrentSlotLastVisitedNode(), "n0098");
        EXPECT_EQ(NamesWith(".broken-").size(), 0u);
    }
    pdm.TryAddNodeVisited("n0101", false);
    EXPECT_EQ(PlayerDataManager().GetVisitedNodes(), (std::vector<std::string>{"n0098", "n0100", "n0101"}));
}

TEST_F(RecoveryTest, TemporariesOfCutWritesAreCleanedAtStart) {
    { PlayerDataManager pdm; }
    PlantRaw("KEZ_data.kez.tmp4242_0", "half");
    PlantRaw("3.kez.bak.tmp17_9", "half");
    PlantRaw("notes.txt.tmp1_1", "someone else's");
    PlantRaw("special.txt", "");
    PlayerDataManager pdm;
    EXPECT_TRUE(NamesWith(".kez.tmp").empty());
    EXPECT_TRUE(NamesWith(".bak.tmp").empty());
    EXPECT_TRUE(Files::Exists(Path("notes.txt.tmp1_1")));
    EXPECT_TRUE(Files::Exists(Path("special.txt")));
}

TEST_F(RecoveryTest, FileMissingAKeyIsRefusedNotHalfLoaded) {
    MakeProgress();
    // No copy of the game writes a record without all its keys: a missing key is damage.
    PlantPlain("0.kez", *Files::ReadText(FATEBOOK_TEST_DATA "/playerdata/campaign_sparse.json"));
    PlayerDataManager pdm;
    EXPECT_TRUE(Log::HistoryContains("is missing"));
    EXPECT_EQ(NamesWith("0.kez.broken-").size(), 1u);
    EXPECT_EQ(pdm.GetCampNameByIndex(0), "uno");  // from the check copy
    // Keys the record does not know are ignored; null stands for an absent string or list.
    std::string camp = *Plain("1.kez");
    camp.insert(1, "\"aFieldOfALaterVersion\":[1,2,3],");
    const std::string key = "\"previousVisitedNode\":\"";
    const auto at = camp.find(key);
    camp.replace(at + key.size() - 1, camp.find('"', at + key.size()) - at - key.size() + 2, "null");
    PlantPlain("1.kez", camp);
    PlayerDataManager again;
    EXPECT_EQ(again.GetPreviousVisitedNode(), "");
    EXPECT_EQ(again.GetCurrentSlotLastVisitedNode(), "n0003");
}

TEST_F(RecoveryTest, CurrentCampaignOutsideTheListFallsBackToTheFirst) {
    MakeProgress();
    PlantPlain("KEZ_data.kez", "{\"campDataCount\":2,\"lastCampaignPlayedIndex\":7}");
    PlayerDataManager pdm;
    EXPECT_EQ(pdm.GetCurrentCampIndex(), 0);
    EXPECT_EQ(pdm.GetCurrentSlotLastVisitedNode(), "n0099");
}

}  // namespace
}  // namespace fb::test
