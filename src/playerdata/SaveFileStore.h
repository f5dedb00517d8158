#pragma once
// The save files on disk: scrambled compact JSON in the persistent data folder, each with a check
// copy "<name>.chk" beside it (see README.md for the whole design).
//
// A check copy holds the identity the file had when it was written (device, inode, modification
// time, size), the file's exact bytes, and a CRC-32 over both. A file is verified when it equals
// its check copy; a file that differs while it is still the very file the copy was made for was
// damaged in place and is replaced by the copy; a file that was replaced after its copy (a write
// cut short between the two renames, or another copy of the game, which writes no check copies) is
// read with every key checked, like a file that has no check copy at all.
//
// A write stages the file (flushed) and its check copy (not flushed: it only protects, the file is
// the data), renames both and flushes the folder once: two flushes per write, none when the text
// is the one already on disk.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/io/DurableFiles.h"
#include "playerdata/SaveJson.h"
#include "playerdata/SaveScrambler.h"

namespace fb {

class SaveFileStore {
public:
    using Json = SaveJson::Json;
    // Takes the parsed JSON into the caller's record; false, with a reason, when it does not fit.
    using Accept = std::function<bool(const Json&, std::string&)>;

    // A save file larger than this is refused unread: no play-through comes near it, and reading
    // one would stall the start for seconds.
    static constexpr size_t kMaxFileBytes = 16u << 20;
    static constexpr const char* kCopySuffix = ".chk";
    // The previous content, as earlier versions of this game kept it; read only as a last resort.
    static constexpr const char* kLegacyBackupSuffix = ".bak";

    enum class ReadOutcome {
        Read,          // the file was read (verified by its check copy, or checked key by key)
        ReadFromCopy,  // the file was broken or missing; its check copy was read and put back
        Missing,       // there is no such file
        Broken,        // the file was broken and kept aside, and there is no good copy
    };

    explicit SaveFileStore(SaveScrambler _scrambler = SaveScrambler());

    // _fileName begins with "/" and is appended to the data folder's path.
    static std::string PathOf(const std::string& _fileName);
    bool Exists(const std::string& _fileName) const;
    bool CopyExists(const std::string& _fileName) const;

    // _restoreMissing: a missing file whose check copy holds is put back from it.
    ReadOutcome Read(const std::string& _fileName, const Accept& _accept, bool _restoreMissing = true);

    // Writes the record's compact JSON text (SaveJson::Text), scrambled, unless that very text is
    // already on disk. False, with the reason in LastError(), when it could not be written; the
    // file on disk is then the previous one, whole.
    bool WriteJsonText(const std::string& _fileName, const std::string& _json);
    // The same for a text in pieces (SaveJson::Pieces): a piece given again (the same object) is
    // neither scrambled nor checked again, so an unchanged saved slot costs only its copying.
    bool WriteJsonPieces(const std::string& _fileName, const std::vector<SaveJson::Piece>& _pieces);
    bool Write(const std::string& _fileName, const Json& _record);
    // Several files changed by one operation (a campaign and the list that makes it current): all
    // of them or none, even when the process dies between the renames. Their staged files are
    // named in a commit record before the first rename; a start finishes the renames of a record
    // it finds (FinishCommitRecord). Unchanged files are left alone.
    bool WriteTogether(const std::vector<std::pair<std::string, std::string>>& _namesAndJson);
    // The same with one more file whose text is in pieces, as WriteJsonPieces takes it.
    bool WriteTogether(const std::string& _piecesName, const std::vector<SaveJson::Piece>& _pieces,
                       const std::vector<std::pair<std::string, std::string>>& _namesAndJson);
    static constexpr const char* kCommitRecord = "/KEZ_data.commit";
    void FinishCommitRecord();
    const std::string& LastError() const { return lastError; }
    // Whether the last successful WriteJsonText reached the disk (false: the text was there already).
    bool LastWriteCommitted() const { return lastWriteCommitted; }
    // True once after a read found a file to put back and could not write it (full disk): the
    // content was read from the copy, and the start after next will put it back again.
    bool TakeRestoreFailure() { return std::exchange(restoreFailed, false); }

    // The scrambled text a write puts on disk.
    std::string Encode(const Json& _record) const;
    std::string EncodeJsonText(const std::string& _json) const;
    // The reverse; nothing, with the reason, when the text does not unscramble or parse.
    std::optional<Json> Decode(const std::string& _text, std::string& _error) const;

    // The file's length and CRC-32, which the journal of a multi-file change records.
    struct Fingerprint {
        uint64_t length = 0;
        uint32_t crc = 0;
        bool operator==(const Fingerprint&) const = default;
    };
    std::optional<Fingerprint> FingerprintOf(const std::string& _fileName) const;
    // Renames a file and its check copy over another name's (no copying, so a full disk cannot
    // stop it). A missing check copy removes the target's, so no stale copy vouches for the file.
    bool MoveOver(const std::string& _from, const std::string& _to);
    // Removes a file, then its check copy.
    bool Remove(const std::string& _fileName);
    // Renames the file to "<name>.<reason>-<date>-<time>" (made unique); the new path, or nothing.
    std::optional<std::string> SetAside(const std::string& _fileName, const std::string& _reason);
    void SyncFolder() const;

    // Whole-file writes of files of our own (the journal): staged, flushed, renamed, folder flushed.
    bool WriteDurably(const std::string& _fileName, const std::string& _bytes);

    // Temporary files of writes that a crash cut short; they hold nothing the real files do not,
    // and would otherwise pile up.
    void RemoveStaleTemporaries();

    const SaveScrambler& Scrambler() const { return scrambler; }

private:
    struct CheckCopy {
        FileIdentity identity;
        std::string bytes;
    };
    enum class CopyState { None, Valid, Damaged };
    CopyState ReadCopy(const std::string& _fileName, CheckCopy& _out) const;
    // _crc: the bytes' CRC-32 when it is known already.
    std::string MakeCopy(const FileIdentity& _identity, const std::string& _bytes,
                         std::optional<uint32_t> _crc = std::nullopt) const;
    bool Accepts(const std::string& _bytes, const Accept& _accept, std::string& _error) const;
    // Writes the scrambled bytes and their check copy.
    bool Commit(const std::string& _fileName, std::string _bytes,
                std::optional<uint32_t> _crc = std::nullopt);
    // Writes the scrambled bytes unless they are on disk already; _crc: theirs, when it is known.
    bool WriteBytes(const std::string& _fileName, std::string _bytes, std::optional<uint32_t> _crc);
    struct Encoded {
        std::string name, bytes;
        std::optional<uint32_t> crc;
    };
    // The scrambled bytes of a text in pieces and their CRC, from the pieces' work kept for the file.
    Encoded EncodePieces(const std::string& _fileName, const std::vector<SaveJson::Piece>& _pieces);
    bool WriteTogetherEncoded(std::vector<Encoded> _files);
    // A new check copy of the file as it is on disk (it was read and checked key by key).
    bool RefreshCopy(const std::string& _fileName, const FileRead& _file);

    SaveScrambler scrambler;
    std::string lastError;
    bool lastWriteCommitted = false;
    bool restoreFailed = false;
    // The scrambled text each file is known to hold on disk, so that an unchanged record is not
    // written again (a node change leaves the campaign list as it was).
    std::map<std::string, std::string> onDisk;
    // Per file written in pieces, each piece of its last write with its scrambled bytes and their CRC.
    struct ScrambledPiece {
        SaveJson::Piece plain;
        std::string bytes;
        uint32_t crc = 0;
    };
    std::map<std::string, std::vector<ScrambledPiece>> pieceWork;
};

}  // namespace fb
