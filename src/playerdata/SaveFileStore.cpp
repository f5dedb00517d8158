#include "playerdata/SaveFileStore.h"

#include <fmt/format.h>

#include <cctype>
#include <string_view>

#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/io/Files.h"

namespace fb {
namespace {

constexpr const char* kBackupSuffix = ".bak";

bool AllDigits(std::string_view _s) {
    if (_s.empty())
        return false;
    for (char c : _s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// "KEZ_data.kez", "prefs.kez", ..., "12.kez", each possibly followed by ".bak".
bool IsSaveFileName(std::string_view _name) {
    if (_name.ends_with(kBackupSuffix))
        _name.remove_suffix(4);
    for (std::string_view fixed :
         {"KEZ_data.kez", "prefs.kez", "videoOptions.kez", "extraOptions.kez", "trophies.kez"})
        if (_name == fixed)
            return true;
    return _name.ends_with(".kez") && AllDigits(_name.substr(0, _name.size() - 4));
}

// The temporary names of the atomic writes: "<target>.tmp<pid>_<counter>".
bool IsStaleTemporary(std::string_view _name) {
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

}  // namespace

SaveFileStore::SaveFileStore(SaveScrambler _scrambler) : scrambler(_scrambler) {}

std::string SaveFileStore::PathOf(const std::string& _fileName) {
    return Files::DataPath() + _fileName;
}

bool SaveFileStore::Exists(const std::string& _fileName) const {
    return Files::Exists(PathOf(_fileName));
}

std::string SaveFileStore::Encode(const Json& _record) const {
    return EncodeJsonText(SaveJson::Dump(_record));
}

std::string SaveFileStore::EncodeJsonText(const std::string& _json) const {
    // The dumps never yield invalid UTF-8, so the scrambling cannot fail here.
    return scrambler.Apply(_json).value_or(std::string());
}

std::optional<SaveFileStore::Json> SaveFileStore::Decode(const std::string& _text,
                                                         std::string& _error) const {
    auto plain = scrambler.Apply(_text);
    if (!plain) {
        _error = "not valid UTF-8";
        return std::nullopt;
    }
    return SaveJson::Parse(*plain, _error);
}

std::optional<SaveFileStore::Json> SaveFileStore::ReadAndDecode(const std::string& _path,
                                                                std::string& _error) const {
    auto text = Files::ReadText(_path);
    if (!text) {
        _error = "cannot be read";
        return std::nullopt;
    }
    return Decode(*text, _error);
}

SaveFileStore::ReadOutcome SaveFileStore::Read(const std::string& _fileName, const Accept& _accept) {
    const std::string path = PathOf(_fileName);
    if (!Files::Exists(path))
        return ReadOutcome::Missing;

    std::string error;
    auto json = ReadAndDecode(path, error);
    if (json && _accept(*json, error))
        return ReadOutcome::Read;

    auto aside = SetAside(_fileName, "broken");
    Log::Error("PlayerDataMgr: the save file {} is broken ({}); kept aside as {}", path, error,
               aside.value_or("(could not be renamed)"));

    const std::string backup = _fileName + kBackupSuffix;
    const std::string backupPath = PathOf(backup);
    if (!Files::Exists(backupPath))
        return ReadOutcome::Broken;
    std::string backupError;
    auto older = ReadAndDecode(backupPath, backupError);
    if (!older || !_accept(*older, backupError)) {
        auto backupAside = SetAside(backup, "broken");
        Log::Error("PlayerDataMgr: its last good copy {} is broken too ({}); kept aside as {}", backupPath,
                   backupError, backupAside.value_or("(could not be renamed)"));
        return ReadOutcome::Broken;
    }
    // Put the good copy back under the real name: a missing file means something else at start.
    if (!Files::Copy(backupPath, path))
        Log::Error("PlayerDataMgr: cannot restore {} from {}", path, backupPath);
    Log::Warning("PlayerDataMgr: {} restored from its last good copy", path);
    return ReadOutcome::ReadFromBackup;
}

bool SaveFileStore::Write(const std::string& _fileName, const Json& _record) {
    return WriteJsonText(_fileName, SaveJson::Dump(_record));
}

bool SaveFileStore::WriteJsonText(const std::string& _fileName, const std::string& _json) {
    const std::string path = PathOf(_fileName);
    const std::string backupPath = path + kBackupSuffix;
    if (Files::Exists(path)) {
        if (!Files::Copy(path, backupPath))
            Log::Warning("PlayerDataMgr: cannot keep a copy of {} before replacing it", path);
    } else if (Files::Exists(backupPath)) {
        // A copy without its file belongs to an earlier life of this name; it must never be taken
        // for this file's last good copy, and it is not ours to delete.
        auto aside = SetAside(_fileName + kBackupSuffix, "orphan");
        Log::Warning("PlayerDataMgr: {} had no file of its own; kept aside as {}", backupPath,
                     aside.value_or("(could not be renamed)"));
    }
    if (!Files::WriteText(path, EncodeJsonText(_json))) {
        Log::Error("PlayerDataMgr: cannot write {}; the progress of this change is only in memory", path);
        return false;
    }
    return true;
}

bool SaveFileStore::MoveOver(const std::string& _from, const std::string& _to) {
    bool ok = true;
    for (const char* suffix : {"", kBackupSuffix}) {
        const std::string from = PathOf(_from + suffix);
        const std::string to = PathOf(_to + suffix);
        if (Files::Exists(from)) {
            if (!Files::Copy(from, to)) {
                Log::Error("PlayerDataMgr: cannot copy {} over {}", from, to);
                ok = false;
            }
        } else if (Files::Exists(to)) {
            Files::Delete(to);
        }
    }
    return ok;
}

void SaveFileStore::Remove(const std::string& _fileName) {
    for (const char* suffix : {"", kBackupSuffix}) {
        const std::string path = PathOf(_fileName + suffix);
        if (Files::Exists(path) && !Files::Delete(path))
            Log::Error("PlayerDataMgr: cannot delete {}", path);
    }
}

std::optional<std::string> SaveFileStore::SetAside(const std::string& _fileName, const std::string& _reason) {
    const std::string path = PathOf(_fileName);
    const LocalDateTime now = Device::Now();
    const std::string base = fmt::format("{}.{}-{:04}{:02}{:02}-{:02}{:02}{:02}", path, _reason, now.year,
                                         now.month, now.day, now.hour, now.minute, now.second);
    std::string target = base;
    for (int n = 2; Files::Exists(target); ++n) target = base + "-" + std::to_string(n);
    if (!Files::Rename(path, target))
        return std::nullopt;
    return target;
}

void SaveFileStore::RemoveStaleTemporaries() {
    const std::string& folder = Files::DataPath();
    for (const auto& name : Files::ListFolder(folder)) {
        if (IsStaleTemporary(name))
            Files::Delete(folder + "/" + name);
    }
}

}  // namespace fb
