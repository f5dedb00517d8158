/*
 * Loads pictures, movies and sounds from archives under the AssetBundles folder. One
 * slash-separated name serves twice: as a whole it is the archive's path, and one of its parts is
 * the asset's name inside. The public getters differ in which part they pick, which asset type
 * they ask for and what they build from the bytes; Take does the shared work and reports the
 * archive to the callback.
 */
#include "core/AssetsBundleLoader.h"

#include <vector>

#include "platform/device/Log.h"
#include "platform/io/Files.h"

namespace fb {
namespace {
// Empty parts are kept: "a//b" gives "a", "" and "b", and an empty text gives one empty part.
// AssetNamePart needs them to recognise leading, trailing and doubled slashes.
std::vector<std::string> Split(const std::string& _s) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t slash = _s.find('/', start);
        parts.push_back(_s.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return parts;
}
}  // namespace

std::string AssetsBundleLoader::ArchivePath(const std::string& _fileName) {
    return Files::DataPath() + "/AssetBundles/" + _fileName;
}

// Parts count from 0, so part 1 of "music/theme" is "theme". All parts are checked, not just the
// one asked for, because the whole name goes into the archive path.
std::optional<std::string> AssetsBundleLoader::AssetNamePart(const std::string& _fileName, int _part) {
    auto parts = Split(_fileName);
    // Asset names come from node files: a name that could reach outside AssetBundles is refused.
    for (auto& p : parts)
        if (p.empty() || p == "." || p == ".." || p.find('\\') != std::string::npos)
            return std::nullopt;
    if (_part < 0 || static_cast<size_t>(_part) >= parts.size())
        return std::nullopt;
    return parts[static_cast<size_t>(_part)];
}

// A callback that is set runs exactly once on each normal return: with null when the name is
// refused or the archive does not open, otherwise with the archive, even if the asset was not
// found in it.
std::optional<ArchiveAsset> AssetsBundleLoader::Take(const std::string& _fileName, int _part, AssetType _type,
                                                     const BundleCallback& _bundleCallback) {
    auto name = AssetNamePart(_fileName, _part);
    if (!name) {
        Log::Error("AssetsBundleLoader: \"{}\" is not an asset name with {} parts", _fileName, _part + 1);
        if (_bundleCallback)
            _bundleCallback(nullptr);
        return std::nullopt;
    }
    // The path is built only after AssetNamePart has accepted the name; opening first would skip
    // the check on "..".
    std::shared_ptr<ResourceArchive> archive = ResourceArchive::Open(ArchivePath(_fileName));
    if (!archive) {
        if (_bundleCallback)
            _bundleCallback(nullptr);
        return std::nullopt;
    }
    auto asset = archive->LoadAsset(*name, _type);
    if (_bundleCallback)
        _bundleCallback(archive);
    return asset;
}

std::optional<Sprite> AssetsBundleLoader::GetBackgroundSprite(const std::string& _fileName,
                                                              const BundleCallback& _bundleCallback) {
    // Part 1 is the second part of the name: "bg/forest" opens the archive bg/forest and takes the
    // picture "forest" from it.
    auto a = Take(_fileName, 1, AssetType::Picture, _bundleCallback);
    if (!a)
        return std::nullopt;
    return Sprite::FromBytes(*a->bytes, a->name);
}

std::optional<ArchiveAsset> AssetsBundleLoader::GetVideoClip(const std::string& _fileName,
                                                             const BundleCallback& _bundleCallback) {
    return Take(_fileName, 1, AssetType::Movie, _bundleCallback);
}

std::optional<Sprite> AssetsBundleLoader::GetLayerSprite(const std::string& _fileName,
                                                         const BundleCallback& _bundleCallback) {
    // Layers use the third part, so a name with only two parts is refused and gives no sprite.
    auto a = Take(_fileName, 2, AssetType::Picture, _bundleCallback);
    if (!a)
        return std::nullopt;
    return Sprite::FromBytes(*a->bytes, a->name);
}

std::optional<AudioClip> AssetsBundleLoader::GetMusicAudioClip(const std::string& _fileName,
                                                               const BundleCallback& _bundleCallback,
                                                               bool /*_addToBundleToUnload*/) {
    // The clip is built from the shared bytes pointer, while sprites get the bytes it points to.
    auto a = Take(_fileName, 1, AssetType::Audio, _bundleCallback);
    if (!a)
        return std::nullopt;
    return AudioClip::FromBytes(a->bytes, a->name);
}

std::optional<AudioClip> AssetsBundleLoader::GetEfxAudioClip(const std::string& _fileName,
                                                             const BundleCallback& _bundleCallback) {
    auto a = Take(_fileName, 2, AssetType::Audio, _bundleCallback);
    if (!a)
        return std::nullopt;
    return AudioClip::FromBytes(a->bytes, a->name);
}

std::optional<AudioClip> AssetsBundleLoader::GetNarrativeAudio(const std::string& _fileName,
                                                               const BundleCallback& _bundleCallback) {
    auto a = Take(_fileName, 2, AssetType::Audio, _bundleCallback);
    if (!a)
        return std::nullopt;
    return AudioClip::FromBytes(a->bytes, a->name);
}

}  // namespace fb
