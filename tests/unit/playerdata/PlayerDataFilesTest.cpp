// The save files: what a first start writes, how every file is read back, the defaults that stand in
// for missing files, and the preference and trophy operations that write them.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "PlayerDataTestEnv.h"
#include "playerdata/PlayerDataManager.h"

namespace fb::test {
namespace {

// Runs PlayerDataManager on a real folder and checks both the exact JSON it saves and what a later
// manager makes of it. Constructing a manager loads the folder and writes defaults for missing
// settings, so a second one stands for the next start of the game. Between the two, tests remove
// files or plant their own text, and Plain unscrambles a file for comparison. The expected JSON
// fixes key order and number format, so changing either fails these tests even if the values still
// load.
std::string DefaultTrophiesJson() {
    std::string s = "{\"trophies\":[";
    for (int i = 0; i < 20; ++i)
        s += (i ? "," : "") + std::string("{\"index\":") + std::to_string(i) +
             ",\"unlocked\":false,\"seen\":false}";
    return s + "]}";
}

class PlayerDataFilesTest : public PlayerDataTest {};

TEST_F(PlayerDataFilesTest, FirstStartWritesExactlyTheFiveFilesWithTheirDefaults) {
    PlayerDataManager pdm;
    EXPECT_EQ(SaveFiles(), (std::vector<std::string>{"KEZ_data.kez", "extraOptions.kez", "prefs.kez",
                                                     "trophies.kez", "videoOptions.kez"}));
    // Each save file must have its check copy beside it. SaveFiles leaves those copies out, which
    // is why the list above holds five names and not ten.
    for (const auto& name : SaveFiles()) EXPECT_TRUE(Files::Exists(Path(name + ".chk"))) << name;
    EXPECT_EQ(Plain("KEZ_data.kez"), "{\"campDataCount\":0,\"lastCampaignPlayedIndex\":0}");
    EXPECT_EQ(Plain("prefs.kez"),
              "{\"isLangSetted\":false,\"currentLang\":0,\"audioSetting\":{\"volumeMaster\":50.0,"
              "\"volumeMusic\":50.0,\"volumeVoice\":50.0,\"volumeEfx\":50.0}}");
    EXPECT_EQ(Plain("videoOptions.kez"), "{\"videoEfxDisabled\":false,\"textCurrentSize\":1}");
    EXPECT_EQ(Plain("extraOptions.kez"), "{\"explorerModeStatus\":1}");
    EXPECT_EQ(Plain("trophies.kez"), DefaultTrophiesJson());
    EXPECT_EQ(pdm.GetExplorerModeStatus(), ExplorerModeStatus::Locked);
    EXPECT_FALSE(pdm.GotAnyCampData());
    EXPECT_EQ(ErrorLines(), 0);
    // The files on disk are scrambled, not plain JSON.
    EXPECT_NE(Files::ReadText(Path("KEZ_data.kez")), Plain("KEZ_data.kez"));
}

TEST_F(PlayerDataFilesTest, EverySettingIsReadBackByTheNextStart) {
    {
        PlayerDataManager pdm;
        pdm.SaveAudioSetting(33.3f, 0.0f, 100.0f, 12.5f);
        pdm.SetCurrentLang(CurrentLang::ita);
        pdm.SetFirstTimeLangSetted();
        pdm.SaveVideoPreferences(true, TextSize::Larger);
        pdm.UnlockExplorerStatus();
        pdm.UnlockTrophyAndSave(4);
        pdm.UnlockTrophyAndSave(9);
        // Despite its name, this call sets the seen flag to true: trophy 9 reads back as unlocked
        // and seen, while trophy 4, which was only unlocked, stays unseen.
        pdm.UnSeenTrophyAndSave(9);
    }
    // Floats are stored as the shortest text that reads back as the same float.
    EXPECT_EQ(Plain("prefs.kez"),
              "{\"isLangSetted\":true,\"currentLang\":1,\"audioSetting\":{\"volumeMaster\":33.3,"
              "\"volumeMusic\":0.0,\"volumeVoice\":100.0,\"volumeEfx\":12.5}}");
    PlayerDataManager again;
    EXPECT_EQ(again.GetAudioSetting(), (std::vector<float>{33.3f, 0.0f, 100.0f, 12.5f}));
    EXPECT_EQ(again.GetCurrentLang(), CurrentLang::ita);
    EXPECT_TRUE(again.GetIsFirstTimeLangSetted());
    EXPECT_TRUE(again.GetVideoEfxDisabled());
    EXPECT_EQ(again.GetCurrentTextSize(), TextSize::Larger);
    // Both preferences come back as floats: the first is 1 when effects are disabled and -1 when
    // they are not, the second is the number of the text size, 3 for Larger.
    EXPECT_EQ(again.GetVideoPreferences(), (std::vector<float>{1.0f, 3.0f}));
    EXPECT_EQ(again.GetExplorerModeStatus(), ExplorerModeStatus::Unlocked);
    EXPECT_EQ(again.GetTrophiesData()[4], (TrophyData{4, true, false}));
    EXPECT_EQ(again.GetTrophiesData()[9], (TrophyData{9, true, true}));
    EXPECT_FALSE(again.isTrophyUnlocked(5));

    again.ResetAudioPrefsToDefault();
    again.ResetVideoPrefsToDefault();
    // The manager that did the resets is still alive here, so the defaults can only be found if
    // each reset writes its file at once and does not wait for destruction.
    PlayerDataManager third;
    EXPECT_EQ(third.GetAudioSetting(), (std::vector<float>{50, 50, 50, 50}));
    EXPECT_EQ(third.GetVideoPreferences(), (std::vector<float>{-1.0f, 1.0f}));
    EXPECT_EQ(third.GetCurrentLang(), CurrentLang::ita);  // the reset leaves the language alone
}

TEST_F(PlayerDataFilesTest, ASliderValueThatIsNotANumberReadsAsTheDefault) {
    {
        PlayerDataManager pdm;
        // JSON has no number for NaN or infinity, so these two sliders cannot be stored as they
        // are. Each falls back to 50 on its own, and the valid 70 and 30 beside them survive.
        pdm.SaveAudioSetting(std::numeric_limits<float>::quiet_NaN(), 70,
                             std::numeric_limits<float>::infinity(), 30);
    }
    PlayerDataManager pdm;
    EXPECT_EQ(pdm.GetAudioSetting(), (std::vector<float>{50, 70, 50, 30}));
    EXPECT_TRUE(NamesWith("broken").empty());
}

TEST_F(PlayerDataFilesTest, VideoPreferencesReportEffectsAndTextSize) {
    PlayerDataManager pdm;
    pdm.SaveVideoPreferences(false, TextSize::Large);
    EXPECT_EQ(pdm.GetVideoPreferences(), (std::vector<float>{-1.0f, 2.0f}));
    EXPECT_EQ(Plain("videoOptions.kez"), "{\"videoEfxDisabled\":false,\"textCurrentSize\":2}");
}

TEST_F(PlayerDataFilesTest, MissingGenericFileResetsPreferencesAndTrophiesButKeepsOldCampaignsAside) {
    {
        PlayerDataManager pdm;
        pdm.CreateNewCampaing("old", "FERRIK", CampaignDifficulty::Hard, false);
        pdm.SaveAudioSetting(10, 20, 30, 40);
        pdm.UnlockTrophyAndSave(3);
    }
    // The old text is taken before the next start, because that start puts default trophies under
    // the same file name and the comparison below needs the earlier content.
    const auto oldCampaign = Plain("0.kez");
    const auto oldTrophies = Plain("trophies.kez");
    RemoveSave("KEZ_data.kez");

    PlayerDataManager pdm;
    EXPECT_FALSE(pdm.GotAnyCampData());
    EXPECT_EQ(pdm.GetAudioSetting(), (std::vector<float>{50, 50, 50, 50}));
    EXPECT_FALSE(pdm.isTrophyUnlocked(3));
    EXPECT_EQ(Plain("trophies.kez"), DefaultTrophiesJson());
    EXPECT_EQ(Plain("KEZ_data.kez"), "{\"campDataCount\":0,\"lastCampaignPlayedIndex\":0}");

    // The old progress is not overwritten: it waits under new names.
    auto campAside = NamesWith("0.kez.orphan-");
    auto trophiesAside = NamesWith("trophies.kez.orphan-");
    ASSERT_EQ(campAside.size(), 1u);
    ASSERT_EQ(trophiesAside.size(), 1u);
    EXPECT_EQ(Plain(campAside[0]), oldCampaign);
    EXPECT_EQ(Plain(trophiesAside[0]), oldTrophies);

    // A new campaign takes the freed index.
    pdm.CreateNewCampaing("new", "OSTREL", CampaignDifficulty::Easy, false);
    PlayerDataManager again;
    EXPECT_EQ(again.GetCampNameByIndex(0), "new");
    // Still one file set aside: the start before it had written a new KEZ_data.kez, so this start
    // takes 0.kez as a current campaign and does not move it away.
    EXPECT_EQ(NamesWith("0.kez.orphan-").size(), 1u);
}

TEST_F(PlayerDataFilesTest, MissingCampaignFileBecomesAPlaceholder) {
    {
        PlayerDataManager pdm;
        for (const char* name : {"a", "b", "c"})
            pdm.CreateNewCampaing(name, "SORYAL", CampaignDifficulty::Hard, true);
    }
    RemoveSave("1.kez");
    // A later clock shows where the placeholder's dates come from: they are the moment of loading,
    // not the creation time of the lost campaign.
    SetNow({2021, 12, 24, 18, 30, 0});

    PlayerDataOptions options;
    // When this callback is given, it supplies the placeholder's name through the key
    // "new_campaign".
    options.getString = [](const std::string& _key) {
        return _key == "new_campaign" ? "Campagna senza nome" : "";
    };
    PlayerDataManager pdm(options);
    // The gap is filled, not closed up: the count stays 3 and "c" keeps index 2, so indices still
    // match the numbered files.
    ASSERT_EQ(pdm.GetCampCount(), 3);
    EXPECT_EQ(pdm.GetCampNameByIndex(0), "a");
    EXPECT_EQ(pdm.GetCampNameByIndex(2), "c");
    EXPECT_TRUE(pdm.IsPlaceholderCamp(1));
    EXPECT_FALSE(pdm.IsPlaceholderCamp(0));

    const CampaignData& ph = pdm.GetPlayerData().campaignDatas[1];
    EXPECT_EQ(ph.name, "Campagna senza nome");
    // The campaigns were created as Hard with explorer mode on, so Easy and false show that the
    // placeholder takes fixed defaults and copies nothing from its neighbours.
    EXPECT_EQ(ph.difficulty, CampaignDifficulty::Easy);
    EXPECT_FALSE(ph.isExplorerMode);
    EXPECT_EQ(ph.savesTotalNumber, 10);
    EXPECT_EQ(ph.savesLeft, 10);
    EXPECT_EQ(ph.totalSlots, 5);
    EXPECT_TRUE(ph.slotsDatas.empty());
    EXPECT_EQ((std::vector<int>{ph.creationYear, ph.creationMonth, ph.creationDay, ph.creationHour,
                                ph.creationMinute}),
              (std::vector<int>{2021, 12, 24, 18, 30}));
    EXPECT_EQ(ph.lastPlayedYear, 2021);
    // Loading is not a change: the placeholder has no file until something is changed on it.
    EXPECT_FALSE(Files::Exists(Path("1.kez")));
}

TEST_F(PlayerDataFilesTest, PlaceholderNameFallsBackToTheSavedLanguage) {
    {
        PlayerDataManager pdm;
        pdm.CreateNewCampaing("a", "SORYAL", CampaignDifficulty::Easy, false);
        pdm.CreateNewCampaing("b", "SORYAL", CampaignDifficulty::Easy, false);
        pdm.SetCurrentLang(CurrentLang::ita);
    }
    RemoveSave("0.kez");
    // No callback is given, so the built-in name is used in the language read from prefs.kez. The
    // saved language must therefore be known by the time the placeholder is named.
    EXPECT_EQ(PlayerDataManager().GetCampNameByIndex(0), "Nuova campagna");
}

TEST_F(PlayerDataFilesTest, PlaceholderCanBeShownRenamedAndDeletedButNotPlayed) {
    {
        PlayerDataManager pdm;
        pdm.CreateNewCampaing("a", "SORYAL", CampaignDifficulty::Easy, false);
        pdm.CreateNewCampaing("b", "HEMVAR", CampaignDifficulty::Medium, false);
        pdm.CreateNewCampaing("c", "HEMVAR", CampaignDifficulty::Medium, false);
        // Creating "c" made it the current campaign. This call makes campaign 1 current again and
        // saves that, so the next start opens on the one whose file is removed.
        pdm.SetCurrentSlotData(1, 0);
    }
    RemoveSave("1.kez");
    PlayerDataManager pdm;
    ASSERT_EQ(pdm.GetCurrentCampIndex(), 1);  // the placeholder is current

    // With no slots, the protagonist is empty and the lives are "0", yet the line has all seven
    // fields, so a list can show it like any other campaign.
    EXPECT_EQ(pdm.GetCampaignDataStrings(1),
              (std::vector<std::string>{"New campaign", "", "0", "05/03/2019 At 09:05", "05/03/2019 At 09:05",
                                        "1", "false"}));
    EXPECT_FALSE(pdm.GetCurrentCampSlotDataStrings().has_value());
    EXPECT_FALSE(pdm.GetSlotDataStrings(1, 0).has_value());
    EXPECT_FALSE(pdm.GetCurrentCampSlotsPanelDataInts().has_value());
    EXPECT_EQ(pdm.GetCurrentPg(), -1);

    // Slot operations on it are refused with an error line and change nothing.
    Log::ClearHistory();
    EXPECT_FALSE(pdm.TryAddNodeVisited("n0001", false));
    pdm.CreateNewSlot();
    pdm.OnLostOneLife();
    pdm.SetAlreadySelectedChoices("n0001", 2);
    pdm.SetCurrentSlotData(1, 0);
    EXPECT_EQ(pdm.GetCurretLifes(), 0);
    EXPECT_EQ(pdm.GetCurrentSlotLastVisitedNode(), "");
    EXPECT_FALSE(pdm.IsNodeYetVisited("n0001"));
    // The five refused changes above must each leave an error line. The bound is a minimum, so the
    // three reads may log as well.
    EXPECT_GE(ErrorLines(), 5);
    EXPECT_FALSE(Files::Exists(Path("1.kez")));

    // Renaming needs no slot, so it is allowed, and being a change it gives the placeholder its
    // first file on disk.
    pdm.RenameCamp(1, "recovered");
    EXPECT_TRUE(Files::Exists(Path("1.kez")));
    EXPECT_EQ(PlayerDataManager().GetCampNameByIndex(1), "recovered");

    pdm.DeleteCamp(1);
    EXPECT_EQ(pdm.GetCampCount(), 2);
    // Deleting campaign 1 moves "c" down from index 2 to 1. Its old file must go too, or the
    // folder would hold one campaign more than the count says.
    EXPECT_FALSE(Files::Exists(Path("2.kez")));
    EXPECT_EQ(PlayerDataManager().GetCampNameByIndex(1), "c");
}

TEST_F(PlayerDataFilesTest, ExtraOptionsNotSettedOrMissingBecomesLocked) {
    { PlayerDataManager pdm; }
    // The stored 0 means not set. Loading turns it into 1, Locked, and saves the correction
    // straight away, as the file text below shows.
    PlantPlain("extraOptions.kez", "{\"explorerModeStatus\":0}");
    EXPECT_EQ(PlayerDataManager().GetExplorerModeStatus(), ExplorerModeStatus::Locked);
    EXPECT_EQ(Plain("extraOptions.kez"), "{\"explorerModeStatus\":1}");

    RemoveSave("extraOptions.kez");
    EXPECT_EQ(PlayerDataManager().GetExplorerModeStatus(), ExplorerModeStatus::Locked);
    EXPECT_EQ(Plain("extraOptions.kez"), "{\"explorerModeStatus\":1}");

    // A valid 2 has to pass through untouched, otherwise the correction would lock explorer mode
    // again at every start.
    PlantPlain("extraOptions.kez", "{\"explorerModeStatus\":2}");
    EXPECT_EQ(PlayerDataManager().GetExplorerModeStatus(), ExplorerModeStatus::Unlocked);
}

TEST_F(PlayerDataFilesTest, MissingPreferenceFilesAreWrittenFromDefaults) {
    { PlayerDataManager pdm; }
    for (const char* name : {"prefs.kez", "videoOptions.kez", "trophies.kez"}) RemoveSave(name);
    PlayerDataManager pdm;
    // KEZ_data.kez is still there, so only the missing files are replaced. Exactly five names also
    // means that nothing was set aside under a new name.
    EXPECT_EQ(SaveFiles().size(), 5u);
    EXPECT_EQ(Plain("videoOptions.kez"), "{\"videoEfxDisabled\":false,\"textCurrentSize\":1}");
    EXPECT_EQ(Plain("trophies.kez"), DefaultTrophiesJson());
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(PlayerDataFilesTest, ShortTrophiesListIsUsedAsRead) {
    { PlayerDataManager pdm; }
    PlantPlain("trophies.kez",
               "{\"trophies\":[{\"index\":0,\"unlocked\":true,\"seen\":true},"
               "{\"index\":1,\"unlocked\":false,\"seen\":false}]}");
    PlayerDataManager pdm;
    // Loading does not pad the list to twenty, so callers cannot rely on its size, and a position
    // must be checked against the list before use.
    ASSERT_EQ(pdm.GetTrophiesData().size(), 2u);
    EXPECT_TRUE(pdm.isTrophyUnlocked(0));

    // Unlocking an already won and seen trophy makes it unseen again.
    pdm.UnlockTrophyAndSave(0);
    EXPECT_EQ(pdm.GetTrophiesData()[0], (TrophyData{0, true, false}));

    // Positions outside the list: false, refused, and nothing written.
    Log::ClearHistory();
    EXPECT_FALSE(pdm.isTrophyUnlocked(7));
    EXPECT_FALSE(pdm.isTrophyUnlocked(-1));
    const auto before = Plain("trophies.kez");
    // Position 7 is a real trophy but lies outside this list of two, and marking as seen does not
    // extend the list. Positions 20 and -1 are refused because valid ones run from 0 to 19.
    pdm.UnSeenTrophyAndSave(7);
    pdm.UnlockTrophyAndSave(20);
    pdm.UnlockTrophyAndSave(-1);
    // Three lines for three refused changes: the two isTrophyUnlocked questions above return false
    // without logging an error.
    EXPECT_EQ(ErrorLines(), 3);
    EXPECT_EQ(Plain("trophies.kez"), before);
    EXPECT_EQ(pdm.GetTrophiesData().size(), 2u);

    // A real trophy missing from a short list can still be won: the list grows up to it.
    pdm.UnlockTrophyAndSave(4);
    ASSERT_EQ(pdm.GetTrophiesData().size(), 5u);
    // Unlocking position 4 grows the list from two entries to five. The entries added on the way
    // are locked and carry their own position as index, so index and position still agree.
    EXPECT_EQ(pdm.GetTrophiesData()[3], (TrophyData{3, false, false}));
    EXPECT_EQ(pdm.GetTrophiesData()[4], (TrophyData{4, true, false}));
    EXPECT_TRUE(PlayerDataManager().isTrophyUnlocked(4));
}

TEST_F(PlayerDataFilesTest, VersionTextAndScramblingOperation) {
    PlayerDataManager pdm;
    EXPECT_EQ(pdm.versionStr, "1.0.1");
    PlayerDataOptions dev;
    dev.isDevBuild = true;
    EXPECT_EQ(PlayerDataManager(dev).versionStr, "1.0.1_Dev");

    EXPECT_EQ(pdm.EncriptMsg(""), "");
    const std::string text = "{\"name\":\"Però 🐉\"}";
    EXPECT_NE(pdm.EncriptMsg(text), text);
    // One operation works in both directions: applying it twice gives the text back, including the
    // accented letter and the emoji, which needs two units in UTF-16. Loading and saving both
    // depend on this.
    EXPECT_EQ(pdm.EncriptMsg(pdm.EncriptMsg(text)), text);
}

TEST_F(PlayerDataFilesTest, NamesInAnyScriptSurviveTheFiles) {
    // Quotes, backslashes, tabs and newlines must be escaped in JSON, and the other scripts take
    // several bytes per character, so these names test both the JSON text and the scrambling.
    const std::vector<std::string> names = {"Perché è già così",
                                            "La mia campagna 🐉🗝️",
                                            "日本語",
                                            "\"quoted\" \\ /",
                                            "tab\tnew\nline",
                                            ""};
    {
        PlayerDataManager pdm;
        for (const auto& n : names) pdm.CreateNewCampaing(n, "OSTREL", CampaignDifficulty::Easy, false);
        // A name that is not valid UTF-8 is stored with its bad bytes replaced, never lost with the file.
        pdm.CreateNewCampaing("bad \xFF byte", "OSTREL", CampaignDifficulty::Easy, false);
    }
    PlayerDataManager pdm;
    ASSERT_EQ(pdm.GetCampCount(), static_cast<int32_t>(names.size()) + 1);
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(pdm.GetCampNameByIndex(static_cast<int32_t>(i)), names[i]);
    // The six listed names take indices 0 to 5, so the damaged one is at 6. Its single bad byte
    // becomes one replacement character and the rest of the name is kept.
    EXPECT_EQ(pdm.GetCampNameByIndex(static_cast<int32_t>(names.size())), "bad \uFFFD byte");
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(PlayerDataFilesTest, ScrambleKeyIsASetting) {
    PlayerDataOptions otherKey;
    otherKey.scrambleKey = u'\u0101';
    {
        PlayerDataManager pdm(otherKey);
        pdm.SaveAudioSetting(1, 2, 3, 4);
    }
    // The raw text is read here because Plain unscrambles with the default key, which does not fit
    // a file written with another one.
    const std::string onDisk = *Files::ReadText(Path("prefs.kez"));
    const std::string json =
        "{\"isLangSetted\":false,\"currentLang\":0,\"audioSetting\":{\"volumeMaster\":1.0,"
        "\"volumeMusic\":2.0,\"volumeVoice\":3.0,\"volumeEfx\":4.0}}";
    EXPECT_EQ(SaveScrambler(u'\u0101').Apply(onDisk), json);
    EXPECT_NE(SaveScrambler().Apply(onDisk), json);
    // The key is not taken from the file, so a later start must be given the same one to read
    // these settings back.
    PlayerDataManager same(otherKey);
    EXPECT_EQ(same.GetAudioSetting(), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(NamesWith("broken").size(), 0u);
}

}  // namespace
}  // namespace fb::test
