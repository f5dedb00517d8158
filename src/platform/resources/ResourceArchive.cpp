#include "platform/resources/ResourceArchive.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <vector>

#include "platform/device/Log.h"

namespace fb {
namespace {

zip_t* Z(void* _p) {
    return static_cast<zip_t*>(_p);
}

std::string Lower(std::string _s) {
    std::transform(_s.begin(), _s.end(), _s.begin(), [](unsigned char c) { return std::tolower(c); });
    return _s;
}

// The limits of an archive, stated once (see README.md). A single asset of our packs (the longest
// movie) stays far below kMaxAssetBytes; anything larger is not ours.
constexpr zip_uint64_t kMaxAssetBytes = 512ull * 1024 * 1024;
// What one read asks for: the buffer grows by what arrives, never by what the archive claims.
constexpr size_t kReadChunk = 64 * 1024;

}  // namespace

std::unique_ptr<ResourceArchive> ResourceArchive::Open(const std::string& _path) {
    int err = 0;
    zip_t* z = zip_open(_path.c_str(), ZIP_RDONLY, &err);
    if (!z) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        Log::Error("Resource archive {} cannot be opened: {}", _path, zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return nullptr;
    }
    auto a = std::unique_ptr<ResourceArchive>(new ResourceArchive());
    a->filePath = _path;
    a->zip = z;
    return a;
}

ResourceArchive::~ResourceArchive() {
    Unload();
}

void ResourceArchive::Unload() {
    if (zip)
        zip_discard(Z(zip));
    zip = nullptr;
}

bool ResourceArchive::ExtensionMatches(const std::string& _ext, AssetType _type) {
    std::string e = Lower(_ext);
    switch (_type) {
        case AssetType::Picture:
            return e == "png" || e == "jpg" || e == "jpeg" || e == "webp";
        case AssetType::Audio:
            return e == "ogg" || e == "wav" || e == "flac" || e == "mp3";
        case AssetType::Movie:
            return e == "webm" || e == "mp4" || e == "mkv" || e == "ogv";
        case AssetType::Text:
            return e == "txt" || e == "json" || e == "xml" || e == "kez";
        case AssetType::Any:
            return true;
    }
    return false;
}

std::vector<std::string> ResourceArchive::EntryNames() const {
    std::vector<std::string> names;
    if (!zip)
        return names;
    zip_int64_t n = zip_get_num_entries(Z(zip), 0);
    for (zip_int64_t i = 0; i < n; ++i)
        if (const char* nm = zip_get_name(Z(zip), static_cast<zip_uint64_t>(i), 0))
            names.emplace_back(nm);
    return names;
}

std::optional<ArchiveAsset> ResourceArchive::LoadAsset(const std::string& _name, AssetType _type) {
    if (!zip) {
        Log::Error("Resource archive {} is unloaded; cannot take {}", filePath, _name);
        return std::nullopt;
    }
    // Every entry the request could mean. Two are ambiguous (a duplicate name, or names that differ
    // only in case): which one a reader takes is an accident, so neither is taken.
    struct Candidate {
        zip_uint64_t index;
        std::string entry, stem, ext;
        zip_uint64_t size;
        std::optional<uint32_t> crc;
    };
    std::vector<Candidate> found;
    zip_int64_t n = zip_get_num_entries(Z(zip), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(Z(zip), static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            continue;
        std::string entry = st.name;
        auto slash = entry.rfind('/');
        std::string file = slash == std::string::npos ? entry : entry.substr(slash + 1);
        auto dot = file.rfind('.');
        std::string stem = dot == std::string::npos ? file : file.substr(0, dot);
        std::string ext = dot == std::string::npos ? "" : file.substr(dot + 1);
        if (Lower(stem) != Lower(_name) || !ExtensionMatches(ext, _type))
            continue;
        found.push_back({static_cast<zip_uint64_t>(i), entry, stem, ext,
                         (st.valid & ZIP_STAT_SIZE) ? st.size : kMaxAssetBytes + 1,
                         (st.valid & ZIP_STAT_CRC) ? std::optional<uint32_t>(st.crc) : std::nullopt});
    }
    if (found.empty()) {
        Log::Error("Resource archive {} holds no asset \"{}\" of the requested type", filePath, _name);
        return std::nullopt;
    }
    if (found.size() > 1) {
        Log::Error("Resource archive {}: entries \"{}\" and \"{}\" both answer to \"{}\"; neither is taken",
                   filePath, found[0].entry, found[1].entry, _name);
        return std::nullopt;
    }
    const Candidate& c = found.front();
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(Z(zip), c.index, 0, &system, &attributes) == 0 &&
        system == ZIP_OPSYS_UNIX) {
        // The upper half holds the Unix file mode; 0 (no mode written) is a plain file too.
        unsigned mode = attributes >> 16;
        unsigned kind = mode & 0170000u;
        if (kind != 0 && kind != 0100000u) {
            Log::Error("Resource archive {}: entry {} is {}, not a file; it is not taken", filePath, c.entry,
                       kind == 0120000u ? "a symbolic link" : "a special file");
            return std::nullopt;
        }
    }
    if (c.size > kMaxAssetBytes) {
        Log::Error("Resource archive {}: entry {} declares {} bytes, over the limit of {} bytes", filePath,
                   c.entry, c.size, kMaxAssetBytes);
        return std::nullopt;
    }
    zip_file_t* f = zip_fopen_index(Z(zip), c.index, 0);
    if (!f) {
        Log::Error("Resource archive {}: entry {} cannot be opened: {}", filePath, c.entry,
                   zip_error_strerror(zip_get_error(Z(zip))));
        return std::nullopt;
    }
    // Read in chunks to the end of the entry, whatever size it declares: the buffer grows with what
    // really arrives, and only reading to the end lets the library check the entry's CRC.
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    bytes->reserve(static_cast<size_t>(std::min<zip_uint64_t>(c.size, kReadChunk)));
    uint8_t chunk[kReadChunk];
    std::string damage;
    for (;;) {
        zip_int64_t got = zip_fread(f, chunk, sizeof chunk);
        if (got < 0) {
            damage = zip_error_strerror(zip_file_get_error(f));
            break;
        }
        if (got == 0)
            break;
        if (bytes->size() + static_cast<size_t>(got) > c.size) {
            damage = "it holds more bytes than it declares";
            break;
        }
        bytes->insert(bytes->end(), chunk, chunk + got);
    }
    zip_fclose(f);
    if (damage.empty() && bytes->size() != c.size)
        damage = "it holds fewer bytes than it declares";
    // libzip checks the CRC at the end of most entries but not of all (an empty one): checked here
    // too, so that no bytes are returned that the archive does not vouch for.
    if (damage.empty()) {
        uLong crc = crc32(0L, Z_NULL, 0);
        if (!bytes->empty())
            crc = crc32(crc, bytes->data(), static_cast<uInt>(bytes->size()));
        if (!c.crc)
            damage = "it has no CRC";
        else if (static_cast<uint32_t>(crc) != *c.crc)
            damage = "its CRC does not match its bytes";
    }
    if (!damage.empty()) {
        Log::Error("Resource archive {}: entry {} is damaged ({}); it is not taken", filePath, c.entry,
                   damage);
        return std::nullopt;
    }
    return ArchiveAsset{c.stem, c.ext, std::move(bytes)};
}

}  // namespace fb
