#pragma once
// Which story packs each character needs, in which order, and which of them must be downloaded:
// the catalogue (the resource "PacksCatalogue", shared with the pack builder), the table of contents
// the server publishes (`PacksVersionsToc`), the installed version files, and the plan of a
// character's download with its estimate.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/GameTypes.h"

namespace fb {

enum class PackKind { Backs, Movies, Shared, Narratives, Base };

struct PackInfo {
    std::string name;
    PackKind kind = PackKind::Shared;
    int32_t archives = 0;
};

// The table of contents as served: pack name + "Version" -> current version, two parallel arrays.
struct PacksVersionsToc {
    std::vector<std::string> packsNames;
    std::vector<int32_t> packsVersions;

    PacksVersionsToc() = default;
    explicit PacksVersionsToc(const std::map<std::string, int32_t>& _versions);
    // Checked: an object with two arrays of equal length, unique strings, 32-bit integers. Anything
    // else is refused with the reason in _error.
    static std::optional<PacksVersionsToc> Parse(const std::string& _text, std::string* _error);
    std::map<std::string, int32_t> ToDict() const;
};

// Where the table of contents, the manifest and each archive are fetched from.
struct PacksConfig {
    std::string tocUrl;
    std::string manifestUrl;  // optional: without it sizes and hashes are not checked
    std::string archiveUrl;   // with "{pack}" and "{n}" (1-based)
    std::string caFile;       // an extra CA for a private server; relative to the config's folder
    static std::optional<PacksConfig> Parse(const std::string& _text, std::string* _error);
    // A server's base URL ("https://127.0.0.1:8443/") in place of the configured host and folder.
    static PacksConfig ForServer(const std::string& _baseUrl, const std::string& _caFile);
    std::string ArchiveUrl(const std::string& _pack, int _n) const;
};

struct PackPlan {
    std::vector<std::string> backs, movies, shared, narratives;
    int32_t count = 0;
    bool needed() const { return count >= 1; }
};

class PackCatalogue {
public:
    static std::optional<PackCatalogue> Parse(const std::string& _text, std::string* _error);
    static std::optional<PackCatalogue> LoadBuiltIn(std::string* _error);  // the resource "PacksCatalogue"

    const PackInfo* Find(const std::string& _pack) const;
    const std::string& basePack() const { return base; }
    // The character's packs in their fixed order, with the narrative pack of _lang.
    std::vector<std::string> CheckOrder(int _pgIndex, CurrentLang _lang) const;
    // A pack is needed when it has no version file or one below the table's version; a pack the
    // table does not name and that is installed is never needed.
    static bool IsNeeded(const std::string& _pack, const std::map<std::string, int32_t>& _tocDict,
                         std::optional<int32_t> _installed);
    PackPlan MakePlan(int _pgIndex, CurrentLang _target, const std::map<std::string, int32_t>& _tocDict,
                      const std::function<std::optional<int32_t>(const std::string&)>& _installedVersion,
                      const PacksConfig& _config) const;
    // Megabytes shown on the confirm panel for this many archives.
    static int32_t EstimateMb(int32_t _archives) { return _archives * 20; }

private:
    std::vector<PackInfo> packs;
    std::map<std::string, std::vector<std::string>> order;  // by character name, narratives as "{Lang}"
    std::string base;
};

// The version files the packs install in "AssetBundles" of the persistent data folder.
class PackVersions {
public:
    static std::string VersionFilePath(const std::string& _pack);
    static bool BundleFileVersionExist(const std::string& _pack);
    // 0 with "Bundle Version File does NOT EXIST." when there is none; an unreadable file is logged
    // with its name and also reads as 0, so the pack is fetched again.
    static int32_t GetBundleVersion(const std::string& _pack);
    // The installed version, or nothing when the pack has no usable version file.
    static std::optional<int32_t> Installed(const std::string& _pack);
};

// The builder's manifest beside the table of contents: every archive's size and SHA-256, by the
// archive's file name.
struct ArchiveFacts {
    uint64_t bytes = 0;
    std::string sha256;
};
std::optional<std::map<std::string, ArchiveFacts>> ParsePacksManifest(const std::string& _text,
                                                                      std::string* _error);

}  // namespace fb
