/*
 * Checks the resource layer against real files: zip archives, folder texts, audio clips and the
 * choice of root folders. The list of roots is shared through static ResourceStore calls, so the
 * tests that change it do so while a World is alive, and the end of that World brings the defaults
 * back. Asynchronous requests are looked at on both sides of a single Tick: still open before it,
 * done after it. Files that a test writes go to temporary folders named after the process id,
 * which the test removes at its end.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>

#include "platform/io/Files.h"
#include "platform/object/World.h"
#include "platform/resources/ResourceArchive.h"
#include "platform/resources/ResourceStore.h"

namespace fb {
namespace {
namespace fs = std::filesystem;

// The process id keeps runs at the same time apart. Removing the folder first clears what an
// earlier run with the same id left, so the caller gets an empty one.
fs::path TempDir(const std::string& _name) {
    fs::path p = fs::temp_directory_path() / ("fatebook_" + _name + "_" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// Packs each name and data pair as one entry. An ASSERT that fails in here returns from this
// helper only, and the calling test goes on.
void MakeZip(const fs::path& _file, const std::vector<std::pair<std::string, std::string>>& _entries) {
    fs::create_directories(_file.parent_path());
    int err = 0;
    zip_t* z = zip_open(_file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    for (auto& [name, data] : _entries) {
        // libzip reads the data when the archive is closed, not when the entry is added, so each
        // entry needs a copy that lives beyond the loop pass. The final 1 below hands the buffer
        // to libzip, which releases it with free(); it must therefore come from malloc.
        auto* copy = static_cast<char*>(malloc(data.size()));
        memcpy(copy, data.data(), data.size());
        zip_source_t* src = zip_source_buffer(z, copy, data.size(), 1);
        ASSERT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE), 0);
    }
    // The file is written here, so the archive can be opened only after this call.
    ASSERT_EQ(zip_close(z), 0);
}

// Both entries share a base name and differ in extension, so the asset type has to decide which
// one is taken.
TEST(ResourceArchive, TakesTheNamedAssetOfTheRightTypeAndKeepsItAfterUnload) {
    auto dir = TempDir("archive");
    fs::path file = dir / "AssetBundles" / "backs" / "harbour";
    MakeZip(file, {{"harbour.png", "PNGDATA"}, {"harbour.ogg", "OGGDATA"}});
    auto a = ResourceArchive::Open(file.string());
    ASSERT_TRUE(a);
    auto pic = a->LoadAsset("harbour", AssetType::Picture);
    // Upper case on purpose: the entry is stored in lower case and must still be found.
    auto snd = a->LoadAsset("HARBOUR", AssetType::Audio);
    ASSERT_TRUE(pic && snd);
    EXPECT_EQ(pic->extension, "png");
    EXPECT_EQ(std::string(pic->bytes->begin(), pic->bytes->end()), "PNGDATA");
    EXPECT_EQ(std::string(snd->bytes->begin(), snd->bytes->end()), "OGGDATA");
    EXPECT_FALSE(a->LoadAsset("harbour", AssetType::Movie));
    EXPECT_FALSE(a->LoadAsset("other", AssetType::Picture));
    a->Unload();
    EXPECT_EQ(pic->bytes->size(), 7u);  // what was taken outlives the archive
    EXPECT_FALSE(a->LoadAsset("harbour", AssetType::Picture));
    EXPECT_FALSE(ResourceArchive::Open((dir / "missing").string()));
    // A file that exists but holds no zip data must give the same empty result as a missing one.
    Files::WriteText((dir / "notzip").string(), "hello");
    EXPECT_FALSE(ResourceArchive::Open((dir / "notzip").string()));
    fs::remove_all(dir);
}

TEST(ResourceStore, FolderTextsInNameOrderAndNoEscapeFromTheRoot) {
    auto dir = TempDir("store");
    // Written before a.json, so that the order of creation cannot pass for the order of names.
    Files::WriteText((dir / "Traps" / "b.json").string(), "B");
    Files::WriteText((dir / "Traps" / "a.json").string(), "A");
    Files::WriteText((dir / "Traps" / "c.png").string(), "not text");
    Files::WriteText((dir / "secret.txt").string(), "S");
    std::vector<std::string> defaults = ResourceStore::Roots();
    {
        World w;  // the roots mounted here belong to this world
        ResourceStore::ClearRoots();
        // The folder is mounted by itself and again through its parent. "a" is found under this
        // first root, while "Traps/a" needs the second, because the first has no Traps inside it.
        ResourceStore::AddRoot((dir / "Traps").string());
        ResourceStore::AddRoot(dir.string());
        auto texts = ResourceStore::LoadAllTexts("Traps");
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].name, "a");
        EXPECT_EQ(texts[1].text, "B");
        EXPECT_EQ(ResourceStore::LoadText("Traps/a").value_or(""), "A");
        EXPECT_EQ(ResourceStore::LoadText("a").value_or(""), "A");  // the first root wins
        // Seen from the first root this path leads to secret.txt, which was written above.
        EXPECT_FALSE(ResourceStore::LoadText("../secret"));
        // An absolute path is refused even though it lies under a mounted root.
        EXPECT_FALSE(ResourceStore::LoadText((dir / "secret").string()));
    }
    // Gone with the world: the defaults are back, and a new world starts with them.
    EXPECT_EQ(ResourceStore::Roots(), defaults);
    World next;
    EXPECT_EQ(ResourceStore::Roots(), ResourceStore::DefaultRoots());
    fs::remove_all(dir);
}

}  // namespace
}  // namespace fb

#include "platform/object/World.h"

namespace fb {
namespace {

TEST(ResourceStore, AsynchronousRequestsCompleteOnALaterFrame) {
    World w;
    auto found = ResourceStore::LoadTextAsync("LangXML");
    auto missing = ResourceStore::LoadTextAsync("Nodes/no_such_node");
    bool completed = false;
    // The callback can be attached after the request is made, because completion waits for the
    // Tick.
    found->completed = [&] { completed = true; };
    EXPECT_FALSE(found->isDone);
    w.Tick(1.0 / 60.0);
    EXPECT_TRUE(found->isDone && completed);
    ASSERT_TRUE(found->result.has_value());
    EXPECT_NE(found->result->find("<eng>"), std::string::npos);
    // A resource that is not there completes as well: the failure shows in the empty result, not
    // in isDone.
    EXPECT_TRUE(missing->isDone);
    EXPECT_FALSE(missing->result.has_value());
}

}  // namespace
}  // namespace fb

#include "platform/audio/AudioClip.h"

namespace fb {
namespace {

// No root is added here, so the clips come from the default roots.
TEST(ResourceStore, AudioClipsByResourcePathNowOrLater) {
    World w;
    EXPECT_TRUE(AudioClip::FromResource("sfx/Interface/1_1_click_choice").valid());
    EXPECT_FALSE(AudioClip::FromResource("sfx/Interface/none").valid());
    auto req = AudioClip::FromResourceAsync("sfx/Interface/1_1_click_choice");
    EXPECT_FALSE(req->isDone);
    w.Tick(1.0 / 60.0);
    ASSERT_TRUE(req->isDone && req->result.has_value());
    EXPECT_GT(req->result->length(), 0.0);
}

// A mono 16-bit PCM WAV file of _frames silent frames at 8000 Hz.
void WriteWav(const std::filesystem::path& _file, uint32_t _frames) {
    // Appends the low _n bytes of _v, lowest first, as WAV requires: 8000 in 4 bytes becomes 40 1F
    // 00 00 in hex.
    auto le = [](std::vector<uint8_t>& _b, uint32_t _v, int _n) {
        for (int i = 0; i < _n; ++i) _b.push_back(static_cast<uint8_t>(_v >> (8 * i)));
    };
    std::vector<uint8_t> b;
    const uint32_t data = _frames * 2;
    for (char c : std::string("RIFF")) b.push_back(static_cast<uint8_t>(c));
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus the data,
    // so 800 frames give 36 + 1600 = 1636.
    le(b, 36 + data, 4);
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<uint8_t>(c));
    // The format chunk in its fixed order: size 16, PCM, one channel, 8000 frames a second, 8000 *
    // 2 = 16000 bytes a second, 2 bytes a frame, 16 bits a sample.
    le(b, 16, 4), le(b, 1, 2), le(b, 1, 2), le(b, 8000, 4), le(b, 16000, 4), le(b, 2, 2), le(b, 16, 2);
    for (char c : std::string("data")) b.push_back(static_cast<uint8_t>(c));
    le(b, data, 4);
    b.resize(b.size() + data, 0);
    ASSERT_TRUE(Files::WriteBytes(_file.string(), b.data(), b.size()));
}

// Every node asks the store for the same interface sounds: the decoded clip is shared, and a sound
// file written while the game runs is decoded again.
TEST(ResourceStore, AudioClipsAreKeptUntilTheirFileChanges) {
    World w;
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("fb_clips_" + std::to_string(::getpid()));
    fs::create_directories(root / "sfx");
    ResourceStore::AddRoot(root.string());
    WriteWav(root / "sfx" / "edited.wav", 800);
    AudioClip first = AudioClip::FromResource("sfx/edited");
    ASSERT_TRUE(first.valid());
    EXPECT_TRUE(first == AudioClip::FromResource("sfx/edited"));
    EXPECT_EQ(first.samples(), 800);
    // Twice the frames under the same path: the sample count tells the new decoding from the kept
    // clip.
    WriteWav(root / "sfx" / "edited.wav", 1600);
    AudioClip edited = AudioClip::FromResource("sfx/edited");
    ASSERT_TRUE(edited.valid());
    EXPECT_EQ(edited.samples(), 1600);
    fs::remove_all(root);
    // A clip decoded earlier must not be handed out once its file is gone.
    EXPECT_FALSE(AudioClip::FromResource("sfx/edited").valid());
}

}  // namespace
}  // namespace fb

namespace fb {
namespace {

// Where the resources are found from the executable's folder: an installed share/fatebook beside
// bin/ wins; anywhere else (the build tree) the build's and the source tree's roots are used.
TEST(ResourceStore, RootsFollowTheExecutable) {
    auto dir = fs::temp_directory_path() / ("fatebook_roots_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "prefix" / "bin");
    fs::create_directories(dir / "prefix" / "share" / "fatebook" / "resources");
    fs::create_directories(dir / "elsewhere" / "bin");
    auto share = (dir / "prefix" / "share" / "fatebook").string();
    // Only the resources folder was created, yet generated is listed too, and first: the order
    // matters because an earlier root wins.
    EXPECT_EQ(ResourceStore::RootsFor((dir / "prefix" / "bin").string()),
              (std::vector<std::string>{share + "/generated", share + "/resources"}));
    auto buildTree = std::vector<std::string>{FATEBOOK_BUILD_RESOURCES_DIR, FATEBOOK_SOURCE_DIR "/resources"};
    EXPECT_EQ(ResourceStore::RootsFor((dir / "elsewhere" / "bin").string()), buildTree);
    // An unknown executable folder falls back to the build tree's roots.
    EXPECT_EQ(ResourceStore::RootsFor(""), buildTree);
    EXPECT_EQ(ResourceStore::DefaultRoots(), buildTree);  // this test runs from the build tree
    fs::remove_all(dir);
}

}  // namespace
}  // namespace fb
