/*
 * Runs ZipArchive against archives that a Python script makes once for the whole suite, in a
 * temporary folder named by process id. The tests share that folder: they read the archives under
 * "in" and unpack into destinations with names of their own, so they do not disturb each other.
 * Between them they check a clean unpack, refusals that leave an installed pack as it was, the
 * limits, and a staging folder left over from an earlier run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/zip/ZipArchive.h"

namespace fb {
namespace {
namespace fs = std::filesystem;

class Zip : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = fs::temp_directory_path() / ("fb-zip-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        std::string cmd = "python3 " FATEBOOK_TEST_DATA "/zip/make_archives.py " + (dir / "in").string();
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }
    // A failure in the suite's set-up would only skip the tests: fail them instead.
    void SetUp() override {
        ASSERT_TRUE(fs::exists(dir / "in" / "truncated.zip")) << "the archives were not made";
    }
    static std::string In(const char* _name) { return (dir / "in" / _name).string(); }
    static std::string Read(const fs::path& _p) {
        std::ifstream in(_p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Static because the suite's set-up and tear-down are static and run once around all tests;
    // inline lets it be defined inside the class.
    static inline fs::path dir;
};

TEST_F(Zip, AGoodPackUnpacksUnderItsFolderWithNothingLeftBehind) {
    fs::path dest = dir / "good";
    fs::create_directories(dest);
    float last = 0;
    ZipResult r =
        ZipArchive::Unpack(In("good.zip"), dest.string(), {}, "AssetBundles", [&](float p) { last = p; });
    ASSERT_TRUE(r.ok) << r.error;
    // Vector equality also checks order, so the list has to come back in exactly this sequence.
    EXPECT_EQ(r.files, (std::vector<std::string>{"AssetBundles/backs/a", "AssetBundles/empty",
                                                 "AssetBundles/pVersion.kez"}));
    EXPECT_EQ(Read(dest / "AssetBundles/pVersion.kez"), R"({"version":2})");
    EXPECT_EQ(fs::file_size(dest / "AssetBundles/backs/a"), 4000u);
    EXPECT_TRUE(fs::exists(dest / "AssetBundles/empty"));
    EXPECT_FALSE(fs::exists(dest / ZipArchive::kStagingFolder));
    EXPECT_FLOAT_EQ(last, 1.0f);
}

TEST_F(Zip, HostileOrDamagedArchivesAreRefusedAndWriteNothing) {
    struct Case {
        const char* file;
        const char* why;
    };
    // Each archive is paired with a fragment of its error, so a refusal for some other reason
    // still fails the test.
    const Case cases[] = {
        {"traversal.zip", "\"..\" part"},
        {"absolute.zip", "absolute path"},
        {"backslash.zip", "backslash"},
        {"drive.zip", "drive letter"},
        {"outside.zip", "outside AssetBundles/"},
        {"symlink.zip", "a link"},
        {"device.zip", "neither a file nor a folder"},
        {"duplicate.zip", "same name"},
        {"case.zip", "same name"},
        {"bomb.zip", "zip bomb"},
        {"crc.zip", "damaged"},
        {"notzip.zip", "not a valid zip"},
        {"truncated.zip", "not a valid zip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fs::path dest = dir / (std::string("bad-") + c.file);
        fs::create_directories(dest / "AssetBundles");
        // Plays the part of a pack already installed, which a refused unpack must neither
        // overwrite nor remove.
        std::ofstream(dest / "AssetBundles" / "pVersion.kez") << "old";
        EXPECT_FALSE(ZipArchive::Test(In(c.file), {}, "AssetBundles").ok);
        ZipResult r = ZipArchive::Unpack(In(c.file), dest.string(), {}, "AssetBundles");
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.why), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.file), std::string::npos) << "the message names the archive: " << r.error;
        // The installed pack is as it was and nothing else appeared.
        EXPECT_EQ(Read(dest / "AssetBundles" / "pVersion.kez"), "old");
        size_t n = 0;
        for (auto& e : fs::recursive_directory_iterator(dest)) n += e.is_regular_file();
        EXPECT_EQ(n, 1u);
        // This is one level above dest, where the file count over dest would not see a stray
        // write.
        EXPECT_FALSE(fs::exists(dir / "prefs.kez"));
    }
}

TEST_F(Zip, LimitsAreCountedOnWhatIsReadNotWhatIsDeclared) {
    ZipLimits tight;
    // backs/a is 4000 bytes, so a limit of 3000 stops at that entry and the message names it.
    tight.maxEntryBytes = 3000;
    ZipResult r = ZipArchive::Test(In("good.zip"), tight, "AssetBundles");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("AssetBundles/backs/a"), std::string::npos) << r.error;
    ZipLimits few;
    few.maxEntries = 2;
    EXPECT_FALSE(ZipArchive::Test(In("good.zip"), few).ok);
    ZipLimits total;
    // backs/a alone fits exactly in 4000 bytes; the 13 bytes of pVersion.kez push the total over.
    total.maxTotalBytes = 4000;
    EXPECT_FALSE(ZipArchive::Test(In("good.zip"), total).ok);
    EXPECT_TRUE(ZipArchive::Test(In("good.zip")).ok);
}

TEST_F(Zip, AStagingFolderLeftByACrashIsClearedByTheNextUnpack) {
    fs::path dest = dir / "crashed";
    fs::create_directories(dest / ZipArchive::kStagingFolder / "AssetBundles");
    // good.zip has no such file, so it could only turn up in the unpacked pack if the old staging
    // content were reused.
    std::ofstream(dest / ZipArchive::kStagingFolder / "AssetBundles" / "half") << "half";
    ASSERT_TRUE(ZipArchive::Unpack(In("good.zip"), dest.string(), {}, "AssetBundles").ok);
    EXPECT_FALSE(fs::exists(dest / ZipArchive::kStagingFolder));
    EXPECT_FALSE(fs::exists(dest / "AssetBundles" / "half"));
}

}  // namespace
}  // namespace fb
