// The story packs downloaded by the real game, headless, from the real local HTTPS pack server.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "../../support/PackServer.h"
#include "../game/GameHarness.h"
#include "packs/DowloadConfirmPanelManager.h"
#include "packs/DowloadProgressPanelManager.h"
#include "packs/ShopPanelManager.h"
#include "packs/UpdatingPanelManager.h"
#include "platform/ui/Text.h"

namespace fb {
namespace {
namespace fs = std::filesystem;
using testing::GameHarness;
using testing::PackServer;

// Runs the game against a local pack server and follows the story packs through the check at the
// start, the question, the download, the install and many kinds of failure. MakePacks writes a set
// of archives, PackServer serves it, Player boots a game pointed at that server, and FramesUntil
// plays frames until a condition holds. The data folder is named after the harness name and the
// process id, so a Player built with the same name and _fresh false goes on from what an earlier
// game left there. That earlier game has to be destroyed first. The results are read back from the
// installed files, the log and the panel texts.
const char* kUpdating = "Canvas/MenuContainer/UpdatingPanel";
const char* kConfirmYes = "Canvas/MenuContainer/PacksPanel/DowloadConfirmPanel/BtnYesUpdate";
const char* kExit = "Canvas/MenuContainer/UpdatingPanel/Card/ExitBtn";

// The process id keeps two test runs on one machine out of each other's folders.
fs::path Root() {
    return fs::temp_directory_path() / ("fb-packsflow-" + std::to_string(::getpid()));
}

// Removes an earlier set of the same name first, so that no old archive is served along with the
// new ones. _extra goes into the shell command as it stands and must already be written as
// options, for example "--version name=2". A failing script is reported with EXPECT, since ASSERT
// cannot be used in a function that returns a value, and the path is returned all the same.
fs::path MakePacks(const std::string& _name, const std::string& _extra = "") {
    fs::path out = Root() / _name;
    fs::remove_all(out);
    std::string cmd =
        "python3 " FATEBOOK_TEST_DATA "/packserver/make_packs.py " + out.string() + " " + _extra;
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    return out;
}

// A file that cannot be opened reads as an empty string and not as an error, so two missing files
// compare as equal.
std::string Read(const fs::path& _p) {
    std::ifstream in(_p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string TextOf(const std::string& _path) {
    Object* o = Object::FindGlobal(_path);
    auto* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text() : "<none>";
}

// Frames on the fixed clock, with a little real time for the sockets between them.
bool FramesUntil(GameHarness& _h, const std::function<bool()>& _done, double _realSeconds = 20) {
    // The limit is in real time, while the game's own clock moves only with the frames played.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(_realSeconds);
    while (std::chrono::steady_clock::now() < end) {
        // Tested before the frame, so a condition that already holds moves the game on by nothing.
        if (_done())
            return true;
        _h.Frames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    // One last look, because the final frame before the deadline may have fulfilled the condition.
    return _done();
}

// A player who has chosen a language already: the start opens the updating panel.
struct Player {
    // Held by pointer so that a test can end the game with reset() and start another on the same
    // folder while this object lives on. After that, gc() and shop() must not be called.
    std::unique_ptr<GameHarness> h;
    // When fresh, a first game only records that the language has been chosen and is destroyed at
    // the end of its block, before the second one opens the same folder. Without _fresh the caller
    // must have prepared that folder. The constructor returns once the shop exists, which may be
    // before its check has finished.
    Player(const std::string& _name, const std::string& _server, const std::string& _ca, bool _fresh = true) {
        if (_fresh) {
            GameHarness first(_name);
            EXPECT_TRUE(first.BootToMenu());
            first.gc().SetFirstTimeLangSetted();
        }
        h = std::make_unique<GameHarness>(_name, false, GameLaunchOptions{_server, _ca});
        h->Boot();
        EXPECT_TRUE(FramesUntil(*h, [] { return GameControl::instance && GameControl::instance->shopMgr; }));
        // Short time-outs, so that a stalled server is given up on within the test.
        auto* shop = GameControl::instance->shopMgr;
        // The present configuration is handed back unchanged, so only the two limits after it
        // differ from a normal start.
        shop->Configure(shop->config(), 3, 1);
    }
    GameControl& gc() { return h->gc(); }
    ShopPanelManager& shop() { return *gc().shopMgr; }
};

class Packs : public ::testing::Test {
protected:
    // The folder is shared by the whole suite, and MakePacks wipes a set of the same name, so sets
    // that are in use together need different names.
    static void SetUpTestSuite() { fs::create_directories(Root()); }
    static void TearDownTestSuite() { fs::remove_all(Root()); }
};

TEST_F(Packs, AFreshInstallTakesEveryPackOfTheLanguageThenAnUpToDateStartAsksNothing) {
    fs::path packs = MakePacks("fresh");
    PackServer server(packs, Root() / "state");
    Player p("packs_fresh", server.Url(""), server.caFile);
    // The panel checks, then asks with the estimate: every pack of the four characters in English.
    ASSERT_TRUE(FramesUntil(*p.h, [] {
        return Object::FindGlobal(kConfirmYes) && Object::FindGlobal(kConfirmYes)->activeInHierarchy();
    }));
    int archives = 0;
    for (auto& pg : p.shop().pgs) archives += pg.necessaryCountTemp;
    // The sum is 96, and the estimate checked next counts 20 Mb for each archive: 96 * 20 = 1920
    // Mb.
    EXPECT_EQ(archives, 27 + 22 + 23 + 24);  // Ferrik, Soryal, Ostrel, Hemvar: a shared archive once for each
    EXPECT_NE(TextOf("Canvas/MenuContainer/PacksPanel/DowloadConfirmPanel/AmountText")
                  .find(std::to_string(archives * 20) + " Mb"),
              std::string::npos);
    // This flag is false while a check or a download runs and true again when it ends, well or
    // badly, so the tests wait on it as the end of the work.
    EXPECT_FALSE(p.shop().arePgBtnsActive);
    // Copied before the click, so that the totals used below are those the player was asked about,
    // whatever the download does to the counters.
    std::map<std::string, int> planned;
    for (auto& pg : p.shop().pgs) planned[pg.pgName] = pg.necessaryCountTemp;
    // Cleared so that the bar values gathered from the log further down come from this download
    // alone.
    Log::ClearHistory();
    ASSERT_TRUE(p.h->Click(kConfirmYes));
    EXPECT_TRUE(Object::FindGlobal(kExit)->activeInHierarchy());
    p.h->Click(kExit);  // does nothing while the archives arrive
    EXPECT_NE(p.gc().gameState, GameState::Menu);
    // What the progress panel says, archive by archive (each takes at least one frame).
    DowloadProgressPanelManager* bar = p.shop().progressMgr;
    ASSERT_NE(bar, nullptr);
    std::vector<std::array<std::string, 3>> shown;
    ASSERT_TRUE(FramesUntil(
        *p.h,
        [&] {
            std::array<std::string, 3> now;
            Text* texts[] = {bar->downloadingText1, bar->downloadingText2, bar->downloadingText3};
            for (int t = 0; t < 3; ++t) now[t] = texts[t] ? texts[t]->text() : "";
            // A line that stays up for several frames is recorded once, and nothing is recorded
            // while the third text is still empty.
            if (!now[2].empty() && (shown.empty() || shown.back() != now))
                shown.push_back(now);
            return p.shop().arePgBtnsActive;
        },
        60));
    // The characters in the download's order, each part in the order backs, movies, shared,
    // narratives, each archive of a part numbered "n of m"; the bar at i / total, then 1.
    std::vector<std::string> characters;
    std::vector<float> values;
    for (const std::string& line : Log::History()) {
        auto at = line.find("UpdateDownloadBarValue : ");
        // 25 is the length of the searched words, blanks included, so the number starts right
        // behind them.
        if (at != std::string::npos)
            values.push_back(std::stof(line.substr(at + 25)));
    }
    const std::vector<std::string> parts = {"Pack : Backs", "Pack : Movies", "Pack : Shared",
                                            "Pack : Narratives"};
    // Two positions run side by side: i over the recorded texts and v over the bar values. A
    // character has one value more than it has archives, for the closing 1, so 96 texts go with
    // 100 values.
    size_t v = 0, i = 0;
    while (i < shown.size()) {
        const std::string who = shown[i][0];
        characters.push_back(who);
        const int total = planned[who.substr(std::string("Main Pack : ").size())];
        // The part may stay the same or move forward in the list but not back. A character need
        // not have all the parts.
        size_t part = 0;
        for (int k = 0; k < total; ++k, ++i) {
            ASSERT_LT(i, shown.size());
            ASSERT_EQ(shown[i][0], who);
            auto it = std::find(parts.begin(), parts.end(), shown[i][1]);
            ASSERT_NE(it, parts.end()) << shown[i][1];
            ASSERT_GE(static_cast<size_t>(it - parts.begin()), part)
                << "the parts go back at " << shown[i][2];
            part = static_cast<size_t>(it - parts.begin());
            const std::string sub = shown[i][2];
            // stoi stops at the first character that is no digit, so n is read from the ninth
            // character up to the blank before " of ", and m from what follows it.
            const int n = std::stoi(sub.substr(8)), m = std::stoi(sub.substr(sub.find(" of ") + 4));
            // The numbering starts again at 1 when the character or the part changes; otherwise it
            // must be one more than in the text before.
            const bool first = i == 0 || shown[i - 1][0] != who || shown[i - 1][1] != shown[i][1];
            EXPECT_EQ(n, first ? 1 : std::stoi(shown[i - 1][2].substr(8)) + 1) << sub;
            EXPECT_LE(n, m);
            ASSERT_LT(v, values.size());
            // For Ferrik's 27 archives the bar shows 0 at the first, 1/27 at the second and 26/27
            // at the last. It reaches 1 only after them, which is the value checked behind the
            // loop.
            EXPECT_FLOAT_EQ(values[v++], static_cast<float>(k) / static_cast<float>(total))
                << who << " " << k;
        }
        ASSERT_LT(v, values.size());
        EXPECT_FLOAT_EQ(values[v++], 1.f) << who;
    }
    EXPECT_EQ(characters, (std::vector<std::string>{"Main Pack : Ferrik", "Main Pack : Soryal",
                                                    "Main Pack : Ostrel", "Main Pack : Hemvar"}));
    // No bar value may be left over once the last character is done.
    EXPECT_EQ(v, values.size());
    for (const char* pack : {"ferrikOnlyUsedResources", "ostrelOnlyUsedEngResources",
                             "hemvarOnlyUsedResourcesMovies", "ferrikSoryalOstrelHemvarUsedResources"})
        EXPECT_TRUE(fs::exists(p.h->dataDir / "AssetBundles" / (std::string(pack) + "Version.kez"))) << pack;
    // The game runs in English, so the Italian narratives must not have been fetched along with
    // the rest.
    EXPECT_FALSE(fs::exists(p.h->dataDir / "AssetBundles" / "ostrelOnlyUsedItaResourcesVersion.kez"));
    EXPECT_FALSE(fs::exists(p.h->dataDir / "TmpFileObb"));
    EXPECT_TRUE(fs::exists(p.h->dataDir / "packsVersionsToc.kez"));
    ASSERT_TRUE(p.h->Click(kExit));
    EXPECT_EQ(p.gc().gameState, GameState::Menu);
    EXPECT_FALSE(Object::FindGlobal(kUpdating)->activeSelf());

    // The next start: the table of contents is fetched, nothing is asked, the panel closes.
    p.h.reset();
    // The server keeps counting over both starts, so only the difference belongs to the second
    // one.
    const int tocsBefore = server.Requests("packsVersionsToc.kez");
    Player again("packs_fresh", server.Url(""), server.caFile, false);
    ASSERT_TRUE(FramesUntil(*again.h, [&] { return again.gc().gameState == GameState::Menu; }));
    EXPECT_TRUE(Log::HistoryContains("every story pack is up to date"));
    EXPECT_FALSE(Log::HistoryContains("archive(s) to download"));
    EXPECT_EQ(server.Requests("packsVersionsToc.kez") - tocsBefore, 4);  // one per character
    EXPECT_FALSE(Object::FindGlobal(kConfirmYes)->activeInHierarchy());

    // One pack a version behind is the only one fetched.
    again.h.reset();
    fs::path newer = MakePacks("newer", "--version ferrikHemvarUsedResources=2");
    PackServer server2(newer, Root() / "state");
    Player third("packs_fresh", server2.Url(""), server2.caFile, false);
    ASSERT_TRUE(FramesUntil(*third.h, [] { return Object::FindGlobal(kConfirmYes)->activeInHierarchy(); }));
    int needed = 0;
    for (auto& pg : third.shop().pgs) needed += pg.necessaryCountTemp;
    EXPECT_EQ(needed, 2);  // Ferrik's plan and Hemvar's, one archive each
    ASSERT_TRUE(third.h->Click(kConfirmYes));
    ASSERT_TRUE(FramesUntil(
        *third.h, [&] { return third.shop().arePgBtnsActive; }, 30));
    // The version file is compared whole, since its content is what tells an installed pack from
    // an outdated one.
    EXPECT_EQ(Read(third.h->dataDir / "AssetBundles" / "ferrikHemvarUsedResourcesVersion.kez"),
              R"({"version": 2})");
    EXPECT_TRUE(Log::HistoryContains("ferrikHemvarUsedResources_1.zip installed"));
    EXPECT_FALSE(Log::HistoryContains("ferrikOnlyUsedResources_1.zip installed"));
}

TEST_F(Packs, WithoutAServerThePanelSaysSoAndClosesAfterTwoCycles) {
    // Nothing is expected to listen on this local port, so the connection fails without any
    // outside network.
    Player p("packs_offline", "https://127.0.0.1:1/", "");
    ASSERT_TRUE(FramesUntil(*p.h, [] { return Object::FindGlobal(kUpdating)->activeSelf(); }));
    ASSERT_TRUE(FramesUntil(
        *p.h, [] { return TextOf("Canvas/MenuContainer/UpdatingPanel/Card/CantCheckText1") != ""; }));
    EXPECT_NE(p.gc().gameState, GameState::Menu);
    // The closing is caught between two points: 2.4 s after the message the panel must still be
    // up, and at 2.6 s the menu must be back. These are seconds of the game's clock, so a slow
    // machine does not shift them.
    p.h->Seconds(2.4);
    EXPECT_NE(p.gc().gameState, GameState::Menu);
    p.h->Seconds(0.2);
    EXPECT_EQ(p.gc().gameState, GameState::Menu);
    EXPECT_TRUE(p.shop().arePgBtnsActive);
}

TEST_F(Packs, EveryFailedArchiveEndsWithAMessageUsablePanelsAndTheOldPackIntact) {
    // Only this one pack is ahead of what gets installed below, so it is the only one due and its
    // archives are the ones the faults name.
    fs::path packs = MakePacks("faults", "--version ferrikOnlyUsedResources=2");
    fs::path old = MakePacks("old");
    struct Case {
        const char* fault;
        // The part after the @ names the archive to spoil, and the _2 there is the archive's
        // number, not the pack's version. The first archive is left sound, so the old pack has to
        // survive a download that fails after a good start.
        std::vector<std::string> serverArgs;
        const char* logged = "ferrikOnlyUsedResources_2.zip";  // what the error line must name
    };
    // The hostile archives come with a manifest that vouches for them: the unpack must refuse them.
    const Case cases[] = {
        {"404", {"--fault", "404@ferrikOnlyUsedResources_2"}},
        {"500", {"--fault", "500@ferrikOnlyUsedResources_2"}},
        {"cut", {"--fault", "cut@ferrikOnlyUsedResources_2"}},
        {"stall", {"--fault", "stall@ferrikOnlyUsedResources_2"}},
        {"notzip", {"--fault", "notzip@ferrikOnlyUsedResources_2"}},
        {"truncated", {"--fault", "truncated@ferrikOnlyUsedResources_2"}},
        {"hash", {"--fault", "flip@ferrikOnlyUsedResources_2"}, "SHA-256 differs"},
        {"size", {"--fault", "longer@ferrikOnlyUsedResources_2"}, "size or SHA-256 differs"},
        {"refused", {}, "ferrikOnlyUsedResources_1.zip"},
        {"traversal", {"--fault", "traversal@ferrikOnlyUsedResources_2"}, "AssetBundles/../../prefs.kez"},
        {"absolute", {"--fault", "absolute@ferrikOnlyUsedResources_2"}, "/AssetBundles/x"},
        {"backslash", {"--fault", "backslash@ferrikOnlyUsedResources_2"}, "a backslash"},
        {"symlink", {"--fault", "symlink@ferrikOnlyUsedResources_2"}, "AssetBundles/link\": a link"},
        {"bomb", {"--fault", "bomb@ferrikOnlyUsedResources_2"}, "zip bomb"},
        {"duplicate", {"--fault", "duplicate@ferrikOnlyUsedResources_2"}, "a second entry of the same name"},
        {"other CA", {"--other-ca"}, "the table of contents"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // The row's index goes into the name, giving packs_fault_0 for the first row. The fault's
        // own words would not do, as "other CA" has a blank and the folder path is used unquoted
        // in a shell command.
        std::string name = std::string("packs_fault_") + std::to_string(&c - cases);
        // Everything installed at version 1 first.
        {
            GameHarness first(name);
            ASSERT_TRUE(first.BootToMenu());
            first.gc().SetFirstTimeLangSetted();
        }
        // The same path that the harness makes from the name, spelled out here because the files
        // are put in while no game is running. The two must stay in step.
        fs::path data =
            fs::temp_directory_path() / ("fatebook_flow_" + name + "_" + std::to_string(::getpid()));
        // The archives are unpacked with Python and not by the game, so the starting state does
        // not depend on the installer under test.
        std::string unpack =
            "cd " + data.string() +
            " && python3 -c \"import glob,sys,zipfile; [zipfile.ZipFile(f).extractall('.') for f in "
            "glob.glob(sys.argv[1] + '/*.zip')]\" " +
            (old / "download").string();
        ASSERT_EQ(std::system(unpack.c_str()), 0);
        // The version, one asset and the preferences are kept as they were, to be compared byte
        // for byte after the failure.
        const std::string before = Read(data / "AssetBundles" / "ferrikOnlyUsedResourcesVersion.kez");
        const std::string beforeAsset = Read(data / "AssetBundles" / "ferrikOnlyUsedResources_1.txt");
        const std::string prefs = Read(data / "prefs.kez");
        PackServer server(packs, Root() / "state", c.serverArgs);
        Player p(name, server.Url(""), server.caFile, false);
        // Cleared after the boot, so that the line looked for at the end was logged during this
        // case's check or download.
        Log::ClearHistory();
        if (std::string(c.fault) == "other CA") {
            // Nothing can be checked: the panel says so and the start goes on with what is installed.
            ASSERT_TRUE(FramesUntil(
                *p.h, [] { return TextOf("Canvas/MenuContainer/UpdatingPanel/Card/CantCheckText1") != ""; }));
            ASSERT_TRUE(FramesUntil(*p.h, [&] { return p.gc().gameState == GameState::Menu; }));
        } else {
            ASSERT_TRUE(
                FramesUntil(*p.h, [] { return Object::FindGlobal(kConfirmYes)->activeInHierarchy(); }));
            if (std::string(c.fault) == "refused")
                server.Stop();  // the server goes away between the check and the download
            ASSERT_TRUE(p.h->Click(kConfirmYes));
            ASSERT_TRUE(FramesUntil(
                *p.h, [&] { return p.shop().arePgBtnsActive; }, 30));
            // The player sees why, with a retry and a way out.
            EXPECT_NE(
                TextOf("Canvas/MenuContainer/UpdatingPanel/Card/InfoText").find("could not be downloaded"),
                std::string::npos);
            EXPECT_TRUE(
                Object::FindGlobal("Canvas/MenuContainer/UpdatingPanel/Card/RetryBtn")->activeInHierarchy());
            // The same button that does nothing during a download must work again once it has
            // failed.
            ASSERT_TRUE(p.h->Click(kExit));
            EXPECT_EQ(p.gc().gameState, GameState::Menu);
        }
        EXPECT_TRUE(p.shop().arePgBtnsActive);
        EXPECT_TRUE(Log::HistoryContains(c.logged)) << "no error line names " << c.logged;
        EXPECT_EQ(Read(p.h->dataDir / "AssetBundles" / "ferrikOnlyUsedResourcesVersion.kez"), before);
        EXPECT_EQ(Read(p.h->dataDir / "AssetBundles" / "ferrikOnlyUsedResources_1.txt"), beforeAsset);
        // The staging folder must be gone, and so must the names link, bomb and x, which the
        // refused archives would have left had their entries been written.
        EXPECT_FALSE(fs::exists(p.h->dataDir / "AssetBundles" / ".unpacking"));
        EXPECT_FALSE(fs::exists(p.h->dataDir / "AssetBundles" / "link"));
        EXPECT_FALSE(fs::exists(p.h->dataDir / "AssetBundles" / "bomb"));
        EXPECT_FALSE(fs::exists(p.h->dataDir / "AssetBundles" / "x"));
        // One archive carries an entry whose path climbs out of its folder to a prefs.kez, so the
        // real file must not have changed.
        EXPECT_EQ(Read(p.h->dataDir / "prefs.kez"), prefs);
    }
}

TEST(PacksProgress, ThePercentageIsTruncatedTowardsZero) {
    EXPECT_EQ(DowloadProgressPanelManager::PercentText(0), "0 %");
    // Rounding would show 100 % here while something is still to come; cutting 99.9 down to 99
    // keeps 100 for the true end.
    EXPECT_EQ(DowloadProgressPanelManager::PercentText(0.999f), "99 %");
    EXPECT_EQ(DowloadProgressPanelManager::PercentText(1), "100 %");
}

}  // namespace
}  // namespace fb

namespace fb {
namespace {

// Everything of English installed at version 1, a player who has chosen a language.
std::unique_ptr<Player> EnglishInstalled(const std::string& _name, PackServer& _server,
                                         const fs::path& _packs, bool _upToDate = true) {
    {
        // The block ends this first game before files are unpacked into its folder.
        GameHarness first(_name);
        EXPECT_TRUE(first.BootToMenu());
        first.gc().SetFirstTimeLangSetted();
    }
    fs::path data = fs::temp_directory_path() / ("fatebook_flow_" + _name + "_" + std::to_string(::getpid()));
    // The Italian narratives are left out by name, so a later change of language has something to
    // fetch.
    std::string unpack =
        "cd " + data.string() +
        " && python3 -c \"import glob,sys,zipfile; [zipfile.ZipFile(f).extractall('.') for f in "
        "glob.glob(sys.argv[1] + '/*.zip') if 'ItaResources' not in f]\" " +
        (_packs / "download").string();
    EXPECT_EQ(std::system(unpack.c_str()), 0);
    // _upToDate may be true only if the server offers the same versions as _packs. Otherwise the
    // game stops at its question, and the wait for the menu below runs into its time limit.
    auto p = std::make_unique<Player>(_name, _server.Url(""), _server.caFile, false);
    // The start-of-game check finds nothing to do.
    if (_upToDate) {
        EXPECT_TRUE(FramesUntil(*p->h, [&] { return p->gc().gameState == GameState::Menu; }));
    }
    return p;
}

TEST_F(Packs, AChangeOfLanguageFetchesTheOtherLanguagesNarrativesBeforeItSwitches) {
    fs::path packs = MakePacks("lang");
    PackServer server(packs, Root() / "state");
    auto p = EnglishInstalled("packs_lang", server, packs);
    bool switchedWithout = false;
    // This is called when a change of language needs no download. It must stay silent during the
    // first change and fire at the second.
    p->shop().onNoDowloadRequiredForChange = [&] { switchedWithout = true; };
    Log::ClearHistory();
    const int tocsBefore = server.Requests("packsVersionsToc.kez");
    p->shop().CheckAllPgs(true, false);
    // A second check while one runs has no effect: one table of contents per character, not two.
    p->shop().CheckAllPgs(true, false);
    // A check made for a language change is confirmed with a button of its own, not with the one
    // used at the start of the game.
    const char* yesLang = "Canvas/MenuContainer/PacksPanel/DowloadConfirmPanel/BtnYesLang";
    ASSERT_TRUE(FramesUntil(*p->h, [&] { return Object::FindGlobal(yesLang)->activeInHierarchy(); }));
    EXPECT_TRUE(
        Object::FindGlobal("Canvas/MenuContainer/PacksPanel/DowloadConfirmPanel/BtnNo")->activeInHierarchy());
    int needed = 0;
    for (auto& pg : p->shop().pgs) needed += pg.necessaryCountTemp;
    EXPECT_EQ(needed, 15 + 12 + 15 + 11);  // the four Italian narrative packs only
    // Two checks that both ran would have made eight requests instead of four.
    EXPECT_EQ(server.Requests("packsVersionsToc.kez") - tocsBefore, 4);
    EXPECT_EQ(p->gc().currentLang, CurrentLang::eng);  // nothing switches before the packs are in
    ASSERT_TRUE(p->h->Click(yesLang));
    ASSERT_TRUE(FramesUntil(
        *p->h, [&] { return p->shop().arePgBtnsActive; }, 30));
    EXPECT_EQ(p->gc().currentLang, CurrentLang::ita);
    // The switch came with the finished download and not through the callback for a change that
    // needs none.
    EXPECT_FALSE(switchedWithout);
    EXPECT_TRUE(fs::exists(p->h->dataDir / "AssetBundles" / "ostrelOnlyUsedItaResourcesVersion.kez"));
    // Asked again, nothing is needed and the language panel is told at once.
    p->shop().CheckAllPgs(true, false);
    ASSERT_TRUE(FramesUntil(*p->h, [&] { return switchedWithout; }));
}

TEST_F(Packs, AFullDiskEndsTheDownloadWithAMessageAndKeepsTheOldPack) {
    fs::path packs = MakePacks("disk", "--version ferrikOnlyUsedResources=2");
    PackServer server(packs, Root() / "state");
    // Passed as not up to date, because the server already offers version 2: the game stops at the
    // question and does not reach the menu.
    auto p = EnglishInstalled("packs_disk", server, MakePacks("disk_old"), false);
    const std::string before = Read(p->h->dataDir / "AssetBundles" / "ferrikOnlyUsedResourcesVersion.kez");
    const char* yes = kConfirmYes;
    ASSERT_TRUE(FramesUntil(*p->h, [&] { return Object::FindGlobal(yes)->activeInHierarchy(); }));
    // Set only once the question is up, so that the start of the game can still write its own
    // files.
    Files::SimulateWriteFailureAfter(10);  // the disk fills while the archive is written
    ASSERT_TRUE(p->h->Click(yes));
    ASSERT_TRUE(FramesUntil(
        *p->h, [&] { return p->shop().arePgBtnsActive; }, 30));
    // Lifted before anything else is tried, because the retry below needs its writes to succeed.
    Files::SimulateWriteFailureAfter(std::nullopt);
    EXPECT_TRUE(Log::HistoryContains("cannot be written to the data folder"));
    // The start-of-game panel says why and offers a retry and a way out.
    const std::string retry = "Canvas/MenuContainer/UpdatingPanel/Card/RetryBtn";
    EXPECT_TRUE(Object::FindGlobal(retry)->activeInHierarchy());
    EXPECT_NE(TextOf("Canvas/MenuContainer/UpdatingPanel/Card/InfoText").find("could not be downloaded"),
              std::string::npos);
    EXPECT_EQ(Read(p->h->dataDir / "AssetBundles" / "ferrikOnlyUsedResourcesVersion.kez"), before);
    EXPECT_FALSE(fs::exists(p->h->dataDir / "TmpFileObb"));
    // With room again, the retry brings the new version.
    ASSERT_TRUE(p->h->Click(retry));
    // The retry does not carry on where the download broke off: it checks again and asks again, so
    // the question has to be confirmed a second time.
    ASSERT_TRUE(FramesUntil(*p->h, [&] { return Object::FindGlobal(kConfirmYes)->activeInHierarchy(); }));
    ASSERT_TRUE(p->h->Click(kConfirmYes));
    ASSERT_TRUE(FramesUntil(
        *p->h,
        [&] {
            return Read(p->h->dataDir / "AssetBundles" / "ferrikOnlyUsedResourcesVersion.kez") ==
                   R"({"version": 2})";
        },
        30));
}

// The same on a real full disk: the data folder on a small tmpfs with a few pages left, so that the
// unpack itself runs out of room half-way through the pack's first archive.
TEST_F(Packs, ARealFullDiskMidUnpackKeepsTheOldPackAndTheRetryWorksOnceThereIsRoom) {
    fs::path packs = MakePacks("tmpfs", "--version ferrikOnlyUsedResources=2");
    fs::path old = MakePacks("tmpfs_old");
    PackServer server(packs, Root() / "state");
    const std::string name = "packs_tmpfs";
    {
        GameHarness first(name);
        ASSERT_TRUE(first.BootToMenu());
        first.gc().SetFirstTimeLangSetted();
    }
    const fs::path data =
        fs::temp_directory_path() / ("fatebook_flow_" + name + "_" + std::to_string(::getpid()));
    const fs::path aside = Root() / "tmpfs_aside";
    // A folder left from before would make the rename fail, as a directory cannot be renamed onto
    // one that is not empty.
    fs::remove_all(aside);
    // The mount hides whatever lies in the folder beneath it, so the prepared data is moved away
    // first and copied in once the small disk is in place.
    fs::rename(data, aside);
    fs::create_directories(data);
    // Mounting needs rights that a normal user lacks. On failure the empty folder is removed, the
    // data moved back and the test skipped rather than failed.
    if (::mount("tmpfs", data.c_str(), "tmpfs", 0, "size=4m") != 0) {
        fs::remove(data);
        fs::rename(aside, data);
        GTEST_SKIP() << "no tmpfs can be mounted here (needs root); the emulated full disk above stands in";
    }
    // Unmounts on every way out of the test, a failed ASSERT included. It is declared before the
    // Player, so it is destroyed after it, and MNT_DETACH lets the unmount go through even if
    // something still holds a file there.
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{data};
    fs::copy(aside, data, fs::copy_options::recursive);
    std::string unpack =
        "cd " + data.string() +
        " && python3 -c \"import glob,sys,zipfile; [zipfile.ZipFile(f).extractall('.') for f in "
        "glob.glob(sys.argv[1] + '/*.zip') if 'ItaResources' not in f]\" " +
        (old / "download").string();
    ASSERT_EQ(std::system(unpack.c_str()), 0);
    const fs::path version = data / "AssetBundles" / "ferrikOnlyUsedResourcesVersion.kez";
    const std::string before = Read(version);
    const std::string beforeAsset = Read(data / "AssetBundles" / "ferrikOnlyUsedResources_1.txt");
    // Read gives an empty string for a missing file, so without this check the comparison after
    // the failure could pass with no asset at all.
    ASSERT_FALSE(beforeAsset.empty());
    Player p(name, server.Url(""), server.caFile, false);
    ASSERT_TRUE(FramesUntil(*p.h, [&] { return Object::FindGlobal(kConfirmYes)->activeInHierarchy(); }));
    // Room for the downloaded archive and one more page: the unpack's second file finds the disk full.
    struct statvfs st {};
    ASSERT_EQ(::statvfs(data.c_str(), &st), 0);
    // The free blocks are counted in units of f_frsize, so the product is the free room in bytes.
    const uint64_t page = st.f_frsize, room = static_cast<uint64_t>(st.f_bavail) * page;
    // The numbers are unsigned: with less than two pages free, the subtraction in the next line
    // would wrap round to a huge size.
    ASSERT_GT(room, 2 * page);
    // Leaves two pages free: with pages of 4096 bytes and 4096000 bytes of room, the filler takes
    // 4087808. The stream is a temporary that closes at the end of the statement, so the room is
    // really gone before the click.
    std::ofstream(data / "filler", std::ios::binary) << std::string(room - 2 * page, 'x');
    ASSERT_TRUE(p.h->Click(kConfirmYes));
    ASSERT_TRUE(FramesUntil(
        *p.h, [&] { return p.shop().arePgBtnsActive; }, 30));
    // The error must name the first archive, which shows that the disk ran full there and not at a
    // later one.
    EXPECT_TRUE(Log::HistoryContains("ferrikOnlyUsedResources_1.zip: "));
    EXPECT_NE(TextOf("Canvas/MenuContainer/UpdatingPanel/Card/InfoText").find("could not be downloaded"),
              std::string::npos);
    const std::string retry = "Canvas/MenuContainer/UpdatingPanel/Card/RetryBtn";
    EXPECT_TRUE(Object::FindGlobal(retry)->activeInHierarchy());
    EXPECT_EQ(Read(version), before);
    EXPECT_EQ(Read(data / "AssetBundles" / "ferrikOnlyUsedResources_1.txt"), beforeAsset);
    // Looks through the top level of the data folder for any name that contains .unpacking, so a
    // staging folder with something added to its name is found too.
    for (const auto& e : fs::directory_iterator(data))
        EXPECT_EQ(e.path().filename().string().find(".unpacking"), std::string::npos) << e.path();
    EXPECT_FALSE(fs::exists(data / "TmpFileObb"));
    // With room again, the retry brings the new version.
    fs::remove(data / "filler");
    // Only the filler has been removed; the game is the same one that failed, so its shop must
    // have come out of the failure ready for another round.
    ASSERT_TRUE(p.h->Click(retry));
    ASSERT_TRUE(FramesUntil(*p.h, [&] { return Object::FindGlobal(kConfirmYes)->activeInHierarchy(); }));
    ASSERT_TRUE(p.h->Click(kConfirmYes));
    // Waits for the new version file itself and not for the end of the work, which a second
    // failure would reach as well.
    ASSERT_TRUE(FramesUntil(
        *p.h, [&] { return Read(version) == R"({"version": 2})"; }, 30));
    // The game ends here while its folder is still mounted; the guard takes the disk away only
    // when the test returns.
    p.h.reset();
}

}  // namespace
}  // namespace fb
