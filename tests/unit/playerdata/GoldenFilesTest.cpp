// The save files other copies of the game read: a fixed play-through must write them byte for byte
// as the fixtures in playerdata/golden hold them (scrambled, compact, keys in declaration order).
// FATEBOOK_WRITE_GOLDEN=1 rewrites the fixtures instead, for a deliberate change of format.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "PlayerDataTestEnv.h"
#include "playerdata/PlayerDataManager.h"

namespace fb::test {
namespace {

class GoldenFilesTest : public PlayerDataTest {};

TEST_F(GoldenFilesTest, FixedPlayThroughWritesTheGoldenFiles) {
    {
        PlayerDataManager pdm;
        pdm.SetCurrentLang(CurrentLang::ita);
        pdm.SetFirstTimeLangSetted();
        pdm.SaveAudioSetting(33.3f, 0, 100, 12.5f);
        pdm.SaveVideoPreferences(true, TextSize::Larger);
        pdm.CreateNewCampaing("Prima \"è\" 🐉", "FERRIK", CampaignDifficulty::Medium, false);
        SetNow({2019, 3, 6, 21, 40, 0});
        pdm.TryAddNodeVisited("n0001", false);
        pdm.TryAddNodeVisited("n0002", false);
        pdm.SetAlreadySelectedChoices("n0001", 3);
        pdm.SetAlreadySelectedChoices("n0001", 3);
        pdm.DecrementSavesLeft();
        pdm.ResetNodesLeftForSave();
        pdm.CreateNewSlot();
        pdm.CreateNewCampaing("Seconda", "OSTREL", CampaignDifficulty::Hell, true);
        pdm.TryAddNodeVisited("n0100", true);
        pdm.OnLostOneLife();
        pdm.UnlockExplorerStatus();
        pdm.UnlockTrophyAndSave(7);
        pdm.UnSeenTrophyAndSave(7);
        pdm.UnlockTrophyAndSave(19);
    }
    const bool write = std::getenv("FATEBOOK_WRITE_GOLDEN") != nullptr;
    for (const std::string name : {"KEZ_data.kez", "0.kez", "1.kez", "prefs.kez", "videoOptions.kez",
                                   "extraOptions.kez", "trophies.kez"}) {
        SCOPED_TRACE(name);
        const std::string golden = FATEBOOK_TEST_DATA "/playerdata/golden/" + name;
        auto written = Files::ReadBytes(Path(name));
        ASSERT_TRUE(written.has_value());
        if (write) {
            ASSERT_TRUE(Files::WriteBytes(golden, written->data(), written->size()));
        }
        auto expected = Files::ReadBytes(golden);
        ASSERT_TRUE(expected.has_value()) << "no fixture " << golden;
        EXPECT_EQ(*written, *expected);
    }
}

}  // namespace
}  // namespace fb::test
