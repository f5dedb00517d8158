/*
 * Keeps the data folder's path and moves whole files in and out of memory. WriteText and Copy end
 * in WriteBytes, which does the atomic replacement, while both readers share ReadWhole. The data
 * path and the simulated write failure are process-wide settings without a lock. Failures come
 * back as false or an empty result, and only WriteBytes also logs them.
 */
#include "platform/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/device/Log.h"

namespace fb {
namespace fs = std::filesystem;
namespace {

std::string& DataPathRef() {
    static std::string path;
    return path;
}

std::optional<size_t>& FailAfter() {
    static std::optional<size_t> v;
    return v;
}

// Loops because write may accept only part of the data. On false, errno still holds the reason.
bool WriteAll(int _fd, const uint8_t* _p, size_t _n) {
    while (_n > 0) {
        ssize_t w = ::write(_fd, _p, _n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        _p += w;
        _n -= static_cast<size_t>(w);
    }
    return true;
}

void SyncFolder(const fs::path& _folder) {
    int fd = ::open(_folder.empty() ? "." : _folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

// A variable that is set but empty counts as unset. With neither available the result is relative
// to the working directory: ./.local/share/fatebook.
std::string Files::DefaultDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg)
        return std::string(xdg) + "/fatebook";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/fatebook";
}

void Files::SetDataPath(const std::string& _path) {
    // Trailing slashes go, so that DataPath() + "/name" has just one: "/tmp/fb//" becomes
    // "/tmp/fb". A lone "/" is kept.
    std::string p = _path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    DataPathRef() = p;
    CreateFolder(p);
}

const std::string& Files::DataPath() {
    // An empty path means not chosen yet, so SetDataPath("") brings the default back at the next
    // call.
    if (DataPathRef().empty())
        SetDataPath(DefaultDataPath());
    return DataPathRef();
}

bool Files::Exists(const std::string& _path) {
    std::error_code ec;
    return fs::exists(_path, ec);
}

namespace {

// The whole file in as few reads as its size allows (a character at a time through a stream
// iterator took milliseconds for a font). The size is a hint only: a file that changes meanwhile,
// or one that has no size (/proc), is read to its end all the same.
template <typename Buffer>
bool ReadWhole(const std::string& _path, Buffer& _out) {
    std::ifstream in(_path, std::ios::binary);
    if (!in)
        return false;
    std::error_code ec;
    const auto size = fs::file_size(_path, ec);
    constexpr size_t kChunk = 64 << 10;
    // One byte more than the size lets the first read run into the end: a 100-byte file is asked
    // for 101, delivers 100, and the loop stops without a second round. Size 0, an error or 1 TiB
    // and more fall back to 64 KiB chunks.
    size_t chunk = !ec && size > 0 && size < (size_t(1) << 40) ? size_t(size) + 1 : kChunk;
    size_t used = 0;
    while (true) {
        _out.resize(used + chunk);
        in.read(reinterpret_cast<char*>(_out.data()) + used, static_cast<std::streamsize>(chunk));
        used += static_cast<size_t>(in.gcount());
        // A short read at the end of the file also sets the fail state, so this is the normal way
        // out; bad() below singles out real read errors.
        if (!in)
            break;
        chunk = kChunk;
    }
    _out.resize(used);
    return !in.bad();
}

}  // namespace

std::optional<std::vector<uint8_t>> Files::ReadBytes(const std::string& _path) {
    std::vector<uint8_t> data;
    if (!ReadWhole(_path, data))
        return std::nullopt;
    return data;
}

std::optional<std::string> Files::ReadText(const std::string& _path) {
    std::string text;
    if (!ReadWhole(_path, text))
        return std::nullopt;
    // The casts matter where char is signed: byte 0xEF would compare as -17.
    if (text.size() >= 3 && static_cast<uint8_t>(text[0]) == 0xEF && static_cast<uint8_t>(text[1]) == 0xBB &&
        static_cast<uint8_t>(text[2]) == 0xBF)
        text.erase(0, 3);
    return text;
}

bool Files::WriteText(const std::string& _path, const std::string& _text) {
    return WriteBytes(_path, _text.data(), _text.size());
}

bool Files::WriteBytes(const std::string& _path, const void* _data, size_t _size) {
    static std::atomic<unsigned> counter{0};
    fs::path target(_path);
    fs::path folder = target.parent_path();
    std::error_code ec;
    // An error here is not checked, because creating the temporary then fails and reports it.
    if (!folder.empty())
        fs::create_directories(folder, ec);
    std::string tmp = _path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Files: cannot create {}: {}", tmp, std::strerror(errno));
        return false;
    }
    const auto* bytes = static_cast<const uint8_t*>(_data);
    bool ok;
    if (FailAfter()) {
        // The limit is cut to the data's size, yet the write fails either way: a limit of 10 for
        // 100 bytes writes 10, a limit of 500 writes all 100.
        WriteAll(fd, bytes, std::min(*FailAfter(), _size));
        ok = false;  // as if the process died or the disk filled here
    } else {
        ok = WriteAll(fd, bytes, _size) && ::fsync(fd) == 0;
    }
    // close stands first so that it runs even when the write has failed.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        Log::Error("Files: write of {} failed; the previous file is kept", _path);
        ::unlink(tmp.c_str());
        return false;
    }
    // Reached only with the bytes flushed and the file closed, so the target's name never moves to
    // unfinished contents.
    if (::rename(tmp.c_str(), _path.c_str()) != 0) {
        Log::Error("Files: cannot replace {}: {}", _path, std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

// The source is fully in memory before the target is touched, so copying a file onto itself works.
bool Files::Copy(const std::string& _from, const std::string& _to) {
    auto data = ReadBytes(_from);
    if (!data)
        return false;
    return WriteBytes(_to, data->data(), data->size());
}

bool Files::Delete(const std::string& _path) {
    std::error_code ec;
    // A missing path gives false here, unlike DurableFiles::Remove. An empty folder is removed as
    // well.
    bool removed = fs::remove(_path, ec);
    return removed && !ec;
}

bool Files::Rename(const std::string& _from, const std::string& _to) {
    if (::rename(_from.c_str(), _to.c_str()) != 0)
        return false;
    SyncFolder(fs::path(_to).parent_path());
    return true;
}

bool Files::CreateFolder(const std::string& _path) {
    std::error_code ec;
    // This returns false for a folder that already exists, so the answer comes from the check
    // below; a regular file at the path gives false.
    fs::create_directories(_path, ec);
    return fs::is_directory(_path, ec);
}

std::vector<std::string> Files::ListFolder(const std::string& _path) {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list, just like an empty one. Subfolders are
    // listed too, and the sort is needed because directory order is unspecified.
    for (auto& e : fs::directory_iterator(_path, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Stays in force for every later write until called with an empty optional.
void Files::SimulateWriteFailureAfter(std::optional<size_t> _bytes) {
    FailAfter() = _bytes;
}

}  // namespace fb
