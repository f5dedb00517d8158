// The strings the campaign list, the slot list and the difficulty panel show, in both languages.
#include <gtest/gtest.h>

#include "PlayerDataTestEnv.h"
#include "playerdata/CampaignStrings.h"
#include "playerdata/PlayerDataManager.h"

namespace fb::test {
namespace {

// Checks the text and numbers shown for campaigns and slots, first from CampaignStrings with
// values built by hand, then through a PlayerDataManager that has created campaigns, visited nodes
// and lost a life. The manager tests need the fixture for its empty folder and its fixed clock,
// which starts at 09:05 on 5 March 2019 and so decides the expected dates. The lists are compared
// by position, so inserting or moving a field breaks the indices used here.
class DisplayStringsTest : public PlayerDataTest {};

TEST(CampaignStringsTest, DatesArePaddedAndJoinedInTheLanguage) {
    EXPECT_EQ(CampaignStrings::FormatDateTime(2019, 3, 5, 9, 5, CurrentLang::eng), "05/03/2019 At 09:05");
    EXPECT_EQ(CampaignStrings::FormatDateTime(2019, 3, 5, 9, 5, CurrentLang::ita), "05/03/2019 Ore 09:05");
    EXPECT_EQ(CampaignStrings::FormatDateTime(2024, 12, 31, 23, 59, CurrentLang::eng), "31/12/2024 At 23:59");
    EXPECT_EQ(CampaignStrings::FormatDateTime(2000, 10, 10, 0, 0, CurrentLang::ita), "10/10/2000 Ore 00:00");
}

// A lone slot shows its count as it stands, so {-1} gives "-1". With several slots the highest
// count is shown but zero is the floor, so {-2, -1} gives "0", as does a campaign with no slots.
TEST(CampaignStringsTest, CampaignLivesAreTheBestSlotButNotBelowZero) {
    struct Case {
        std::vector<int32_t> lifes;
        std::string shown;
    };
    for (const Case& c : {Case{{0, 3, 7}, "7"}, Case{{-1}, "-1"}, Case{{-2, -1}, "0"}, Case{{4}, "4"},
                          Case{{}, "0"}, Case{{9, 2}, "9"}}) {
        CampaignData camp;
        for (int32_t l : c.lifes) {
            SlotData slot;
            slot.currentLifes = l;
            camp.slotsDatas.push_back(slot);
        }
        EXPECT_EQ(CampaignStrings::Campaign(camp, 0, CurrentLang::eng)[2], c.shown);
    }
}

TEST_F(DisplayStringsTest, CampaignAndSlotStringsInBothLanguages) {
    PlayerDataManager pdm;
    pdm.CreateNewCampaing("Viaggio", "OSTREL", CampaignDifficulty::Medium, true);
    // Moving the clock after creation separates the two dates: field 3 keeps the creation time of
    // 09:05, while field 4 follows the later play at 17:08.
    SetNow({2019, 11, 20, 17, 8, 0});
    pdm.TryAddNodeVisited("n0099", false);
    pdm.CreateNewSlot();
    // The life comes off slot 0, which drops from 10 to 9, while the slot just created keeps 10.
    // The campaign line therefore still shows 10, the better of the two.
    pdm.OnLostOneLife();
    pdm.CreateNewCampaing("Altra", "SORYAL", CampaignDifficulty::Easy, false);

    EXPECT_EQ(pdm.GetCampaignDataStrings(0),
              (std::vector<std::string>{"Viaggio", "OSTREL", "10", "05/03/2019 At 09:05",
                                        "20/11/2019 At 17:08", "0", "true"}));
    EXPECT_EQ(pdm.GetSlotDataStrings(0, 1),
              (std::vector<std::string>{"OSTREL", "10", "20/11/2019 At 17:08", "n0099", "true"}));
    EXPECT_EQ(pdm.GetSlotDataStrings(0, 0),
              (std::vector<std::string>{"OSTREL", "9", "20/11/2019 At 17:08", "n0099", "true"}));

    // Dates are put into words when they are asked for, so a language change shows at once on
    // campaigns that already exist.
    pdm.SetCurrentLang(CurrentLang::ita);
    EXPECT_EQ(pdm.GetCampaignDataStrings(0)[3], "05/03/2019 Ore 09:05");
    EXPECT_EQ(pdm.GetCampaignDataStrings(0)[4], "20/11/2019 Ore 17:08");
    EXPECT_EQ(pdm.GetSlotDataStrings(0, 1)->at(2), "20/11/2019 Ore 17:08");
    EXPECT_EQ(pdm.GetCampaignDataStrings(1),
              (std::vector<std::string>{"Altra", "SORYAL", "15", "20/11/2019 Ore 17:08",
                                        "20/11/2019 Ore 17:08", "1", "false"}));
}

TEST_F(DisplayStringsTest, ListsByDifficultyAndSlotPanels) {
    PlayerDataManager pdm;
    EXPECT_TRUE(pdm.GetCampDataStringByDiff(CampaignDifficulty::Easy).empty());
    EXPECT_FALSE(pdm.GetCurrentCampSlotDataStrings().has_value());
    EXPECT_FALSE(pdm.GetCurrentCampSlotsPanelDataInts().has_value());
    EXPECT_FALSE(pdm.GetSlotsPanelDataInts(0).has_value());

    pdm.CreateNewCampaing("e0", "OSTREL", CampaignDifficulty::Easy, false);
    pdm.CreateNewCampaing("h1", "OSTREL", CampaignDifficulty::Hard, false);
    pdm.CreateNewCampaing("e2", "FERRIK", CampaignDifficulty::Easy, false);
    pdm.TryAddNodeVisited("n0001", false);
    pdm.CreateNewSlot();

    auto easy = pdm.GetCampDataStringByDiff(CampaignDifficulty::Easy);
    ASSERT_EQ(easy.size(), 2u);
    EXPECT_EQ(easy[0][0], "e0");
    EXPECT_EQ(easy[1][0], "e2");
    // Field 5 must stay the campaign's own index because the other calls take that index: "e2" is
    // second in this list but is campaign 2.
    EXPECT_EQ(easy[1][5], "2");  // the campaign's own index, not its place in this list
    EXPECT_TRUE(pdm.GetCampDataStringByDiff(CampaignDifficulty::Hell).empty());
    EXPECT_TRUE(pdm.GotDiffCampData(CampaignDifficulty::Hard));
    EXPECT_FALSE(pdm.GotDiffCampData(CampaignDifficulty::Medium));

    auto current = pdm.GetCurrentCampSlotDataStrings();
    ASSERT_TRUE(current.has_value());
    ASSERT_EQ(current->size(), 2u);
    EXPECT_EQ((*current)[0][0], "FERRIK");
    EXPECT_EQ((*current)[1][3], "n0001");
    EXPECT_EQ(pdm.GetAllSlotDataStrings(1)->size(), 1u);
    EXPECT_EQ(pdm.GetAllSlotDataStrings(2), current);
    EXPECT_FALSE(pdm.GetAllSlotDataStrings(3).has_value());
    EXPECT_FALSE(pdm.GetSlotDataStrings(2, 2).has_value());

    // The first number is the slot limit of the difficulty, not the slots still free: it is 5 for
    // Easy although this campaign already holds two.
    EXPECT_EQ(pdm.GetCurrentCampSlotsPanelDataInts(), (std::vector<int32_t>{5, 10}));
    EXPECT_EQ(pdm.GetSlotsPanelDataInts(1), (std::vector<int32_t>{1, 2}));
    // An unknown campaign gives an empty list here, whereas the slot calls above give no value at
    // all.
    EXPECT_TRUE(pdm.GetCampaignDataStrings(7).empty());
}

}  // namespace
}  // namespace fb::test
