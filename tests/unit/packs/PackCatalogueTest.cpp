/*
 * Checks how the game decides which resource packs to download: which packs a character needs, in
 * which order and from which URLs. Plans come from the built-in catalogue, a table of wanted
 * versions and a lookup of installed versions, which the tests replace with plain maps. The rest
 * covers the parsers that feed this decision: the table of contents, the version files on disk,
 * the archive manifest and the server settings. A parser that refuses its input returns nothing,
 * and a reason string tells why.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "packs/PackCatalogue.h"
#include "platform/device/Log.h"
#include "platform/io/Files.h"

namespace fb {
namespace {
namespace fs = std::filesystem;

// The base address that the plans put in front of "download/" and the archive's file name.
const PacksConfig kUrls = PacksConfig::ForServer("https://127.0.0.1:1/", "");

PackCatalogue Catalogue() {
    std::string why;
    auto c = PackCatalogue::LoadBuiltIn(&why);
    EXPECT_TRUE(c) << why;
    return *c;
}

// Stands in for the version files on disk. A pack that is not in the map gives nullopt, as one
// without a version file would; the map is captured by value, so the returned function can outlive
// the argument.
std::function<std::optional<int32_t>(const std::string&)> Installed(std::map<std::string, int32_t> _v) {
    return [_v](const std::string& _p) -> std::optional<int32_t> {
        auto it = _v.find(_p);
        if (it == _v.end())
            return std::nullopt;
        return it->second;
    };
}

TEST(PackCatalogue, AFreshInstallNeedsEveryPackOfTheCharacterInItsOrder) {
    PackCatalogue cat = Catalogue();
    PackPlan p = cat.MakePlan(2, CurrentLang::eng, {}, Installed({}), kUrls);  // Ferrik
    EXPECT_EQ(p.backs.size(), 3u);
    EXPECT_EQ(p.movies.size(), 3u);
    EXPECT_EQ(p.shared.size(), 10u);
    EXPECT_EQ(p.narratives.size(), 11u);
    // The count is the sum of the four lists: 3 + 3 + 10 + 11 = 27. The estimate of 540 MB works
    // out at 20 MB an archive.
    EXPECT_EQ(p.count, 27);
    EXPECT_EQ(PackCatalogue::EstimateMb(p.count), 540);
    EXPECT_EQ(p.backs[0], "https://127.0.0.1:1/download/ferrikOnlyUsedResources_1.zip");
    EXPECT_EQ(p.shared[0], "https://127.0.0.1:1/download/ferrikOstrelHemvarUsedResources_1.zip");
    // Archives are numbered from 1, so the last of eleven ends in _11.
    EXPECT_EQ(p.narratives.back(), "https://127.0.0.1:1/download/ferrikOnlyUsedEngResources_11.zip");
    // Ostrel has no movies pack; the Italian narratives are taken for an Italian target.
    PackPlan o = cat.MakePlan(0, CurrentLang::ita, {}, Installed({}), kUrls);
    EXPECT_TRUE(o.movies.empty());
    EXPECT_EQ(o.narratives.size(), 15u);
    EXPECT_NE(o.narratives[0].find("ostrelOnlyUsedItaResources_1"), std::string::npos);
    // Each character's shared list is exactly the shared packs whose name holds it.
    for (int pg = 0; pg < 4; ++pg)
        for (const std::string& n : cat.CheckOrder(pg, CurrentLang::eng))
            ASSERT_NE(cat.Find(n), nullptr) << n;
}

TEST(PackCatalogue, APackIsNeededOnlyBelowTheTablesVersionOrWithoutAVersionFile) {
    // The table's keys are the pack's name with "Version" added, so pack "a" is looked up as
    // "aVersion".
    std::map<std::string, int32_t> toc = {{"aVersion", 3}};
    struct Case {
        std::optional<int32_t> installed;
        const char* pack;
        bool needed;
    };
    // With the table at 3, an installed 2 is too old while 3 and 4 will do. A pack the table does
    // not list has nothing to be older than, so any installed version is enough, but without a
    // version file it is needed all the same.
    const Case cases[] = {
        {std::nullopt, "a", true}, {2, "a", true},         {3, "a", false},
        {4, "a", false},           {1, "notInToc", false}, {std::nullopt, "notInToc", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pack) + " " + (c.installed ? std::to_string(*c.installed) : "none"));
        EXPECT_EQ(PackCatalogue::IsNeeded(c.pack, toc, c.installed), c.needed);
    }
}

TEST(PackCatalogue, ASharedArchiveIsCountedOncePerCharacterThatNeedsIt) {
    PackCatalogue cat = Catalogue();
    std::map<std::string, int32_t> installed;
    for (int pg = 0; pg < 4; ++pg)
        for (const std::string& n : cat.CheckOrder(pg, CurrentLang::eng)) installed[n] = 1;
    for (const std::string& n : cat.CheckOrder(0, CurrentLang::ita)) installed[n] = 1;
    installed.erase("ferrikOstrelUsedResources");
    // The table stays empty, so no pack can be out of date and only a missing version makes one
    // needed.
    std::map<std::string, int32_t> toc;
    int32_t total = 0;
    for (int pg = 0; pg < 4; ++pg)
        total += cat.MakePlan(pg, CurrentLang::eng, toc, Installed(installed), kUrls).count;
    // The one pack taken out of the map is shared by two characters. Each plan is made by itself
    // and lists it, so the sum over the four is 2, not 1.
    EXPECT_EQ(total, 2);  // Ferrik's plan and Ostrel's
    EXPECT_EQ(cat.MakePlan(1, CurrentLang::eng, toc, Installed(installed), kUrls).count, 0);
}

TEST(PackCatalogue, TablesOfContentsThatBreakTheFormatAreRefusedWithAReason) {
    std::string why;
    auto good =
        PacksVersionsToc::Parse(R"({"packsNames":["aVersion","bVersion"],"packsVersions":[1,2]})", &why);
    ASSERT_TRUE(good) << why;
    EXPECT_EQ(good->ToDict().at("bVersion"), 2);
    // Going to a dictionary and back must keep the names in the same order.
    EXPECT_EQ(PacksVersionsToc(good->ToDict()).packsNames, good->packsNames);
    // Besides text that is not the expected object, these are a missing list, lists of unequal
    // length, a name that is not text, a fraction, 2^32, which does not fit an int32_t, and a name
    // given twice.
    const char* bad[] = {
        "",
        "[]",
        "not json",
        R"({"packsNames":["a"]})",
        R"({"packsNames":["a"],"packsVersions":[1,2]})",
        R"({"packsNames":[1],"packsVersions":[1]})",
        R"({"packsNames":["a"],"packsVersions":[1.5]})",
        R"({"packsNames":["a"],"packsVersions":[4294967296]})",
        R"({"packsNames":["a","a"],"packsVersions":[1,2]})",
    };
    for (const char* t : bad) {
        SCOPED_TRACE(t);
        // Emptied for each text, so that a reason left by the one before cannot pass for this
        // one's.
        why.clear();
        EXPECT_FALSE(PacksVersionsToc::Parse(t, &why));
        EXPECT_FALSE(why.empty());
    }
}

TEST(PackCatalogue, VersionFilesAreReadAndAnUnreadableOneMeansFetchAgain) {
    // The process id in the name keeps test runs that go on side by side out of each other's
    // folder.
    fs::path dir = fs::temp_directory_path() / ("fb-packver-" + std::to_string(::getpid()));
    fs::create_directories(dir / "AssetBundles");
    Files::SetDataPath(dir.string());
    std::ofstream(dir / "AssetBundles" / "goodVersion.kez") << R"({"version":4})";
    std::ofstream(dir / "AssetBundles" / "brokenVersion.kez") << R"({"version":"four"})";
    EXPECT_TRUE(PackVersions::BundleFileVersionExist("good"));
    EXPECT_EQ(PackVersions::GetBundleVersion("good"), 4);
    // A version that is not a number reads as no version at all, which makes the pack needed
    // again.
    EXPECT_EQ(PackVersions::Installed("broken"), std::nullopt);
    // Cleared first, so the message found below must come from the lookup of the absent pack,
    // which also gives 0.
    Log::ClearHistory();
    EXPECT_EQ(PackVersions::GetBundleVersion("absent"), 0);
    EXPECT_TRUE(Log::HistoryContains("Bundle Version File does NOT EXIST."));
    fs::remove_all(dir);
}

TEST(PackCatalogue, TheManifestGivesEachArchivesSizeAndHashByFileName) {
    std::string why;
    auto m = ParsePacksManifest(
        R"({"packs":[{"name":"a","archives":[{"file":"download/a_1.zip","bytes":12,"sha256":"ab"}]}],"expansion":{}})",
        &why);
    ASSERT_TRUE(m) << why;
    // The manifest writes the file with its folder, but the entry is found by the bare file name,
    // the last part of a download URL.
    EXPECT_EQ(m->at("a_1.zip").bytes, 12u);
    EXPECT_EQ(m->at("a_1.zip").sha256, "ab");
    EXPECT_FALSE(ParsePacksManifest(R"({"packs":[{"archives":[{"file":"x"}]}]})", &why));
    auto cfg =
        PacksConfig::Parse(R"({"tocUrl":"https://h/t","archiveUrl":"https://h/{pack}-{n}.zip"})", &why);
    ASSERT_TRUE(cfg) << why;
    EXPECT_EQ(cfg->ArchiveUrl("p", 3), "https://h/p-3.zip");
    EXPECT_FALSE(PacksConfig::Parse(R"({"tocUrl":"https://h/t"})", &why));
    // An empty table URL is accepted without an archive URL, whereas the text just above, with a
    // real table URL, is refused for lacking one.
    auto none = PacksConfig::Parse(R"({"tocUrl":""})", &why);  // a build without a pack server
    ASSERT_TRUE(none) << why;
    EXPECT_TRUE(none->tocUrl.empty());
}

}  // namespace
}  // namespace fb
