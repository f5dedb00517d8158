#pragma once
// The built-in resource store: the application's own files (node files, strings, templates,
// pictures, clips), addressed by path without extension ("Nodes/n0001", "sfx/Interface/1_1_click").
// Several roots may be mounted; the first that holds a path wins, so a build folder with generated
// resources can sit in front of the source tree.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fb {

template <typename T>
struct AsyncRequest;

enum class ResourceKind { Text, Picture, Audio, Template, Particle, Font, Any };

class ResourceStore {
public:
    // The roots belong to the current world: a world starts with DefaultRoots(), and what a test
    // mounts goes away with its world. Without a world the defaults are used and cannot be changed.
    static void ClearRoots();
    static void AddRoot(const std::string& _folder);
    static const std::vector<std::string>& Roots();
    // Found from where the executable is: an installed <prefix>/share/fatebook when the executable
    // sits in <prefix>/bin, else the build tree's generated resources and the source tree's.
    static const std::vector<std::string>& DefaultRoots();
    static std::vector<std::string> RootsFor(const std::string& _executableDir);

    // Full file path of a resource of the kind, or nothing. The extension is chosen by kind.
    static std::optional<std::string> Resolve(const std::string& _path, ResourceKind _kind);
    static std::optional<std::string> LoadText(const std::string& _path);
    static std::optional<std::vector<uint8_t>> LoadBytes(const std::string& _path, ResourceKind _kind);
    // The same, completed on a later frame; an empty result when the resource is missing.
    static std::shared_ptr<AsyncRequest<std::string>> LoadTextAsync(const std::string& _path);
    static std::shared_ptr<AsyncRequest<std::vector<uint8_t>>> LoadBytesAsync(const std::string& _path,
                                                                              ResourceKind _kind);

    struct NamedText {
        std::string name;  // file name without extension
        std::string text;
    };
    // Every text resource directly in the folder, in name order (stable across runs and machines).
    static std::vector<NamedText> LoadAllTexts(const std::string& _folder);
};

}  // namespace fb
