#pragma once
// Takes story-pack assets out of their resource archives under AssetBundles/ of the persistent
// data folder. Every call opens the archive named by the asset's whole name, takes the asset named
// by one part of it, hands the open archive to the caller (who releases it when its node or item
// ends) and returns the asset, all before it returns; on failure both are nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/object/Component.h"
#include "platform/resources/ResourceArchive.h"
#include "platform/ui/Sprite.h"

namespace fb {

using BundleCallback = std::function<void(std::shared_ptr<ResourceArchive>)>;

class AssetsBundleLoader : public Component {
public:
    const char* TypeName() const override { return "AssetsBundleLoader"; }

    // Pictures and movies "folder/name"; layers "folder/folder/name".
    std::optional<Sprite> GetBackgroundSprite(const std::string& _fileName,
                                              const BundleCallback& _bundleCallback);
    std::optional<ArchiveAsset> GetVideoClip(const std::string& _fileName,
                                             const BundleCallback& _bundleCallback);
    std::optional<Sprite> GetLayerSprite(const std::string& _fileName, const BundleCallback& _bundleCallback);
    // Music "folder/name"; effects and narration "folder/folder/name".
    std::optional<AudioClip> GetMusicAudioClip(const std::string& _fileName,
                                               const BundleCallback& _bundleCallback,
                                               bool _addToBundleToUnload = false);
    std::optional<AudioClip> GetEfxAudioClip(const std::string& _fileName,
                                             const BundleCallback& _bundleCallback);
    std::optional<AudioClip> GetNarrativeAudio(const std::string& _fileName,
                                               const BundleCallback& _bundleCallback);

    // The archive file of an asset, and the part of the name an operation takes (nothing when the
    // name has too few parts or would leave the archive folder).
    static std::string ArchivePath(const std::string& _fileName);
    static std::optional<std::string> AssetNamePart(const std::string& _fileName, int _part);

private:
    std::optional<ArchiveAsset> Take(const std::string& _fileName, int _part, AssetType _type,
                                     const BundleCallback& _bundleCallback);
};

}  // namespace fb
