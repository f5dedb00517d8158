/*
 * Checks a zip archive entry by entry and, when unpacking, writes it out through a staging folder.
 * Test and Unpack share Walk, which reads every file entry to its end; Unpack also passes a Sink
 * that receives the bytes. Names are checked before any data of their entry is read, and MoveInto
 * runs only after Walk has accepted the whole archive. The first fault ends the work and comes
 * back as text in ZipResult::error.
 */
#include "platform/zip/ZipArchive.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "platform/device/Log.h"

namespace fb {

namespace fs = std::filesystem;

namespace {

// zip_discard closes without trying to write changes back, which is all a read-only archive needs.
struct ZipCloser {
    void operator()(zip_t* _z) const { zip_discard(_z); }
};
struct FileCloser {
    void operator()(zip_file_t* _f) const { zip_fclose(_f); }
};

// Works byte by byte. The lambda takes unsigned char because tolower is undefined for negative
// values other than EOF.
std::string Lower(std::string _s) {
    std::transform(_s.begin(), _s.end(), _s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return _s;
}

// Matches any name ending in the suffix, "gameVersion.kez" as well as "Version.kez", with case
// counting. The size test keeps the subtraction from wrapping on shorter names.
bool IsVersionFile(const std::string& _name) {
    static const std::string suffix = "Version.kez";
    return _name.size() >= suffix.size() &&
           _name.compare(_name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Where the bytes of each file go while the archive is walked; each call says false when it failed.
struct Sink {
    // Called as Begin, then Write for each chunk (not at all for an empty file), then End. When an
    // entry fails midway End is not called, so the owner has to close what Begin opened.
    virtual ~Sink() = default;
    virtual bool Begin(const std::string& _name) = 0;
    virtual bool Write(const char* _data, size_t _n) = 0;
    virtual bool End() = 0;
};

// Walks every entry of the archive, reading each whole; `sink` (may be null) gets each file's bytes
// in chunks. Returns the first fault.
ZipResult Walk(const std::string& _zipPath, const ZipLimits& _limits, const std::string& _prefix, Sink* _sink,
               const std::function<void(float)>& _progress) {
    // `ok` stays false until the last lines, so every early return is a refusal. `files` and
    // `totalBytes` then cover the entries completed before the fault.
    ZipResult res;
    const std::string where = "zip " + fs::path(_zipPath).filename().string();
    int err = 0;
    std::unique_ptr<zip_t, ZipCloser> z(zip_open(_zipPath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err));
    if (!z && err == ZIP_ER_EXISTS) {
        res.error = where + ": a second entry of the same name";
        return res;
    }
    if (!z) {
        // With no archive handle to ask for a message, the text is built from the bare error code;
        // zip_error_fini must come after its last use.
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        res.error = where + ": not a valid zip archive (" + zip_error_strerror(&ze) + ")";
        zip_error_fini(&ze);
        return res;
    }
    zip_int64_t count = zip_get_num_entries(z.get(), 0);
    // The negative test comes first, so that the cast only sees real counts.
    if (count < 0 || static_cast<uint64_t>(count) > _limits.maxEntries) {
        res.error = where + ": " + std::to_string(count) + " entries, more than the " +
                    std::to_string(_limits.maxEntries) + " allowed";
        return res;
    }
    std::set<std::string> seen;
    std::vector<char> buf(1 << 16);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 ||
            !(st.valid & ZIP_STAT_NAME)) {
            res.error = where + ": entry " + std::to_string(i) + " cannot be read";
            return res;
        }
        // Copied because libzip owns the memory of `st.name`.
        std::string name = st.name;
        const std::string entry = where + ", entry \"" + name + "\"";
        // Must come before name.back() below, which needs the non-empty name this check ensures.
        if (std::string why = ZipArchive::CheckEntryName(name, _prefix); !why.empty()) {
            res.error = entry + ": " + why;
            return res;
        }
        bool folder = name.back() == '/';
        // The slash is dropped so that a folder and a file collide too: "Data/" and "data" both
        // give the key "data", and the second is refused.
        std::string key = Lower(folder ? name.substr(0, name.size() - 1) : name);
        if (!seen.insert(key).second) {
            res.error = entry + ": a second entry of the same name (case ignored)";
            return res;
        }
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(z.get(), static_cast<zip_uint64_t>(i), 0, &opsys, &attributes) ==
                0 &&
            opsys == ZIP_OPSYS_UNIX) {
            // Unix archivers keep the file mode in the upper 16 bits. Octal 100644 there is a
            // regular file and 120777 a link. Zero means that no type was recorded, and is
            // accepted.
            mode_t mode = (attributes >> 16) & S_IFMT;
            if (mode != 0 && mode != S_IFREG && mode != S_IFDIR) {
                res.error = entry + (mode == S_IFLNK ? ": a link" : ": neither a file nor a folder");
                return res;
            }
        }
        // Folders are neither passed to the sink nor listed, so an empty folder is not created by
        // unpacking. They still count in the progress: finishing the third of four entries reports
        // 0.75.
        if (folder)
            continue;
        // Refuses early on the declared size, before anything is unpacked; the count in the loop
        // below holds whatever was declared.
        if ((st.valid & ZIP_STAT_SIZE) && st.size > _limits.maxEntryBytes) {
            res.error = entry + ": declares " + std::to_string(st.size) + " bytes, more than the " +
                        std::to_string(_limits.maxEntryBytes) + " allowed";
            return res;
        }
        std::unique_ptr<zip_file_t, FileCloser> f(zip_fopen_index(z.get(), static_cast<zip_uint64_t>(i), 0));
        if (!f) {
            res.error = entry + ": " + zip_strerror(z.get());
            return res;
        }
        if (_sink && !_sink->Begin(name)) {
            res.error = entry + ": cannot be written";
            return res;
        }
        uint64_t got = 0;
        for (;;) {
            // Read to the end, past the declared size: libzip checks the CRC only there.
            zip_int64_t n = zip_fread(f.get(), buf.data(), buf.size());
            if (n < 0) {
                res.error = entry + ": damaged (" + zip_file_strerror(f.get()) + ")";
                return res;
            }
            if (n == 0)
                break;
            // Counted before the write, so the chunk that crosses a limit never reaches the sink.
            // `res.totalBytes` holds only finished entries, hence the sum with `got`.
            got += static_cast<uint64_t>(n);
            if (got > _limits.maxEntryBytes || res.totalBytes + got > _limits.maxTotalBytes) {
                res.error = entry + ": unpacks to more than the limit (" +
                            std::to_string(got > _limits.maxEntryBytes ? _limits.maxEntryBytes
                                                                       : _limits.maxTotalBytes) +
                            " bytes)";
                return res;
            }
            if (_sink && !_sink->Write(buf.data(), static_cast<size_t>(n))) {
                res.error = entry + ": cannot be written (disk full?)";
                return res;
            }
        }
        if ((st.valid & ZIP_STAT_SIZE) && got != st.size) {
            res.error = entry + ": " + std::to_string(got) + " bytes where " + std::to_string(st.size) +
                        " were declared";
            return res;
        }
        // With the default ratio of 100, 50 MiB unpacked from 256 KiB is 200 times and refused.
        // Exactly 1 MiB or less is not tested. A compressed size of 0 counts as 1.
        if (got > (1u << 20) && (st.valid & ZIP_STAT_COMP_SIZE) &&
            static_cast<double>(got) >
                _limits.maxRatio * static_cast<double>(std::max<zip_uint64_t>(st.comp_size, 1))) {
            res.error = entry + ": compressed more than " +
                        std::to_string(static_cast<int>(_limits.maxRatio)) + " times, refused as a zip bomb";
            return res;
        }
        // Comes after all checks on the entry, and before it is listed, so `files` names only
        // entries that were fully written.
        if (_sink && !_sink->End()) {
            res.error = entry + ": cannot be written (disk full?)";
            return res;
        }
        res.totalBytes += got;
        res.files.push_back(name);
        if (_progress)
            _progress(static_cast<float>(i + 1) / static_cast<float>(count));
    }
    res.ok = true;
    return res;
}

}  // namespace

std::string ZipArchive::CheckEntryName(const std::string& _name, const std::string& _requiredPrefix) {
    if (_name.empty())
        return "an empty name";
    if (_name.front() == '/')
        return "an absolute path";
    if (_name.find('\\') != std::string::npos)
        return "a backslash in the name";
    if (_name.find(':') != std::string::npos)
        return "a drive letter or a colon in the name";
    if (_name.find('\0') != std::string::npos)
        return "a NUL in the name";
    // Without this the slash ending a folder's name would yield an empty last part, and every
    // folder would be refused.
    std::string body = _name.back() == '/' ? _name.substr(0, _name.size() - 1) : _name;
    size_t start = 0;
    // The `<=` matters: "a//" leaves "a/", and only a last round with `start` equal to the size
    // sees its empty second part.
    while (start <= body.size()) {
        size_t end = body.find('/', start);
        if (end == std::string::npos)
            end = body.size();
        std::string part = body.substr(start, end - start);
        // Compares whole parts, so "a..b" passes while "a/../b" does not.
        if (part.empty() || part == "." || part == "..")
            return "a name with an empty, \".\" or \"..\" part";
        start = end + 1;
    }
    if (!_requiredPrefix.empty()) {
        // The added slash makes the prefix a whole folder name: "Data" lets "Data/x" through but
        // not "Database/x".
        std::string prefixFolder = _requiredPrefix.back() == '/' ? _requiredPrefix : _requiredPrefix + "/";
        if (_name != prefixFolder && _name.rfind(prefixFolder, 0) != 0)
            return "outside " + prefixFolder;
    }
    return "";
}

std::string ZipArchive::MoveInto(const std::string& _from, const std::string& _to) {
    std::error_code ec;
    // All paths are collected before the first move, so that the moves do not change the tree
    // while it is being walked.
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(_from, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file())
            files.push_back(fs::relative(it->path(), _from));
    if (ec)
        return "cannot read " + _from + " (" + ec.message() + ")";
    // Stable, so each of the two groups keeps the order in which the walk found it.
    std::stable_partition(files.begin(), files.end(),
                          [](const fs::path& p) { return !IsVersionFile(p.filename().string()); });
    // The first failure ends the loop, so no version file is moved once an ordinary file has
    // failed. Files already moved stay in their new place.
    for (const fs::path& rel : files) {
        fs::path target = fs::path(_to) / rel;
        fs::create_directories(target.parent_path(), ec);
        // Replaces an existing file of that name. It also overwrites `ec`, so a folder that could
        // not be created shows up as a failed rename.
        fs::rename(fs::path(_from) / rel, target, ec);
        if (ec)
            return "\"" + rel.string() + "\" cannot be moved into place (" + ec.message() + ")";
    }
    return "";
}

ZipResult ZipArchive::Test(const std::string& _zipPath, const ZipLimits& _limits,
                           const std::string& _requiredPrefix) {
    return Walk(_zipPath, _limits, _requiredPrefix, nullptr, {});
}

ZipResult ZipArchive::Unpack(const std::string& _zipPath, const std::string& _destRoot,
                             const ZipLimits& _limits, const std::string& _requiredPrefix,
                             const std::function<void(float)>& _progress) {
    std::error_code ec;
    fs::path root(_destRoot);
    fs::path staging = root / kStagingFolder;
    // MoveInto moves everything it finds in staging, so leftovers would end up among the new
    // files.
    fs::remove_all(staging, ec);  // what an interrupted unpack left
    // create_directories also returns false when the folder already exists; only `ec` tells that
    // from a failure.
    if (!fs::create_directories(staging, ec) && ec) {
        ZipResult r;
        r.error = "zip " + fs::path(_zipPath).filename().string() + ": cannot create " + staging.string();
        return r;
    }
    // One stream serves all entries in turn. Errors from creating folders are not looked at,
    // because opening the file then fails and Begin reports it.
    struct StagingSink : Sink {
        fs::path staging;
        std::ofstream out;
        bool Begin(const std::string& _name) override {
            fs::path target = staging / _name;
            std::error_code e;
            fs::create_directories(target.parent_path(), e);
            out.open(target, std::ios::binary | std::ios::trunc);
            return out.good();
        }
        bool Write(const char* _data, size_t _n) override {
            out.write(_data, static_cast<std::streamsize>(_n));
            return out.good();
        }
        bool End() override {
            // Flushed before the state is read, so that a write error still held in the buffer is
            // reported.
            out.flush();
            bool good = out.good();
            out.close();
            return good;
        }
    } sink;
    sink.staging = staging;
    ZipResult res = Walk(_zipPath, _limits, _requiredPrefix, &sink, _progress);
    if (!res.ok) {
        // A fault in the middle of an entry leaves its file open, and some systems do not delete
        // open files.
        sink.out.close();
        fs::remove_all(staging, ec);
        return res;
    }
    // Whole and good: move into place, the version files last.
    if (std::string why = MoveInto(staging.string(), root.string()); !why.empty()) {
        // Takes back the success Walk reported; `files` and `totalBytes` stay filled in.
        res.ok = false;
        res.error = "zip " + fs::path(_zipPath).filename().string() + ": " + why;
    }
    fs::remove_all(staging, ec);
    return res;
}

}  // namespace fb
