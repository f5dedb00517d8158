/*
 * Exercises the file helpers on a real temporary folder: replacing a file when the write breaks
 * off, text and byte round trips, and reads of unusual sizes and sources. Each test owns a
 * TempFolder, which starts empty and is removed at the end of the scope. The simulated write
 * failure is state shared by the whole process, so it has to be switched off before the next
 * ordinary write.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/io/Files.h"

namespace fb {
namespace {
namespace fs = std::filesystem;

struct TempFolder {
    fs::path path = fs::temp_directory_path() / ("fatebook_files_" + std::to_string(::getpid()));
    TempFolder() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() {
        // Runs also when an ASSERT leaves a test early, so a failure still being simulated cannot
        // spill into later tests.
        Files::SimulateWriteFailureAfter(std::nullopt);
        fs::remove_all(path);
    }
};

TEST(Files, AnInterruptedWriteLeavesTheOldFileWholeAndNoLeftovers) {
    TempFolder t;
    std::string file = (t.path / "save.kez").string();
    ASSERT_TRUE(Files::WriteText(file, "old progress"));
    // The cuts fall before the first byte, inside the text and beyond its 27 bytes; even the last
    // must report failure and leave the old file in place.
    for (size_t cut : {size_t{0}, size_t{3}, size_t{1000}}) {
        SCOPED_TRACE(cut);
        Files::SimulateWriteFailureAfter(cut);
        EXPECT_FALSE(Files::WriteText(file, "new progress that is longer"));
        Files::SimulateWriteFailureAfter(std::nullopt);
        EXPECT_EQ(Files::ReadText(file).value_or(""), "old progress");
        // The listing is compared as a whole, so a temporary file left beside the save would fail
        // the test.
        EXPECT_EQ(Files::ListFolder(t.path.string()), std::vector<std::string>{"save.kez"});
    }
    EXPECT_TRUE(Files::WriteText(file, "new"));
    EXPECT_EQ(Files::ReadText(file).value_or(""), "new");
}

TEST(Files, TextsAreUtf8WithoutByteOrderMarkAndBytesRoundTrip) {
    TempFolder t;
    // Neither "sub" nor "folder" exists yet, so the write has to create the missing parents.
    std::string file = (t.path / "sub" / "folder" / "t.txt").string();
    ASSERT_TRUE(Files::WriteText(file, "perché – ✓"));
    auto bytes = Files::ReadBytes(file);
    ASSERT_TRUE(bytes);
    EXPECT_NE((*bytes)[0], 0xEF);  // no byte-order mark written
    // The literal is split because a hex escape takes in all the hex digits that follow: joined,
    // the "c" of "ciao" would become part of \xBF.
    std::string withBom =
        "\xEF\xBB\xBF"
        "ciao";
    ASSERT_TRUE(Files::WriteText(file, withBom));
    EXPECT_EQ(Files::ReadText(file).value_or(""), "ciao");  // and one written by others is dropped
    // Zeros, a line feed and a carriage return would show a read that stops at a zero byte or
    // translates line ends.
    std::vector<uint8_t> raw = {0, 255, 10, 13, 0};
    ASSERT_TRUE(Files::WriteBytes(file, raw.data(), raw.size()));
    EXPECT_EQ(Files::ReadBytes(file).value_or(std::vector<uint8_t>{}), raw);
    std::string copy = (t.path / "copy.bin").string();
    ASSERT_TRUE(Files::Copy(file, copy));
    EXPECT_EQ(Files::ReadBytes(copy).value_or(std::vector<uint8_t>{}), raw);
    EXPECT_TRUE(Files::Delete(copy));
    EXPECT_FALSE(Files::Exists(copy));
    EXPECT_FALSE(Files::ReadText(copy));
}

// Whole files whatever their size says: empty, larger than one read, without a size (/proc); a
// folder is no file (its read used to throw out of the reader and end the program).
TEST(Files, ReadsWholeFilesAndRefusesAFolder) {
    TempFolder t;
    std::string file = (t.path / "big.bin").string();
    std::vector<uint8_t> big(200'003);
    // The i / 251 term shifts the pattern as it goes, so it does not simply repeat every 256 bytes
    // and a lost or doubled block would show.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7 + i / 251);
    for (size_t size : {size_t{0}, size_t{1}, big.size()}) {
        SCOPED_TRACE(size);
        std::vector<uint8_t> want(big.begin(), big.begin() + static_cast<std::ptrdiff_t>(size));
        // For size 0 the vector's data() may be null, so an empty write has to accept that.
        ASSERT_TRUE(Files::WriteBytes(file, want.data(), want.size()));
        EXPECT_EQ(Files::ReadBytes(file), want);
        // The "?" gives a failed read the length 1, so it cannot pass for an empty file at size 0.
        EXPECT_EQ(Files::ReadText(file).value_or("?").size(), size);
    }
    auto status = Files::ReadText("/proc/self/status");
    ASSERT_TRUE(status);
    EXPECT_NE(status->find("VmRSS"), std::string::npos);
    EXPECT_FALSE(Files::ReadBytes(t.path.string()));
    EXPECT_FALSE(Files::ReadText(t.path.string()));
}

}  // namespace
}  // namespace fb
