// Trophies won at nodes and at endings, and the explorer-mode unlock.
#include "playerdata/AchievementsManager.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "PlayerDataTestEnv.h"

namespace fb::test {
namespace {

// Stands in for the string table.
std::string FakeStrings(const std::string& _key) {
    // The table is built on the first call and kept for later ones. It holds just the two titles
    // that the explorer-ending test expects to see announced.
    static const std::map<std::string, std::string> table = {{"kez_ach_title_2", "Il viandante"},
                                                             {"kez_ach_title_0", "The first one"}};
    auto it = table.find(_key);
    // A key outside the table gives an empty string. Using find rather than at means a missing
    // title does not throw in the middle of a test.
    return it == table.end() ? std::string() : it->second;
}

// The trophy's number is not a parameter of its own: it is read from the digits in the name, so a
// test picks trophy 7 by passing "t_7".
KezAchievement NodeTrophy(const std::string& _name, bool _isSteam = false,
                          const std::string& _title = "Title") {
    return KezAchievement(_name, _isSteam, "lock", "unlock", _title, "desc");
}

// Each test gets a manager of saved data, an achievements manager working on that same object, and
// a record of what was announced. A test can therefore check the stored state and the events
// separately.
class AchievementsTest : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        // The base fixture has to run first, because the constructor already reads the save files.
        pdm = std::make_unique<PlayerDataManager>();
        achs = std::make_unique<AchievementsManager>(*pdm, FakeStrings);
        achs->OnTrophyUnlocked.Subscribe(
            [this](int32_t _i, const std::string& _t) { unlocked.emplace_back(_i, _t); });
    }
    void TearDown() override {
        // The achievements manager works on *pdm, so it goes before the object it refers to.
        achs.reset();
        pdm.reset();
        PlayerDataTest::TearDown();
    }

    std::unique_ptr<PlayerDataManager> pdm;
    std::unique_ptr<AchievementsManager> achs;
    // Number and title of each announcement, in the order they arrived.
    std::vector<std::pair<int32_t, std::string>> unlocked;
};

TEST_F(AchievementsTest, TheListHoldsTheTwentyTrophies) {
    const auto& list = achs->achsNotSteam();
    ASSERT_EQ(list.size(), 20u);
    EXPECT_EQ(list[0],
              KezAchievement("t_0", false, "Sprites/Icons_Eyes_for_trophies",
                             "Sprites/Icons_Eyes_for_trophies", "kez_ach_title_0", "kez_ach_desc_0"));
    EXPECT_EQ(list[19].achName, "t_19");
    EXPECT_EQ(list[19].achDesc, "kez_ach_desc_19");
}

TEST_F(AchievementsTest, NodeTrophyIsWonOnceAndAnnounced) {
    const auto trophy = NodeTrophy("t_7", false, "Sette");
    // The number comes from the trophy's name, "t_7", and not from the node's name given as first
    // argument.
    achs->UpdateAchStatusOnNodeStart("t_7_node", &trophy, false);
    EXPECT_TRUE(pdm->isTrophyUnlocked(7));
    EXPECT_EQ(pdm->GetTrophiesData()[7], (TrophyData{7, true, false}));
    // A temporary manager loads its state from the files, so this passes only if the win was saved
    // at once.
    EXPECT_TRUE(PlayerDataManager().isTrophyUnlocked(7));  // on disk
    EXPECT_EQ(unlocked, (std::vector<std::pair<int32_t, std::string>>{{7, "Sette"}}));

    // In spite of its name this call leaves the seen flag at true: the win stored it as false, and
    // the check at the end of the test finds it true.
    pdm->UnSeenTrophyAndSave(7);
    achs->UpdateAchStatusOnNodeStart("t_7_node", &trophy, false);
    EXPECT_EQ(unlocked.size(), 1u);
    EXPECT_TRUE(pdm->GetTrophiesData()[7].seen);  // entering again does not make it new again
}

TEST_F(AchievementsTest, NodesThatWinNothing) {
    // The name would parse to 3, so only the Steam flag keeps trophy 3 locked.
    const auto steam = NodeTrophy("t_3", true);
    achs->UpdateAchStatusOnNodeStart("n", &steam, false);
    achs->UpdateAchStatusOnNodeStart("n", nullptr, true);
    EXPECT_FALSE(pdm->isTrophyUnlocked(3));

    Log::ClearHistory();
    const auto unreadable = NodeTrophy("t_x1");
    achs->UpdateAchStatusOnNodeStart("n", &unreadable, false);
    EXPECT_TRUE(
        Log::HistoryContains("SteamAchievementsManager.GetNotSteamAchIndexByName _achName : t_x1 :: ERRORE "
                             "CONVERSIONE INDICE ::"));

    // A number beyond the twenty trophies: logged, nothing stored or announced.
    Log::ClearHistory();
    // "t_25" parses without trouble to 25, so it is the range check against 0 to 19 that must stop
    // it. The call with -3 skips the parsing and tries the lower end.
    const auto beyond = NodeTrophy("t_25");
    const auto before = Plain("trophies.kez");
    achs->UpdateAchStatusOnNodeStart("n", &beyond, false);
    achs->UnlockNotSteamAchievement(-3, "x");
    // One error line for each of the two refused numbers.
    EXPECT_EQ(ErrorLines(), 2);
    EXPECT_EQ(Plain("trophies.kez"), before);
    EXPECT_EQ(pdm->GetTrophiesData().size(), 20u);
    EXPECT_TRUE(unlocked.empty());
}

TEST_F(AchievementsTest, TrophyNumberFromItsName) {
    struct Case {
        std::string name;
        int32_t index;
    };
    // What follows "t_" must be digits to the very end. A leading zero is accepted, so "t_07"
    // gives 7, while a trailing letter, a space, no digits or a name that is too short give -1.
    for (const Case& c : {Case{"t_0", 0}, Case{"t_19", 19}, Case{"t_07", 7}, Case{"t_", -1}, Case{"t", -1},
                          Case{"t_1a", -1}, Case{"t_ 1", -1}, Case{"", -1}}) {
        EXPECT_EQ(AchievementsManager::GetNotSteamAchIndexByName(c.name), c.index) << c.name;
    }
}

TEST_F(AchievementsTest, FirstEndingUnlocksExplorerModeOnce) {
    pdm->CreateNewCampaing("c", "FERRIK", CampaignDifficulty::Easy, false);
    // The return value is the status from before the call, which lets the caller tell the first
    // ending from later ones: Locked here, although the status is Unlocked when the call returns.
    EXPECT_EQ(achs->OnNodeFinal(), ExplorerModeStatus::Locked);
    EXPECT_EQ(pdm->GetExplorerModeStatus(), ExplorerModeStatus::Unlocked);
    EXPECT_EQ(Plain("extraOptions.kez"), "{\"explorerModeStatus\":2}");
    EXPECT_EQ(achs->OnNodeFinal(), ExplorerModeStatus::Unlocked);
    EXPECT_EQ(pdm->GetExplorerModeStatus(), ExplorerModeStatus::Unlocked);
    // In a standard campaign an ending wins no trophy.
    EXPECT_TRUE(unlocked.empty());
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(pdm->isTrophyUnlocked(i));
}

TEST_F(AchievementsTest, ExplorerEndingWinsTheCharactersTrophy) {
    // The last argument makes this an explorer campaign, the one difference from the setup of the
    // test above.
    pdm->CreateNewCampaing("c", "FERRIK", CampaignDifficulty::Easy, true);
    EXPECT_EQ(achs->OnNodeFinal(), ExplorerModeStatus::Locked);
    EXPECT_TRUE(pdm->isTrophyUnlocked(2));
    // FERRIK has number 2 in the character table, and the title is looked up as "kez_ach_title_2".
    EXPECT_EQ(unlocked, (std::vector<std::pair<int32_t, std::string>>{{2, "Il viandante"}}));
    achs->OnNodeFinal();
    EXPECT_EQ(unlocked.size(), 1u);

    pdm->SetCharOnCurrentSlot("OSTREL");
    achs->OnNodeFinal();
    EXPECT_TRUE(pdm->isTrophyUnlocked(0));
    EXPECT_EQ(unlocked.back(), (std::pair<int32_t, std::string>{0, "The first one"}));

    // A character outside the table wins nothing.
    pdm->SetCharOnCurrentSlot("STRANGER");
    achs->OnNodeFinal();
    EXPECT_EQ(unlocked.size(), 2u);
}

TEST_F(AchievementsTest, TwoTrophiesInARowGiveTwoAnnouncements) {
    const auto a = NodeTrophy("t_4", false, "A");
    const auto b = NodeTrophy("t_5", false, "B");
    int panelRefreshes = 0;
    // A second subscriber beside the fixture's own: both must hear both wins.
    achs->OnTrophyUnlocked.Subscribe([&](int32_t, const std::string&) { ++panelRefreshes; });
    achs->UpdateAchStatusOnNodeStart("x", &a, false);
    achs->UpdateAchStatusOnNodeStart("y", &b, false);
    EXPECT_EQ(unlocked, (std::vector<std::pair<int32_t, std::string>>{{4, "A"}, {5, "B"}}));
    EXPECT_EQ(panelRefreshes, 2);
}

TEST_F(AchievementsTest, TrophyMissingFromAShortFileCanStillBeWon) {
    // Both managers are dropped before the file is planted, since trophies are read at
    // construction and the running manager would not notice the new file.
    achs.reset();
    pdm.reset();
    PlantPlain("trophies.kez", "{\"trophies\":[{\"index\":0,\"unlocked\":false,\"seen\":false}]}");
    pdm = std::make_unique<PlayerDataManager>();
    achs = std::make_unique<AchievementsManager>(*pdm, FakeStrings);
    const auto t = NodeTrophy("t_12");
    achs->UpdateAchStatusOnNodeStart("n", &t, false);
    EXPECT_TRUE(pdm->isTrophyUnlocked(12));
    // The list grows to reach the number won: entries 0 to 12 make 13, not the full twenty.
    EXPECT_EQ(pdm->GetTrophiesData().size(), 13u);
}

}  // namespace
}  // namespace fb::test
