// What a hostile tester does to the save files: a full or read-only disk, a process killed in the
// middle of an operation, a flipped bit or a cut-off file, a list that lies about its count. In
// every case the player keeps everything but, at most, the change in flight.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <limits>
#include <string>

#include "PlayerDataTestEnv.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/SaveFailureNotice.h"
#include "playerdata/SaveFileStore.h"

namespace fb::test {
namespace {

class SaveSafetyTest : public PlayerDataTest {
protected:
    static std::vector<std::string> Names(const PlayerDataManager& _pdm) {
        std::vector<std::string> out;
        for (const auto& c : _pdm.GetPlayerData().campaignDatas) out.push_back(c.name);
        return out;
    }
    void ThreeCampaigns() {
        PlayerDataManager pdm;
        for (const char* n : {"zero", "one", "two"}) {
            pdm.CreateNewCampaing(n, "OSTREL", CampaignDifficulty::Easy, false);
            pdm.TryAddNodeVisited(std::string("n_") + n, false);
        }
    }
    static void RefuseWrites() {
        DurableFiles::SetWriteGate([](const std::string&, size_t) { return false; });
    }
};

TEST_F(SaveSafetyTest, DeletingOnAFullDiskDeletesNothing) {
    ThreeCampaigns();
    PlayerDataManager pdm;
    int failures = 0;
    pdm.OnSaveFailed.Subscribe([&](const SaveFailure&) { ++failures; });
    RefuseWrites();
    pdm.DeleteCamp(0);
    DurableFiles::SetWriteGate(nullptr);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(Names(pdm), (std::vector<std::string>{"zero", "one", "two"}));
    EXPECT_EQ(Names(PlayerDataManager()), (std::vector<std::string>{"zero", "one", "two"}));
}

// The process dies at each file it is about to write during a deletion (the record of the
// deletion, then the campaign list): the next start has exactly the old list or the new one.
TEST_F(SaveSafetyTest, DeletionKilledAtAnyWriteIsTheOldListOrTheNew) {
    for (int killAt = 0; killAt < 3; ++killAt) {
        SCOPED_TRACE(killAt);
        TearDown();
        SetUp();
        ThreeCampaigns();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PlayerDataManager pdm;
            int seen = 0;
            DurableFiles::SetWriteGate([&](const std::string&, size_t) {
                if (seen++ == killAt)
                    ::_exit(3);
                return true;
            });
            pdm.DeleteCamp(1);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        const auto names = Names(PlayerDataManager());
        EXPECT_TRUE(names == (std::vector<std::string>{"zero", "one", "two"}) ||
                    names == (std::vector<std::string>{"zero", "two"}))
            << testing::PrintToString(names);
        if (killAt == 1) {  // after the record: the deletion is finished at the start
            EXPECT_EQ(names, (std::vector<std::string>{"zero", "two"}));
        }
        EXPECT_FALSE(Files::Exists(Path("KEZ_data.journal")));
        EXPECT_EQ(Names(PlayerDataManager()), names);
    }
}

TEST_F(SaveSafetyTest, ListLeftBehindItsCampaignsNeverDropsOrOverwritesOne) {
    std::optional<std::string> olderListCopy;
    {
        PlayerDataManager pdm;
        pdm.CreateNewCampaing("zero", "OSTREL", CampaignDifficulty::Easy, false);
        pdm.CreateNewCampaing("one", "OSTREL", CampaignDifficulty::Easy, false);
        olderListCopy = Files::ReadText(Path("KEZ_data.kez.chk"));
        pdm.CreateNewCampaing("two", "OSTREL", CampaignDifficulty::Easy, false);
    }
    // The list is damaged and the only good copy of it is older than the newest campaign.
    PlantRaw("KEZ_data.kez", "garbage");
    PlantRaw("KEZ_data.kez.chk", *olderListCopy);
    PlayerDataManager pdm;
    EXPECT_EQ(Names(pdm), (std::vector<std::string>{"zero", "one", "two"}));
    pdm.CreateNewCampaing("three", "OSTREL", CampaignDifficulty::Easy, false);
    EXPECT_EQ(Names(PlayerDataManager()), (std::vector<std::string>{"zero", "one", "two", "three"}));
}

TEST_F(SaveSafetyTest, HiddenCampaignFileBeyondTheListIsKeptAsideNotOverwritten) {
    ThreeCampaigns();
    const auto hidden = Files::ReadText(Path("2.kez"));
    ASSERT_TRUE(Files::Rename(Path("2.kez"), Path("3.kez")));
    ASSERT_TRUE(Files::Rename(Path("2.kez.chk"), Path("3.kez.chk")));
    PlantPlain("KEZ_data.kez", "{\"campDataCount\":2,\"lastCampaignPlayedIndex\":0}");
    PlayerDataManager pdm;
    EXPECT_EQ(pdm.GetCampCount(), 2);
    pdm.CreateNewCampaing("a", "OSTREL", CampaignDifficulty::Easy, false);
    pdm.CreateNewCampaing("b", "OSTREL", CampaignDifficulty::Easy, false);
    const auto aside = NamesWith("3.kez.orphan-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Files::ReadText(Path(aside[0])), hidden);
}

TEST_F(SaveSafetyTest, HugeCountIsNotBelieved) {
    ThreeCampaigns();
    PlantPlain("KEZ_data.kez", "{\"campDataCount\":2147483647,\"lastCampaignPlayedIndex\":0}");
    PlayerDataManager pdm;
    EXPECT_EQ(Names(pdm), (std::vector<std::string>{"zero", "one", "two"}));
    EXPECT_EQ(Plain("KEZ_data.kez"), "{\"campDataCount\":3,\"lastCampaignPlayedIndex\":0}");
}

TEST_F(SaveSafetyTest, RestoreThatCannotBeWrittenIsNotTakenForAFirstStart) {
    ThreeCampaigns();
    {
        PlayerDataManager pdm;
        pdm.SetCurrentLang(CurrentLang::ita);
        pdm.UnlockExplorerStatus();
        pdm.UnlockTrophyAndSave(5);
    }
    PlantRaw("KEZ_data.kez", "garbage");
    RefuseWrites();
    {
        PlayerDataManager pdm;
        EXPECT_TRUE(Log::HistoryContains("cannot be put back"));
        EXPECT_EQ(pdm.GetCampCount(), 3);
        ASSERT_TRUE(pdm.CurrentSaveFailure().has_value());
    }
    DurableFiles::SetWriteGate(nullptr);
    PlayerDataManager pdm;
    EXPECT_EQ(Names(pdm), (std::vector<std::string>{"zero", "one", "two"}));
    EXPECT_EQ(pdm.GetCurrentLang(), CurrentLang::ita);
    EXPECT_EQ(pdm.GetExplorerModeStatus(), ExplorerModeStatus::Unlocked);
    EXPECT_TRUE(pdm.isTrophyUnlocked(5));
    EXPECT_TRUE(NamesWith("orphan").empty());
}

TEST_F(SaveSafetyTest, FlippedBitInAKeyNameIsDamageNotAnEmptyList) {
    ThreeCampaigns();
    // With its check copy: put back from the copy.
    DamageInPlace("KEZ_data.kez", [](std::string& _b) { _b[2] ^= 0x01; });
    EXPECT_EQ(PlayerDataManager().GetCampCount(), 3);
    // Without one (a file of another copy of the game): refused, and the list rebuilt from the files.
    std::string list = *Plain("KEZ_data.kez");
    list[2] = 'b';
    PlantPlain("KEZ_data.kez", list);
    Files::Delete(Path("KEZ_data.kez.chk"));
    EXPECT_EQ(PlayerDataManager().GetCampCount(), 3);
    std::string camp = *Plain("1.kez");
    camp.replace(camp.find("visitedNodes"), 12, "visitedNodeq");
    PlantPlain("1.kez", camp);
    Files::Delete(Path("1.kez.chk"));
    PlayerDataManager pdm;
    EXPECT_TRUE(Log::HistoryContains("the key visitedNodes is missing"));
    EXPECT_TRUE(pdm.IsPlaceholderCamp(1));  // not a working slot with nothing visited
    EXPECT_EQ(NamesWith("1.kez.broken-").size(), 1u);
}

TEST_F(SaveSafetyTest, UnreadableFilesNeverStopTheStart) {
    ThreeCampaigns();
    {
        PlayerDataManager pdm;
        pdm.SaveAudioSetting(1, 2, 3, 4);
    }
    // A folder where a file should be, with and without a check copy.
    for (const char* name : {"prefs.kez", "0.kez"}) {
        ASSERT_TRUE(Files::Delete(Path(name)));
        ASSERT_TRUE(Files::CreateFolder(Path(name)));
    }
    Files::Delete(Path("0.kez.chk"));
    PlayerDataManager pdm;
    EXPECT_EQ(pdm.GetAudioSetting(), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_TRUE(pdm.IsPlaceholderCamp(0));
    EXPECT_EQ(pdm.GetCampNameByIndex(1), "one");
    EXPECT_EQ(NamesWith(".broken-").size(), 2u);
}

TEST_F(SaveSafetyTest, IntegersBeyond32BitsAndHugeFilesAreRefused) {
    ThreeCampaigns();
    std::string camp = *Plain("0.kez");
    const std::string choices = "\"choicesAlreadySelected\":[";
    camp.insert(camp.find(choices) + choices.size(), "18446744073709551615");
    PlantPlain("0.kez", camp);
    Files::Delete(Path("0.kez.chk"));
    // A file far larger than any play-through, refused without being read.
    {
        std::filesystem::resize_file(Path("1.kez"), SaveFileStore::kMaxFileBytes + 1);
        Files::Delete(Path("1.kez.chk"));
    }
    PlayerDataManager pdm;
    EXPECT_TRUE(Log::HistoryContains("out of range"));
    EXPECT_TRUE(pdm.IsPlaceholderCamp(0));
    EXPECT_TRUE(pdm.IsPlaceholderCamp(1));
    EXPECT_EQ(pdm.GetCampNameByIndex(2), "two");
}

TEST_F(SaveSafetyTest, FailedWritesAreToldOncePerRunOfFailures) {
    ThreeCampaigns();
    PlayerDataManager pdm;
    std::vector<SaveFailure> told;
    pdm.OnSaveFailed.Subscribe([&](const SaveFailure& _f) { told.push_back(_f); });
    RefuseWrites();
    pdm.TryAddNodeVisited("x1", false);
    pdm.TryAddNodeVisited("x2", false);
    pdm.UnlockTrophyAndSave(3);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].what, SaveFailure::What::Campaign);
    EXPECT_EQ(told[0].campaignName, "two");
    DurableFiles::SetWriteGate(nullptr);
    pdm.TryAddNodeVisited("x3", false);
    EXPECT_FALSE(pdm.CurrentSaveFailure().has_value());
    RefuseWrites();
    pdm.SetCurrentLang(CurrentLang::ita);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1].what, SaveFailure::What::Settings);
    DurableFiles::SetWriteGate(nullptr);
    // Everything held in memory reached the disk with the next write that worked.
    pdm.OnLostOneLife();
    PlayerDataManager fresh;
    EXPECT_EQ(fresh.GetVisitedNodes(), (std::vector<std::string>{"n_two", "x1", "x2", "x3"}));
}

TEST(SaveFailureNoticeTest, TheNoticeSaysWhatIsKeptInTheLanguage) {
    const auto eng = [](const std::string& _key) -> std::string {
        if (_key == "save_failed")
            return "Could not save. Kept: {0}.";
        if (_key == "save_kept_campaign")
            return "\"{0}\" as last saved";
        return {};
    };
    EXPECT_EQ(SaveFailureNotice::Text(SaveFailure{SaveFailure::What::Campaign, "Prima", ""}, eng),
              "Could not save. Kept: \"Prima\" as last saved.");
    // Without a string table the built-in English text stands in.
    EXPECT_NE(SaveFailureNotice::Text(SaveFailure{SaveFailure::What::Trophies, "", ""}, {}).find("trophies"),
              std::string::npos);
}

// ---------------------------------------------------------------------------------------- damage

// Every single-bit flip and every truncation of a campaign file, and of its check copy, loaded one
// at a time: each is without effect on the loaded campaign or detected and recovered; none is
// accepted with changed data.
class BitFlipTest : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        // Thousands of loads that each put a file back: on a memory-backed folder when there is one.
        if (std::filesystem::is_directory("/dev/shm")) {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
            std::string pattern = "/dev/shm/fb_bitflip_XXXXXX";
            ASSERT_NE(mkdtemp(pattern.data()), nullptr);
            dir = pattern;
            Files::SetDataPath(dir);
        }
        Log::SetPrintLevel(LogLevel::Off);
    }
    void TearDown() override {
        Log::SetPrintLevel(LogLevel::Info);
        PlayerDataTest::TearDown();
    }

    CampaignData Load(SaveFileStore::ReadOutcome& _outcome) {
        CampaignData camp;
        SaveFileStore store;
        _outcome = store.Read("/0.kez", [&](const SaveJson::Json& _j, std::string& _e) {
            return SaveJson::FromJson(_j, camp, _e);
        });
        for (const auto& n : NamesWith(".broken-")) Files::Delete(Path(n));
        return camp;
    }
};

TEST_F(BitFlipTest, EveryFlipAndCutIsHarmlessOrRecovered) {
    {
        PlayerDataManager pdm;
        pdm.CreateNewCampaing("Bit", "FERRIK", CampaignDifficulty::Hard, false);
        pdm.TryAddNodeVisited("n0001", false);
        pdm.SetAlreadySelectedChoices("n0001", 2);
    }
    SaveFileStore::ReadOutcome outcome;
    const CampaignData good = Load(outcome);
    ASSERT_EQ(outcome, SaveFileStore::ReadOutcome::Read);
    int recovered = 0, harmless = 0, cases = 0;
    for (const std::string target : {"0.kez", "0.kez.chk"}) {
        const size_t size = Files::ReadText(Path(target))->size();
        std::vector<std::function<void(std::string&)>> damages;
        for (size_t bit = 0; bit < size * 8; ++bit)
            damages.push_back([bit](std::string& _b) { _b[bit / 8] ^= static_cast<char>(1 << (bit % 8)); });
        for (size_t len = 0; len < size; ++len) damages.push_back([len](std::string& _b) { _b.resize(len); });
        for (const auto& damage : damages) {
            ++cases;
            DamageInPlace(target, damage);
            const CampaignData loaded = Load(outcome);
            ASSERT_TRUE(outcome == SaveFileStore::ReadOutcome::Read ||
                        outcome == SaveFileStore::ReadOutcome::ReadFromCopy)
                << target << " case " << cases;
            ASSERT_EQ(loaded, good) << target << " case " << cases;
            (outcome == SaveFileStore::ReadOutcome::Read ? harmless : recovered)++;
            // The next case starts from a clean pair again.
            ASSERT_EQ(Load(outcome), good);
            ASSERT_EQ(outcome, SaveFileStore::ReadOutcome::Read);
        }
    }
    EXPECT_GT(recovered, 0);
    EXPECT_GT(harmless, 0);
}

}  // namespace
}  // namespace fb::test
