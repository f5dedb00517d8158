#pragma once
// A fresh data folder per test, a fixed clock, and helpers to read and plant save files as the
// player's disk would hold them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/io/DurableFiles.h"
#include "platform/io/Files.h"
#include "playerdata/SaveScrambler.h"

namespace fb::test {

class PlayerDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "fb_playerdata_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        Files::SetDataPath(dir);
        SetNow({2019, 3, 5, 9, 5, 0});
        Log::ClearHistory();
    }

    void TearDown() override {
        Files::SimulateWriteFailureAfter(std::nullopt);
        DurableFiles::SetWriteGate(nullptr);
        Device::SetFixedNow(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void SetNow(LocalDateTime _now) {
        now = _now;
        Device::SetFixedNow(&now);
    }

    std::string Path(const std::string& _name) const { return dir + "/" + _name; }

    // The unscrambled JSON text of a save file; nothing when it is missing.
    std::optional<std::string> Plain(const std::string& _name) const {
        auto text = Files::ReadText(Path(_name));
        if (!text)
            return std::nullopt;
        return SaveScrambler().Apply(*text);
    }

    // Writes a save file as the game would: the JSON text, scrambled.
    void PlantPlain(const std::string& _name, const std::string& _json) const {
        ASSERT_TRUE(Files::WriteText(Path(_name), *SaveScrambler().Apply(_json)));
    }

    void PlantRaw(const std::string& _name, const std::string& _bytes) const {
        ASSERT_TRUE(Files::WriteText(Path(_name), _bytes));
    }

    std::vector<std::string> Listing() const { return Files::ListFolder(dir); }

    // The save files in the folder, without their check copies.
    std::vector<std::string> SaveFiles() const {
        std::vector<std::string> out;
        for (auto& n : Listing())
            if (!n.ends_with(".chk"))
                out.push_back(n);
        return out;
    }

    // A save file gone with its check copy, as if never written.
    void RemoveSave(const std::string& _name) const {
        ASSERT_TRUE(Files::Delete(Path(_name)));
        Files::Delete(Path(_name + ".chk"));
    }

    // Changes a file's bytes as a failing medium would: the same file (inode) with the same
    // modification time, only its content (or its length) different.
    void DamageInPlace(const std::string& _name, const std::function<void(std::string&)>& _damage) const {
        const std::string path = Path(_name);
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        auto bytes = Files::ReadText(path);
        ASSERT_TRUE(bytes.has_value());
        _damage(*bytes);
        const int fd = ::open(path.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, bytes->data(), bytes->size(), 0), static_cast<ssize_t>(bytes->size()));
        ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(bytes->size())), 0);
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ASSERT_EQ(::futimens(fd, times), 0);
        ::close(fd);
    }

    // The names in the folder that contain _part.
    std::vector<std::string> NamesWith(const std::string& _part) const {
        std::vector<std::string> out;
        for (auto& n : Listing())
            if (n.find(_part) != std::string::npos)
                out.push_back(n);
        return out;
    }

    static int ErrorLines() {
        int n = 0;
        for (auto& l : Log::History())
            if (l.rfind("error: ", 0) == 0)
                ++n;
        return n;
    }

    std::string dir;
    LocalDateTime now;
};

}  // namespace fb::test
