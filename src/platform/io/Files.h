#pragma once
// The persistent data folder and whole-file access. Every write is atomic: the bytes go to a
// temporary file in the same folder, are flushed, renamed over the target, and the folder is flushed,
// so a crash or a full disk at any point leaves either the old file or the new one, never a mix.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fb {

class Files {
public:
    // The folder every game path is relative to. Default: $XDG_DATA_HOME/fatebook or
    // ~/.local/share/fatebook. Created on first use.
    static void SetDataPath(const std::string& _path);
    static const std::string& DataPath();
    static std::string DefaultDataPath();

    // Paths below are absolute or full; use DataPath() + "/name" for the data folder.
    static bool Exists(const std::string& _path);
    static std::optional<std::string> ReadText(const std::string& _path);  // strips a UTF-8 BOM
    static std::optional<std::vector<uint8_t>> ReadBytes(const std::string& _path);
    static bool WriteText(const std::string& _path, const std::string& _text);  // UTF-8, no BOM
    static bool WriteBytes(const std::string& _path, const void* _data, size_t _size);
    static bool Copy(const std::string& _from, const std::string& _to);  // atomic at the target
    static bool Delete(const std::string& _path);
    static bool Rename(const std::string& _from, const std::string& _to);
    static bool CreateFolder(const std::string& _path);
    static std::vector<std::string> ListFolder(const std::string& _path);  // names, sorted

    // For tests of interrupted writes: when set, WriteBytes stops after writing this many bytes
    // of the temporary file and reports failure, as a crash or a full disk would.
    static void SimulateWriteFailureAfter(std::optional<size_t> _bytes);
};

}  // namespace fb
