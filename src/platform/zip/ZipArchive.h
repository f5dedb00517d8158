#pragma once
// Testing and unpacking downloaded zip archives, which are hostile until proven otherwise. An
// archive is accepted only when every entry is a plain file or folder with a relative name under
// the required prefix (no absolute path, "..", ".", backslash, drive letter or empty part), no two
// names equal when case is ignored, every entry reads back whole with its CRC, and the sizes stay
// within the limits, counted while reading (the sizes an archive declares are not believed).
// Unpacking writes into a staging folder first and moves the files into place only once the whole
// archive is good, version files ("...Version.kez") last, so that an interrupted unpack never
// leaves a new version file beside old content.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fb {

struct ZipLimits {
    uint64_t maxEntryBytes = 256ull << 20;
    uint64_t maxTotalBytes = 2ull << 30;
    uint32_t maxEntries = 20000;
    // Uncompressed over compressed size, checked for entries above 1 MiB: media packs compress
    // little, a zip bomb by thousands.
    double maxRatio = 100;
};

struct ZipResult {
    bool ok = false;
    std::string error;               // names the archive and the entry
    std::vector<std::string> files;  // the entries' names, in archive order (folders left out)
    uint64_t totalBytes = 0;
};

class ZipArchive {
public:
    static ZipResult Test(const std::string& _zipPath, const ZipLimits& _limits = {},
                          const std::string& _requiredPrefix = "");
    // Tests, then unpacks into _destRoot (which must exist). On failure nothing under _destRoot
    // has changed but for the staging folder, which the next unpack clears.
    static ZipResult Unpack(const std::string& _zipPath, const std::string& _destRoot,
                            const ZipLimits& _limits = {}, const std::string& _requiredPrefix = "",
                            const std::function<void(float)>& _progress = {});
    // Moves every file under _from into the same place under _to, version files last; "" or why not.
    static std::string MoveInto(const std::string& _from, const std::string& _to);
    // The rule for one entry name; "" when it is acceptable, else why not.
    static std::string CheckEntryName(const std::string& _name, const std::string& _requiredPrefix);
    static constexpr const char* kStagingFolder = ".unpacking";
};

}  // namespace fb
