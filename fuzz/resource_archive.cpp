// The resource archive reader on any bytes: it opens them or refuses, and every asset it hands out
// is the exact, checked content of a plain file entry that no other entry could be mistaken for.
// The harness looks at the archive through libzip itself to know what the right answer is.
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/resources/ResourceArchive.h"

namespace {

// The reader opens archives by path, as the game does: each run rewrites one file of this process.
const std::string& ArchivePath() {
    static const std::string path = [] {
        const char* dir = std::getenv("TMPDIR");
        return std::string(dir && *dir ? dir : "/tmp") + "/fatebook-fuzz-" + std::to_string(getpid()) +
               ".zip";
    }();
    return path;
}

std::string Lower(std::string _s) {
    for (char& c : _s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return _s;
}

struct Entry {
    std::string file;  // the name after the last "/"
    std::string stem, ext;
    uint32_t crc = 0;
    bool plainFile = true;
};

std::vector<Entry> ListEntries(const std::string& _path) {
    std::vector<Entry> out;
    int err = 0;
    zip_t* z = zip_open(_path.c_str(), ZIP_RDONLY, &err);
    if (!z)
        return out;
    zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            continue;
        Entry e;
        std::string name = st.name;
        e.file = name.substr(name.rfind('/') + 1);
        auto dot = e.file.rfind('.');
        e.stem = dot == std::string::npos ? e.file : e.file.substr(0, dot);
        e.ext = dot == std::string::npos ? "" : e.file.substr(dot + 1);
        e.crc = st.crc;
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(z, static_cast<zip_uint64_t>(i), 0, &system, &attributes) == 0 &&
            system == ZIP_OPSYS_UNIX) {
            mode_t mode = attributes >> 16;
            e.plainFile = (mode & S_IFMT) == 0 || S_ISREG(mode);
        }
        out.push_back(e);
    }
    zip_discard(z);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size) {
    fb::fuzz::QuietLog();
    {
        std::ofstream out(ArchivePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(_data), static_cast<std::streamsize>(_size));
    }
    auto archive = fb::ResourceArchive::Open(ArchivePath());
    if (!archive)
        return 0;
    std::vector<Entry> entries = ListEntries(ArchivePath());
    for (const Entry& wanted : entries) {
        for (auto type : {fb::AssetType::Any, fb::AssetType::Picture, fb::AssetType::Text}) {
            auto asset = archive->LoadAsset(wanted.stem, type);
            // Every entry the request could mean: one is the answer, two or more are ambiguous.
            std::vector<const Entry*> candidates;
            for (const Entry& e : entries)
                if (Lower(e.stem) == Lower(wanted.stem) && fb::ResourceArchive::ExtensionMatches(e.ext, type))
                    candidates.push_back(&e);
            if (!asset)
                continue;
            FUZZ_CHECK(candidates.size() == 1);
            const Entry& got = *candidates.front();
            FUZZ_CHECK(got.plainFile);
            FUZZ_CHECK(asset->bytes != nullptr);
            FUZZ_CHECK(fb::ResourceArchive::ExtensionMatches(asset->extension, type));
            uLong crc = crc32(0L, Z_NULL, 0);
            if (!asset->bytes->empty())
                crc = crc32(crc, asset->bytes->data(), static_cast<uInt>(asset->bytes->size()));
            FUZZ_CHECK(crc == got.crc);
        }
    }
    archive->Unload();
    FUZZ_CHECK(!archive->LoadAsset("x", fb::AssetType::Any));
    return 0;
}
