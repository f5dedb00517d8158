/*
 * Keeps scrambled JSON saves whole by replacing them through staged renames and giving each a
 * check copy with its identity, bytes and CRC-32. A write encodes the text, stops if onDisk
 * already holds those bytes, and else goes through Commit, or through a commit record when several
 * files changed. Read weighs the file against its check copy, lets the caller's Accept judge the
 * parsed JSON, and falls back to the copy, then to the older backup. At a start,
 * FinishCommitRecord has to run before RemoveStaleTemporaries, which would delete the staged files
 * a record still names.
 */
#include "playerdata/SaveFileStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/io/Files.h"

namespace fb {
namespace {

constexpr std::string_view kCopyMagic = "fatebook-check 1";

// An empty string is refused, so a bare ".kez" does not pass for a numbered save, nor a temporary
// name with nothing beside its underscore.
bool AllDigits(std::string_view _s) {
    if (_s.empty())
        return false;
    for (char c : _s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// "KEZ_data.kez", "prefs.kez", ..., "12.kez", possibly followed by ".chk" or ".bak"; the journal.
bool IsSaveFileName(std::string_view _name) {
    if (_name == "KEZ_data.journal" || _name == "KEZ_data.commit")
        return true;
    // Both suffixes are four characters long, which remove_suffix(4) relies on: "12.kez.chk"
    // becomes "12.kez", whose "12" passes AllDigits below.
    if (_name.ends_with(SaveFileStore::kCopySuffix) || _name.ends_with(SaveFileStore::kLegacyBackupSuffix))
        _name.remove_suffix(4);
    for (std::string_view fixed :
         {"KEZ_data.kez", "prefs.kez", "videoOptions.kez", "extraOptions.kez", "trophies.kez"})
        if (_name == fixed)
            return true;
    return _name.ends_with(".kez") && AllDigits(_name.substr(0, _name.size() - 4));
}

// The temporary names of the staged writes: "<target>.tmp<pid>_<counter>".
bool IsStaleTemporary(std::string_view _name) {
    // Searched from the end, since the temporary part comes last: "12.kez.chk.tmp431_7" splits
    // into the target "12.kez.chk" and the tail "431_7". The target must be one of our own names,
    // so other files are not matched.
    auto pos = _name.rfind(".tmp");
    if (pos == std::string_view::npos)
        return false;
    std::string_view tail = _name.substr(pos + 4);
    auto us = tail.find('_');
    if (us == std::string_view::npos)
        return false;
    return AllDigits(tail.substr(0, us)) && AllDigits(tail.substr(us + 1)) &&
           IsSaveFileName(_name.substr(0, pos));
}

template <typename T>
bool ParseNumber(std::string_view _s, T& _out) {
    // from_chars stops at the first character that is no digit and still reports success, so the
    // end pointer is checked too: "12x" is refused.
    auto res = std::from_chars(_s.data(), _s.data() + _s.size(), _out);
    return res.ec == std::errc() && res.ptr == _s.data() + _s.size();
}

}  // namespace

SaveFileStore::SaveFileStore(SaveScrambler _scrambler) : scrambler(_scrambler) {}

std::string SaveFileStore::PathOf(const std::string& _fileName) {
    return Files::DataPath() + _fileName;
}

bool SaveFileStore::Exists(const std::string& _fileName) const {
    return DurableFiles::Identify(PathOf(_fileName)).has_value();
}

bool SaveFileStore::CopyExists(const std::string& _fileName) const {
    return DurableFiles::Identify(PathOf(_fileName + kCopySuffix)).has_value();
}

std::string SaveFileStore::Encode(const Json& _record) const {
    return EncodeJsonText(SaveJson::Dump(_record));
}

std::string SaveFileStore::EncodeJsonText(const std::string& _json) const {
    // The texts written never hold invalid UTF-8, so the scrambling cannot fail here.
    return scrambler.Apply(_json).value_or(std::string());
}

std::optional<SaveFileStore::Json> SaveFileStore::Decode(const std::string& _text,
                                                         std::string& _error) const {
    // The same Apply that scrambled the text turns it back, so the scrambler has to stay its own
    // inverse.
    auto plain = scrambler.Apply(_text);
    if (!plain) {
        _error = "not valid UTF-8";
        return std::nullopt;
    }
    return SaveJson::Parse(*plain, _error);
}

// _accept sees only text that unscrambled and parsed. One Read can come here three times, for the
// file, its check copy and the old backup, so _accept must cope with being called again after it
// refused.
bool SaveFileStore::Accepts(const std::string& _bytes, const Accept& _accept, std::string& _error) const {
    // A text with a byte-order mark is not what any copy of the game writes.
    auto json = Decode(_bytes, _error);
    return json && _accept(*json, _error);
}

// -------------------------------------------------------------------------------------- check copies

std::string SaveFileStore::MakeCopy(const FileIdentity& _id, const std::string& _bytes,
                                    std::optional<uint32_t> _crc) const {
    // The layout is one header line, the file's bytes as they are, and the CRC line. For a 5-byte
    // file the header is the magic, device, inode, time and 5. ReadCopy takes it apart in the same
    // order, so the two must change together.
    std::string body =
        fmt::format("{} {} {} {} {}\n", kCopyMagic, _id.device, _id.inode, _id.mtimeNs, _bytes.size());
    // Combining the CRCs of header and content gives that of the joined text, so a CRC known from
    // EncodePieces spares a second pass over the content.
    const uint32_t crc = _crc ? DurableFiles::Crc32Combine(DurableFiles::Crc32(body), *_crc, _bytes.size())
                              : DurableFiles::Crc32Combine(DurableFiles::Crc32(body),
                                                           DurableFiles::Crc32(_bytes), _bytes.size());
    body.reserve(body.size() + _bytes.size() + 9);
    body += _bytes;
    body += fmt::format("{:08x}\n", crc);
    return body;
}

SaveFileStore::CopyState SaveFileStore::ReadCopy(const std::string& _fileName, CheckCopy& _out) const {
    // The extra room is for the header, at most 16 + 4 * 21 + 1 bytes, and the 9 of the CRC line,
    // so a copy of a file of exactly kMaxFileBytes can still be read.
    FileRead r = DurableFiles::Read(PathOf(_fileName + kCopySuffix), kMaxFileBytes + 256);
    if (r.status == FileRead::Status::Missing)
        return CopyState::None;
    if (r.status != FileRead::Status::Ok)
        return CopyState::Damaged;
    const std::string& s = r.bytes;
    if (s.size() < 9 || s.back() != '\n')
        return CopyState::Damaged;
    // The CRC line is eight hex digits and a newline: in a copy of 200 bytes the body is the first
    // 191. It is checked before the header is taken apart, so the parsing below works on text that
    // is known to be intact.
    const std::string_view body(s.data(), s.size() - 9);
    uint32_t crc = 0;
    auto res = std::from_chars(s.data() + body.size(), s.data() + s.size() - 1, crc, 16);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size() - 1 || crc != DurableFiles::Crc32(body))
        return CopyState::Damaged;
    const auto eol = body.find('\n');
    if (eol == std::string_view::npos)
        return CopyState::Damaged;
    std::string_view header = body.substr(0, eol);
    if (!header.starts_with(kCopyMagic))
        return CopyState::Damaged;
    header.remove_prefix(kCopyMagic.size());
    uint64_t fields[4];
    for (uint64_t& f : fields) {
        if (header.empty() || header[0] != ' ')
            return CopyState::Damaged;
        header.remove_prefix(1);
        // For the last number find gives npos and substr takes the rest, so " 8 77 500 5" is eaten
        // to the end. A fifth number would leave the header non-empty, which is refused below.
        const auto sp = header.find(' ');
        const std::string_view token = header.substr(0, sp);
        if (!ParseNumber(token, f))
            return CopyState::Damaged;
        header.remove_prefix(token.size());
    }
    // The stated size must match what follows the header: with its newline at 30 in a body of 36
    // bytes, that is 36 - 30 - 1 = 5. _out is filled only after this, so a damaged copy leaves it
    // untouched.
    if (!header.empty() || fields[3] != body.size() - eol - 1)
        return CopyState::Damaged;
    _out.identity = FileIdentity{fields[0], fields[1], static_cast<int64_t>(fields[2]), fields[3]};
    _out.bytes.assign(body.substr(eol + 1));
    return CopyState::Valid;
}

// Replaces one file and its check copy. A failure up to the first rename leaves the target as it
// was, with the reason in lastError. Once the file is renamed the write counts as done, and a copy
// that cannot follow is merely logged.
bool SaveFileStore::Commit(const std::string& _fileName, std::string _bytes, std::optional<uint32_t> _crc) {
    const std::string path = PathOf(_fileName);
    std::string error;
    auto file = DurableFiles::Stage(path, _bytes, true, error);
    if (!file) {
        lastError = error;
        return false;
    }
    // Staged second because it records the staged file's identity. A rename keeps inode and
    // modification time, so that identity still fits once the file has its final name.
    auto copy = DurableFiles::Stage(path + kCopySuffix, MakeCopy(file->identity, _bytes, _crc), false, error);
    if (!copy) {
        DurableFiles::Discard(*file);
        lastError = error;
        return false;
    }
    // The file first: cut short between the two, the old copy no longer matches the new file's
    // identity, and the new file is read key by key.
    if (!DurableFiles::Commit(*file, error)) {
        DurableFiles::Discard(*copy);
        lastError = error;
        return false;
    }
    const bool copied = DurableFiles::Commit(*copy, error);
    SyncFolder();
    if (!copied)
        Log::Warning("PlayerDataMgr: the check copy of {} could not be written: {}", path, error);
    // Noted only after the rename, or a failed write would be taken for done and skipped the next
    // time.
    onDisk[_fileName] = std::move(_bytes);
    // What earlier versions kept as the previous content is superseded by the check copy.
    DurableFiles::Remove(path + kLegacyBackupSuffix);
    return true;
}

bool SaveFileStore::WriteTogether(const std::vector<std::pair<std::string, std::string>>& _namesAndJson) {
    std::vector<Encoded> files;
    for (const auto& [name, json] : _namesAndJson)
        files.push_back({name, EncodeJsonText(json), std::nullopt});
    return WriteTogetherEncoded(std::move(files));
}

bool SaveFileStore::WriteTogether(const std::string& _piecesName, const std::vector<SaveJson::Piece>& _pieces,
                                  const std::vector<std::pair<std::string, std::string>>& _namesAndJson) {
    std::vector<Encoded> files{EncodePieces(_piecesName, _pieces)};
    for (const auto& [name, json] : _namesAndJson)
        files.push_back({name, EncodeJsonText(json), std::nullopt});
    return WriteTogetherEncoded(std::move(files));
}

// Files whose bytes are already on disk are dropped first, and what is left decides the way. None
// left is a success with lastWriteCommitted false; one goes through Commit, since a single rename
// needs no record; two or more are tied together by the commit record.
bool SaveFileStore::WriteTogetherEncoded(std::vector<Encoded> _files) {
    lastWriteCommitted = false;
    std::vector<Encoded> changed;
    for (auto& f : _files) {
        auto known = onDisk.find(f.name);
        if (known == onDisk.end() || known->second != f.bytes)
            changed.push_back(std::move(f));
    }
    if (changed.empty())
        return true;
    if (changed.size() == 1) {
        if (Commit(changed[0].name, std::move(changed[0].bytes), changed[0].crc)) {
            lastWriteCommitted = true;
            return true;
        }
        Log::Error("PlayerDataMgr: cannot write {} ({}); the file on disk keeps its previous content",
                   PathOf(changed[0].name), lastError);
        return false;
    }
    // Collects what has been staged so far, so that a failure halfway can undo it: if the second
    // of three files cannot be staged, the first pair is discarded too and no target has been
    // touched.
    std::vector<StagedFile> staged;
    auto discardAll = [&] {
        for (const auto& f : staged) DurableFiles::Discard(f);
    };
    std::string error;
    for (const auto& [name, bytes, crc] : changed) {
        auto file = DurableFiles::Stage(PathOf(name), bytes, true, error);
        auto copy = file ? DurableFiles::Stage(PathOf(name) + kCopySuffix,
                                               MakeCopy(file->identity, bytes, crc), false, error)
                         : std::nullopt;
        if (file)
            staged.push_back(*file);
        if (copy)
            staged.push_back(*copy);
        if (!file || !copy) {
            discardAll();
            lastError = error;
            Log::Error("PlayerDataMgr: cannot write {} ({}); no file of this change is written", PathOf(name),
                       error);
            return false;
        }
    }
    // Names are recorded without the folder, one rename a line, such as "12.kez.tmp431_7", a tab
    // and "12.kez". The slash is cut off as well, because FinishCommitRecord passes over lines
    // that contain one.
    const std::string folder = Files::DataPath() + "/";
    std::string record;
    for (const auto& f : staged)
        record += f.temporary.substr(folder.size()) + "\t" + f.target.substr(folder.size()) + "\n";
    record += fmt::format("{:08x}\n", DurableFiles::Crc32(record));
    // The turning point: until the record is on disk nothing has been renamed and the change can
    // be dropped; from then on a start finishes it.
    if (!WriteDurably(kCommitRecord, record)) {
        discardAll();
        Log::Error("PlayerDataMgr: cannot write {} ({}); no file of this change is written",
                   PathOf(kCommitRecord), lastError);
        return false;
    }
    for (const auto& f : staged) {
        if (!DurableFiles::Commit(f, error))
            Log::Error("PlayerDataMgr: cannot rename {} over {}: {}", f.temporary, f.target, error);
    }
    // The renames are flushed before the record goes. The other way round, a power cut could keep
    // the removal and lose a rename, with nothing left to finish it.
    SyncFolder();
    DurableFiles::Remove(PathOf(kCommitRecord));
    for (auto& f : changed) {
        DurableFiles::Remove(PathOf(f.name) + kLegacyBackupSuffix);
        onDisk[f.name] = std::move(f.bytes);
    }
    lastWriteCommitted = true;
    return true;
}

void SaveFileStore::FinishCommitRecord() {
    const std::string path = PathOf(kCommitRecord);
    const FileRead r = DurableFiles::Read(path, 1u << 16);
    if (r.status == FileRead::Status::Missing)
        return;
    const std::string& s = r.bytes;
    // The last nine bytes must be the CRC of all before them. A record cut short while being
    // written fails this, and since renames start only after it is complete, dropping it leaves
    // the old files in place.
    const bool intact =
        r.status == FileRead::Status::Ok && s.size() >= 9 &&
        fmt::format("{:08x}\n", DurableFiles::Crc32(std::string_view(s).substr(0, s.size() - 9))) ==
            s.substr(s.size() - 9);
    if (intact) {
        const std::string folder = Files::DataPath() + "/";
        size_t at = 0;
        int finished = 0;
        while (at < s.size() - 9) {
            const size_t eol = s.find('\n', at);
            const std::string line = s.substr(at, eol - at);
            at = eol + 1;
            const size_t tab = line.find('\t');
            if (tab == std::string::npos || line.find('/') != std::string::npos)
                continue;
            const std::string temporary = folder + line.substr(0, tab),
                              target = folder + line.substr(tab + 1);
            // A temporary that is gone was renamed already, so finishing can itself be cut short
            // and repeated. If one of four renames was done, its line is skipped and finished ends
            // at 3.
            if (DurableFiles::Identify(temporary) && DurableFiles::Rename(temporary, target))
                ++finished;
        }
        if (finished > 0)
            Log::Warning(
                "PlayerDataMgr: a change of several save files was cut short; its {} renames are finished",
                finished);
    } else {
        Log::Warning(
            "PlayerDataMgr: an incomplete commit record is dropped; the files are as before that change");
    }
    SyncFolder();
    DurableFiles::Remove(path);
    SyncFolder();
}

// Identity and bytes come from the same read, so the copy vouches for exactly what was checked.
// Read ignores a failure here, as it has the file's content anyway; the file merely stays without
// a fresh copy.
bool SaveFileStore::RefreshCopy(const std::string& _fileName, const FileRead& _file) {
    std::string error;
    auto copy = DurableFiles::Stage(PathOf(_fileName + kCopySuffix), MakeCopy(_file.identity, _file.bytes),
                                    false, error);
    if (!copy || !DurableFiles::Commit(*copy, error)) {
        Log::Warning("PlayerDataMgr: no check copy of {} could be made: {}", PathOf(_fileName), error);
        return false;
    }
    SyncFolder();
    return true;
}

// -------------------------------------------------------------------------------------- reading

SaveFileStore::ReadOutcome SaveFileStore::Read(const std::string& _fileName, const Accept& _accept,
                                               bool _restoreMissing) {
    const std::string path = PathOf(_fileName);
    const FileRead file = DurableFiles::Read(path, kMaxFileBytes);
    CheckCopy copy;
    const CopyState copyState = ReadCopy(_fileName, copy);
    const bool copyValid = copyState == CopyState::Valid;

    std::string error;
    // Bytes are compared before anything is parsed, because damage can still parse, as when a
    // digit 3 turns into a 7; with the identity unchanged, that file goes to the broken path
    // unread. Equal bytes still pass through Accepts, which is what fills the caller's record, and
    // are treated as broken if it refuses them.
    if (file.status == FileRead::Status::Ok) {
        if (copyValid && file.bytes == copy.bytes) {
            if (Accepts(file.bytes, _accept, error)) {
                onDisk[_fileName] = file.bytes;
                return ReadOutcome::Read;
            }
        } else if (copyValid && file.identity == copy.identity) {
            error = "its bytes changed on the disk since it was written (its check copy differs)";
        } else if (Accepts(file.bytes, _accept, error)) {
            // Written without a check copy (another copy of the game, or a write cut short
            // between its two renames): checked key by key, and vouched for from now on.
            if (copyState == CopyState::Damaged)
                Log::Warning("PlayerDataMgr: the check copy of {} is damaged; a new one is made", path);
            RefreshCopy(_fileName, file);
            onDisk[_fileName] = file.bytes;
            return ReadOutcome::Read;
        }
    } else if (file.status == FileRead::Status::Missing) {
        if (!_restoreMissing || !copyValid)
            return ReadOutcome::Missing;
        if (!Accepts(copy.bytes, _accept, error))
            return ReadOutcome::Missing;
        Log::Warning("PlayerDataMgr: the save file {} is missing; put back from its check copy", path);
        // Commit makes a new check copy too, as the file put back has another identity. The
        // caller's record is filled by now, so a failed write still returns ReadFromCopy and only
        // sets restoreFailed.
        if (!Commit(_fileName, copy.bytes)) {
            Log::Error("PlayerDataMgr: {} cannot be put back ({}); it is read from its check copy", path,
                       lastError);
            restoreFailed = true;
        }
        return ReadOutcome::ReadFromCopy;
    } else {
        error = file.error;
    }

    // Renamed before anything is put back, so that the broken bytes are kept. The check copy was
    // read into memory above and stays under its own name.
    auto aside = SetAside(_fileName, "broken");
    Log::Error("PlayerDataMgr: the save file {} is broken ({}); kept aside as {}", path, error,
               aside.value_or("(could not be renamed)"));

    std::string copyError;
    if (copyValid && Accepts(copy.bytes, _accept, copyError)) {
        if (Commit(_fileName, copy.bytes))
            Log::Warning("PlayerDataMgr: {} put back from its check copy", path);
        else {
            Log::Error("PlayerDataMgr: {} cannot be put back ({}); it is read from its check copy", path,
                       lastError);
            restoreFailed = true;
        }
        return ReadOutcome::ReadFromCopy;
    }
    if (copyState != CopyState::None)
        Log::Error("PlayerDataMgr: the check copy of {} is {}", path,
                   copyValid ? "not usable: " + copyError : "damaged too");

    // The last resort. Commit removes this backup only at its end, so it is still on disk when
    // putting the file back fails.
    const FileRead legacy = DurableFiles::Read(path + kLegacyBackupSuffix, kMaxFileBytes);
    if (legacy.status == FileRead::Status::Ok && Accepts(legacy.bytes, _accept, copyError)) {
        if (!Commit(_fileName, legacy.bytes)) {
            Log::Error("PlayerDataMgr: {} cannot be put back ({})", path, lastError);
            restoreFailed = true;
        }
        Log::Warning("PlayerDataMgr: {} read from the previous content an earlier version kept", path);
        return ReadOutcome::ReadFromCopy;
    }
    return ReadOutcome::Broken;
}

// -------------------------------------------------------------------------------------- writing

bool SaveFileStore::Write(const std::string& _fileName, const Json& _record) {
    return WriteJsonText(_fileName, SaveJson::Dump(_record));
}

bool SaveFileStore::WriteJsonText(const std::string& _fileName, const std::string& _json) {
    // The kept pieces belong to a text that is being replaced, so their scrambled bytes are let
    // go; the next write in pieces scrambles them all anew.
    pieceWork.erase(_fileName);
    return WriteBytes(_fileName, EncodeJsonText(_json), std::nullopt);
}

bool SaveFileStore::WriteJsonPieces(const std::string& _fileName,
                                    const std::vector<SaveJson::Piece>& _pieces) {
    Encoded e = EncodePieces(_fileName, _pieces);
    return WriteBytes(_fileName, std::move(e.bytes), e.crc);
}

SaveFileStore::Encoded SaveFileStore::EncodePieces(const std::string& _fileName,
                                                   const std::vector<SaveJson::Piece>& _pieces) {
    // Each entry holds on to its plain piece, so the object cannot be freed and its address reused
    // for another text. That makes comparing the pointers enough to know the text is the same.
    std::vector<ScrambledPiece>& last = pieceWork[_fileName];
    std::vector<ScrambledPiece> now;
    now.reserve(_pieces.size());
    size_t length = 0;
    for (const auto& piece : _pieces) {
        // Scrambling keeps no state from one code point to the next, so pieces scramble on their own.
        auto same = std::find_if(last.begin(), last.end(),
                                 [&](const ScrambledPiece& _p) { return _p.plain == piece; });
        // The work is moved out and struck off the list, so a piece given twice in one call finds
        // it once and is scrambled again the second time.
        if (same != last.end()) {
            now.push_back(std::move(*same));
            last.erase(same);
        } else {
            std::string bytes = EncodeJsonText(*piece);
            const uint32_t crc = DurableFiles::Crc32(bytes);
            now.push_back(ScrambledPiece{piece, std::move(bytes), crc});
        }
        length += now.back().bytes.size();
    }
    // Starts from the CRC of no bytes and adds one piece at a time: after pieces of 3 and 5 bytes
    // it is the CRC of all 8, without reading them again.
    Encoded e{_fileName, {}, DurableFiles::Crc32({})};
    e.bytes.reserve(length);
    for (const auto& p : now) {
        e.bytes += p.bytes;
        e.crc = DurableFiles::Crc32Combine(*e.crc, p.crc, p.bytes.size());
    }
    last = std::move(now);
    return e;
}

// The comparison is with what this store remembers, not with the disk. Code that moves or deletes
// a save must therefore erase its onDisk entry, as MoveOver, Remove and SetAside do, or the next
// write of the same text would be skipped.
bool SaveFileStore::WriteBytes(const std::string& _fileName, std::string _bytes,
                               std::optional<uint32_t> _crc) {
    auto known = onDisk.find(_fileName);
    lastWriteCommitted = false;
    if (known != onDisk.end() && known->second == _bytes)
        return true;
    if (Commit(_fileName, std::move(_bytes), _crc)) {
        lastWriteCommitted = true;
        return true;
    }
    Log::Error("PlayerDataMgr: cannot write {} ({}); the file on disk keeps its previous content",
               PathOf(_fileName), lastError);
    return false;
}

// Makes no check copy and leaves onDisk alone, so the same bytes are written again on each call.
bool SaveFileStore::WriteDurably(const std::string& _fileName, const std::string& _bytes) {
    std::string error;
    auto staged = DurableFiles::Stage(PathOf(_fileName), _bytes, true, error);
    if (!staged || !DurableFiles::Commit(*staged, error)) {
        lastError = error;
        return false;
    }
    SyncFolder();
    return true;
}

std::optional<SaveFileStore::Fingerprint> SaveFileStore::FingerprintOf(const std::string& _fileName) const {
    const FileRead r = DurableFiles::Read(PathOf(_fileName), kMaxFileBytes);
    if (r.status != FileRead::Status::Ok)
        return std::nullopt;
    return Fingerprint{r.bytes.size(), DurableFiles::Crc32(r.bytes)};
}

// The check copy moves first. Cut short after that, the source is still there while the target's
// name already has the source's copy; a second call recognises that copy by its identity, keeps it
// and renames the file.
bool SaveFileStore::MoveOver(const std::string& _from, const std::string& _to) {
    onDisk.erase(_from);
    onDisk.erase(_to);
    const std::string from = PathOf(_from), to = PathOf(_to);
    bool ok = true;
    if (DurableFiles::Identify(from + kCopySuffix)) {
        ok = DurableFiles::Rename(from + kCopySuffix, to + kCopySuffix);
    } else {
        // The target's copy stays only when it is already the moved file's (a move cut short
        // between its two renames and now finished).
        CheckCopy target;
        const auto moving = DurableFiles::Identify(from);
        if (!(moving && ReadCopy(_to, target) == CopyState::Valid && target.identity == *moving))
            ok = DurableFiles::Remove(to + kCopySuffix);
    }
    if (ok && DurableFiles::Identify(from))
        ok = DurableFiles::Rename(from, to);
    if (!ok)
        Log::Error("PlayerDataMgr: cannot move {} over {}", from, to);
    return ok;
}

bool SaveFileStore::Remove(const std::string& _fileName) {
    onDisk.erase(_fileName);
    const std::string path = PathOf(_fileName);
    // The order and the && matter: if the file cannot be deleted, its check copy is kept and goes
    // on vouching for it.
    const bool ok = DurableFiles::Remove(path) && DurableFiles::Remove(path + kCopySuffix) &&
                    DurableFiles::Remove(path + kLegacyBackupSuffix);
    if (!ok)
        Log::Error("PlayerDataMgr: cannot delete {}", path);
    return ok;
}

std::optional<std::string> SaveFileStore::SetAside(const std::string& _fileName, const std::string& _reason) {
    onDisk.erase(_fileName);
    const std::string path = PathOf(_fileName);
    const LocalDateTime now = Device::Now();
    const std::string base = fmt::format("{}.{}-{:04}{:02}{:02}-{:02}{:02}{:02}", path, _reason, now.year,
                                         now.month, now.day, now.hour, now.minute, now.second);
    // Files set aside within the same second would share a name, so the second gets "-2" and the
    // third "-3".
    std::string target = base;
    for (int n = 2; DurableFiles::Identify(target); ++n) target = base + "-" + std::to_string(n);
    if (!DurableFiles::Rename(path, target))
        return std::nullopt;
    SyncFolder();
    return target;
}

void SaveFileStore::SyncFolder() const {
    DurableFiles::SyncFolder(Files::DataPath());
}

// The process number in a name is not compared with the running one, so this must not be called
// while a write is staged.
void SaveFileStore::RemoveStaleTemporaries() {
    const std::string& folder = Files::DataPath();
    for (const auto& name : Files::ListFolder(folder)) {
        if (IsStaleTemporary(name))
            DurableFiles::Remove(folder + "/" + name);
    }
}

}  // namespace fb
