/*
 * Runs the bundle loader against real zip archives written to a temporary data folder. The fixture
 * points the data path at that folder and creates the loader as a component; each test then places
 * archives under "AssetBundles" and asks for assets by name. Results come back in two ways, as an
 * optional return value and as an archive handed to a callback, and the tests look at both. The
 * last test replaces the local archive writer with the Python pack builder, to check that the two
 * sides agree on the format.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>

#include "core/AssetsBundleLoader.h"
#include "platform/audio/Mixer.h"
#include "platform/io/Files.h"
#include "platform/object/World.h"

namespace fb {
namespace {
namespace fs = std::filesystem;

// A 1x1 PNG, enough for the picture decoder.
const std::vector<uint8_t> kPng = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D,
                                   0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01,
                                   0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00,
                                   0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0,
                                   0x1F, 0x00, 0x05, 0x00, 0x01, 0xFF, 0x89, 0x99, 0x3D, 0x1D, 0x00, 0x00,
                                   0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// Writes a zip with a single entry to the path the asset name spells out, without an extension.
// The ASSERTs return only from this helper, not from the test that called it.
void MakeArchive(const std::string& _assetName, const std::string& _entry,
                 const std::vector<uint8_t>& _data) {
    fs::path file = fs::path(Files::DataPath()) / "AssetBundles" / _assetName;
    fs::create_directories(file.parent_path());
    int err = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    // libzip reads the buffer as late as zip_close and, because the last argument of
    // zip_source_buffer is 1, releases it with free. It therefore needs a malloc copy, not the
    // vector's own memory.
    auto* copy = static_cast<uint8_t*>(malloc(_data.size()));
    memcpy(copy, _data.data(), _data.size());
    ASSERT_GE(zip_file_add(z, _entry.c_str(), zip_source_buffer(z, copy, _data.size(), 1), 0), 0);
    // The file is written to disk only here, so a failed write shows up in this result and not in
    // the calls before.
    ASSERT_EQ(zip_close(z), 0);
}

class AssetsBundleLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder,
        // and the removal below clears what an earlier run with the same id may have left.
        dir = fs::temp_directory_path() / ("fatebook_bundles_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        Files::SetDataPath(dir.string());
        loader = Object::Create("AssetsBundleLoaderGo")->AddComponent<AssetsBundleLoader>();
    }
    void TearDown() override { fs::remove_all(dir); }
    World world;
    fs::path dir;
    AssetsBundleLoader* loader = nullptr;
};

TEST_F(AssetsBundleLoaderTest, TakesThePartOfTheNameEachKindUsesFromTheArchiveOfTheWholeName) {
    MakeArchive("backs/harbour", "harbour.png", kPng);
    // The archive is found by the whole name, its entry by one part of it: "boats.png" inside
    // "layers/harbour/boats".
    MakeArchive("layers/harbour/boats", "boats.png", kPng);
    std::shared_ptr<ResourceArchive> got;
    auto back =
        loader->GetBackgroundSprite("backs/harbour", [&](std::shared_ptr<ResourceArchive> _a) { got = _a; });
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->valid());
    ASSERT_NE(got, nullptr);  // handed over before the call returned, still open for the caller
    EXPECT_EQ(got->path(), (dir / "AssetBundles" / "backs" / "harbour").string());
    EXPECT_TRUE(loader->GetLayerSprite("layers/harbour/boats", nullptr).has_value());
}

TEST_F(AssetsBundleLoaderTest, TooFewPartsMissingArchivesAndEscapingNamesGiveNothing) {
    MakeArchive("voices/eng", "eng.ogg", {1, 2, 3});
    // The first name has an archive but too few parts for a narrative voice, and the second has
    // enough parts but no archive. The other three would lead out of the bundle folder through
    // ".." or an absolute path.
    for (const char* name : {"voices/eng", "voices/eng/n0099", "../outside/x", "backs/../../x", "/abs/x/y"}) {
        SCOPED_TRACE(name);
        bool called = false;
        std::shared_ptr<ResourceArchive> got;
        auto clip = loader->GetNarrativeAudio(name, [&](std::shared_ptr<ResourceArchive> _a) {
            called = true;
            got = _a;
        });
        EXPECT_FALSE(clip.has_value());
        // The callback has to run on failure too, with a null archive. got starts as null, so only
        // this flag tells "called with null" from "not called".
        EXPECT_TRUE(called);
        EXPECT_EQ(got, nullptr);
    }
    EXPECT_FALSE(loader->GetBackgroundSprite("backs", nullptr).has_value());
}

}  // namespace
}  // namespace fb

namespace fb {
namespace {

// The pack builder writes the archives the game reads: one made by it must open here.
TEST_F(AssetsBundleLoaderTest, ReadsAnArchiveMadeByThePackBuilder) {
    fs::path png = dir / "src.png";
    {
        std::FILE* f = std::fopen(png.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(kPng.data(), 1, kPng.size(), f);
        // Closing flushes the buffered bytes, which has to happen before the Python process reads
        // the file.
        std::fclose(f);
    }
    fs::path target = dir / "AssetBundles" / "backs" / "from_builder";
    // Python's open creates the file but not its folders.
    fs::create_directories(target.parent_path());
    // After the -c script, sys.argv[1] is the archive to write and sys.argv[2] the source picture.
    // The asset name given to the builder has to match the target path, since the loader derives
    // both the archive and its entry from it.
    std::string cmd = std::string("python3 -c \"import sys; sys.path.insert(0, '") + FATEBOOK_SOURCE_DIR +
                      "/tools/packs'); import archives; open(sys.argv[1], 'wb').write("
                      "archives.resource_archive('backs/from_builder', sys.argv[2], 'png'))\" '" +
                      target.string() + "' '" + png.string() + "'";
    // Needs python3 on the PATH; a script that raises ends with a nonzero status and stops the
    // test here.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    auto sprite = loader->GetBackgroundSprite("backs/from_builder", nullptr);
    ASSERT_TRUE(sprite.has_value());
    // 1x1 is the size of kPng, so the picture came through the builder and the loader intact.
    EXPECT_EQ(sprite->size(), (Vec2{1, 1}));
}

}  // namespace
}  // namespace fb
