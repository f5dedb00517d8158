#pragma once
// A resource archive: one zip file per asset under AssetBundles/ of the persistent data folder,
// named by the asset's full name, holding the asset as "<name>.<ext>"; the extension is its type.
// Open it, take a named asset of a type, release it; what was taken stays valid after release.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fb {

enum class AssetType { Picture, Audio, Movie, Text, Any };

struct ArchiveAsset {
    std::string name;       // without extension
    std::string extension;  // "png", "ogg", "webm", ...
    std::shared_ptr<const std::vector<uint8_t>> bytes;
};

class ResourceArchive {
public:
    ~ResourceArchive();
    ResourceArchive(const ResourceArchive&) = delete;
    ResourceArchive& operator=(const ResourceArchive&) = delete;

    // Nothing (and an error line) when the file is missing or is not an archive.
    static std::unique_ptr<ResourceArchive> Open(const std::string& _path);
    // The asset of that name (extension excluded) and of that type, or nothing.
    std::optional<ArchiveAsset> LoadAsset(const std::string& _name, AssetType _type);
    std::vector<std::string> EntryNames() const;
    const std::string& path() const { return filePath; }
    // Closes the file. Assets already taken keep their bytes.
    void Unload();

    static bool ExtensionMatches(const std::string& _ext, AssetType _type);

private:
    ResourceArchive() = default;
    std::string filePath;
    void* zip = nullptr;  // zip_t*, kept opaque so that no libzip header leaks to the game
};

}  // namespace fb
