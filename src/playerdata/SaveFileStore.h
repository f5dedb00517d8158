#pragma once
// The save files on disk: scrambled compact JSON in the persistent data folder.
//
// Every write is atomic (a crash leaves the old file or the new one), and before a file is replaced
// its current content is kept as "<name>.bak", the last good copy. A file that exists but cannot be
// read, unscrambled or parsed is never overwritten: it is renamed to "<name>.broken-<date>-<time>",
// an error is logged, and the last good copy is used (and put back in place) when there is one.
#include <functional>
#include <optional>
#include <string>

#include "playerdata/SaveJson.h"
#include "playerdata/SaveScrambler.h"

namespace fb {

class SaveFileStore {
public:
    using Json = SaveJson::Json;
    // Takes the parsed JSON into the caller's record; false, with a reason, when it does not fit.
    using Accept = std::function<bool(const Json&, std::string&)>;

    enum class ReadOutcome {
        Read,            // the file was read
        ReadFromBackup,  // the file was broken and kept aside; its last good copy was read and restored
        Missing,         // there is no such file
        Broken,          // the file was broken and kept aside, and there is no good copy
    };

    explicit SaveFileStore(SaveScrambler _scrambler = SaveScrambler());

    // _fileName begins with "/" and is appended to the data folder's path.
    static std::string PathOf(const std::string& _fileName);
    bool Exists(const std::string& _fileName) const;

    ReadOutcome Read(const std::string& _fileName, const Accept& _accept);
    bool Write(const std::string& _fileName, const Json& _record);
    // _json: the record's compact JSON text, already made (see SaveJson::DumpCampaign).
    bool WriteJsonText(const std::string& _fileName, const std::string& _json);

    // The scrambled text a write puts on disk.
    std::string Encode(const Json& _record) const;
    std::string EncodeJsonText(const std::string& _json) const;
    // The reverse; nothing, with the reason, when the text does not unscramble or parse.
    std::optional<Json> Decode(const std::string& _text, std::string& _error) const;

    // Moves a file and its last good copy over another name's (used when campaigns move down).
    // When _from does not exist, _to is removed, so that no stale content takes its place.
    bool MoveOver(const std::string& _from, const std::string& _to);
    // Removes a file and its last good copy.
    void Remove(const std::string& _fileName);
    // Renames the file to "<name>.<reason>-<date>-<time>" (made unique); the new path, or nothing.
    std::optional<std::string> SetAside(const std::string& _fileName, const std::string& _reason);

    // Temporary files of writes that a crash cut short, for every save file name; they hold
    // nothing the real files do not, and would otherwise pile up.
    void RemoveStaleTemporaries();

    const SaveScrambler& Scrambler() const { return scrambler; }

private:
    std::optional<Json> ReadAndDecode(const std::string& _path, std::string& _error) const;

    SaveScrambler scrambler;
};

}  // namespace fb
