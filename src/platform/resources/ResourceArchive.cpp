#include "platform/resources/ResourceArchive.h"

#include <zip.h>

#include <algorithm>

#include "platform/device/Log.h"

namespace fb {
namespace {

zip_t* Z(void* _p) { return static_cast<zip_t*>(_p); }

std::string Lower(std::string _s) {
    std::transform(_s.begin(), _s.end(), _s.begin(), [](unsigned char c) { return std::tolower(c); });
    return _s;
}

// A single asset in our packs stays far below this; anything larger is not ours.
constexpr zip_uint64_t kMaxAssetBytes = 512ull * 1024 * 1024;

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

ResourceArchive::~ResourceArchive() { Unload(); }

void ResourceArchive::Unload() {
    if (zip) zip_discard(Z(zip));
    zip = nullptr;
}

bool ResourceArchive::ExtensionMatches(const std::string& _ext, AssetType _type) {
    std::string e = Lower(_ext);
    switch (_type) {
        case AssetType::Picture: return e == "png" || e == "jpg" || e == "jpeg" || e == "webp";
        case AssetType::Audio: return e == "ogg" || e == "wav" || e == "flac" || e == "mp3";
        case AssetType::Movie: return e == "webm" || e == "mp4" || e == "mkv" || e == "ogv";
        case AssetType::Text: return e == "txt" || e == "json" || e == "xml" || e == "kez";
        case AssetType::Any: return true;
    }
    return false;
}

std::vector<std::string> ResourceArchive::EntryNames() const {
    std::vector<std::string> names;
    if (!zip) return names;
    zip_int64_t n = zip_get_num_entries(Z(zip), 0);
    for (zip_int64_t i = 0; i < n; ++i)
        if (const char* nm = zip_get_name(Z(zip), static_cast<zip_uint64_t>(i), 0)) names.emplace_back(nm);
    return names;
}

std::optional<ArchiveAsset> ResourceArchive::LoadAsset(const std::string& _name, AssetType _type) {
    if (!zip) {
        Log::Error("Resource archive {} is unloaded; cannot take {}", filePath, _name);
        return std::nullopt;
    }
    zip_int64_t n = zip_get_num_entries(Z(zip), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(Z(zip), static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) continue;
        std::string entry = st.name;
        auto slash = entry.rfind('/');
        std::string file = slash == std::string::npos ? entry : entry.substr(slash + 1);
        auto dot = file.rfind('.');
        std::string stem = dot == std::string::npos ? file : file.substr(0, dot);
        std::string ext = dot == std::string::npos ? "" : file.substr(dot + 1);
        if (Lower(stem) != Lower(_name) || !ExtensionMatches(ext, _type)) continue;
        if (!(st.valid & ZIP_STAT_SIZE) || st.size > kMaxAssetBytes) {
            Log::Error("Resource archive {}: entry {} has no usable size", filePath, entry);
            return std::nullopt;
        }
        zip_file_t* f = zip_fopen_index(Z(zip), static_cast<zip_uint64_t>(i), 0);
        if (!f) break;
        auto bytes = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(st.size));
        zip_int64_t got = bytes->empty() ? 0 : zip_fread(f, bytes->data(), st.size);
        zip_fclose(f);
        if (got != static_cast<zip_int64_t>(st.size)) {
            Log::Error("Resource archive {}: entry {} is damaged", filePath, entry);
            return std::nullopt;
        }
        return ArchiveAsset{stem, ext, std::move(bytes)};
    }
    Log::Error("Resource archive {} holds no asset \"{}\" of the requested type", filePath, _name);
    return std::nullopt;
}

}  // namespace fb
