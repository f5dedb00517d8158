#pragma once
// Low-level file steps for callers that make their own crash-safe sequences out of several files
// (the save files): bounded reads that never throw, temporary files written beside their target
// with or without a flush, renames without a folder flush, one folder flush at the end, and the
// identity of a file (device, inode, modification time, size). Files::WriteBytes stays the one-call
// atomic write for everything else.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fb {

struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t mtimeNs = 0;
    uint64_t size = 0;

    bool operator==(const FileIdentity&) const = default;
};

struct FileRead {
    enum class Status { Ok, Missing, TooBig, Error };
    Status status = Status::Missing;
    std::string bytes;
    FileIdentity identity;
    std::string error;  // for TooBig and Error
};

// A temporary file written beside its target, not yet renamed over it.
struct StagedFile {
    std::string temporary;
    std::string target;
    FileIdentity identity;  // kept by the rename
};

class DurableFiles {
public:
    // Never throws: a folder, a device, a permission problem or a file over _maxBytes is reported.
    static FileRead Read(const std::string& _path, size_t _maxBytes);
    static std::optional<FileIdentity> Identify(const std::string& _path);

    // Writes "<target>.tmp<pid>_<n>"; with _flush its bytes are on the medium before this returns.
    // Nothing, with the reason, when the bytes cannot all be written (full disk, read-only folder).
    static std::optional<StagedFile> Stage(const std::string& _target, std::string_view _bytes, bool _flush,
                                           std::string& _error);
    // Renames the temporary over its target (no folder flush); false leaves the temporary removed.
    static bool Commit(const StagedFile& _staged, std::string& _error);
    static void Discard(const StagedFile& _staged);
    // rename(2) without a folder flush.
    static bool Rename(const std::string& _from, const std::string& _to);
    // True when the path is gone afterwards (also when it never existed).
    static bool Remove(const std::string& _path);
    static void SyncFolder(const std::string& _folder);

    static uint32_t Crc32(std::string_view _bytes);
    // The CRC-32 of A followed by B, from their own CRCs and B's length: a text written in pieces
    // is checked once per piece, not again whole.
    static uint32_t Crc32Combine(uint32_t _crcA, uint32_t _crcB, uint64_t _lengthB);

    // For tests of full and read-only disks: asked before every temporary file with the number of
    // bytes it is about to take; false makes the write fail as ENOSPC would. Empty: no limit.
    using WriteGate = std::function<bool(const std::string& _target, size_t _bytes)>;
    static void SetWriteGate(WriteGate _gate);
};

}  // namespace fb
