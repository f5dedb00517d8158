#include "platform/resources/ResourceStore.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/device/Log.h"
#include "platform/io/Files.h"
#include "platform/object/World.h"

namespace fb {
namespace fs = std::filesystem;
namespace {

// The roots a world starts with, and the files names were found at under them: a node change
// looks the same interface pictures and templates up again, and every root and extension tried
// before the one that answers is a stat. A file found is checked again (one stat) before it is
// given, so one removed while the game runs is looked for afresh; a name not found is not kept.
struct WorldRoots {
    std::vector<std::string> roots = ResourceStore::DefaultRoots();
    std::map<std::pair<ResourceKind, std::string>, std::string> found;
};

// Roots are kept by the running world; without one (start-up, tools) the defaults are read.
const std::vector<std::string>& RootsRef() {
    if (World::HasCurrent())
        return World::Current().Local<WorldRoots>().roots;
    return ResourceStore::DefaultRoots();
}
std::vector<std::string>& WorldRootsRef() {
    auto& w = World::Current().Local<WorldRoots>();
    w.found.clear();  // the roots change
    return w.roots;
}

fs::path ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

const std::vector<std::string>& Extensions(ResourceKind _kind) {
    static const std::map<ResourceKind, std::vector<std::string>> table = {
        {ResourceKind::Text, {".xml", ".json", ".txt", ""}},
        {ResourceKind::Picture, {".png", ".jpg", ".jpeg", ".webp"}},
        {ResourceKind::Audio, {".ogg", ".wav", ".flac", ".mp3"}},
        {ResourceKind::Template, {".json"}},
        {ResourceKind::Particle, {".json"}},
        {ResourceKind::Font, {".ttf", ".otf"}},
        {ResourceKind::Any, {"", ".xml", ".json", ".txt", ".png", ".jpg", ".ogg", ".wav", ".ttf", ".otf"}},
    };
    return table.at(_kind);
}

bool IsTextExtension(const std::string& _ext) {
    return _ext == ".xml" || _ext == ".json" || _ext == ".txt";
}

// A resource path is a name inside the store: never absolute, never climbing out of a root.
bool SafeRelative(const std::string& _path) {
    if (_path.empty() || _path[0] == '/' || _path.find('\\') != std::string::npos)
        return false;
    for (auto& part : fs::path(_path))
        if (part == "..")
            return false;
    return true;
}

}  // namespace

std::vector<std::string> ResourceStore::RootsFor(const std::string& _executableDir) {
    // Installed: <prefix>/bin/fatebook with <prefix>/share/fatebook/{generated,resources}; the
    // generated resources (fonts, made pictures and sounds) in front, as in the build.
    std::error_code ec;
    fs::path share = fs::path(_executableDir) / ".." / "share" / "fatebook";
    if (!_executableDir.empty() && fs::is_directory(share / "resources", ec))
        return {fs::weakly_canonical(share / "generated", ec).string(),
                fs::weakly_canonical(share / "resources", ec).string()};
    // A build tree (the game, its tests and tools): the build's generated resources, then the source
    // tree's.
    return {std::string(FATEBOOK_BUILD_RESOURCES_DIR), std::string(FATEBOOK_SOURCE_DIR) + "/resources"};
}

const std::vector<std::string>& ResourceStore::DefaultRoots() {
    static const std::vector<std::string> roots = RootsFor(ExecutableDir().string());
    return roots;
}

void ResourceStore::ClearRoots() {
    if (!World::HasCurrent()) {
        Log::Error("Resource roots can only change in a running world");
        return;
    }
    WorldRootsRef().clear();
}
void ResourceStore::AddRoot(const std::string& _folder) {
    if (!World::HasCurrent()) {
        Log::Error("Resource roots can only change in a running world");
        return;
    }
    WorldRootsRef().push_back(_folder);
}
const std::vector<std::string>& ResourceStore::Roots() {
    return RootsRef();
}

std::optional<std::string> ResourceStore::Resolve(const std::string& _path, ResourceKind _kind) {
    if (!SafeRelative(_path))
        return std::nullopt;
    std::error_code ec;
    WorldRoots* world = World::HasCurrent() ? &World::Current().Local<WorldRoots>() : nullptr;
    if (world) {
        auto it = world->found.find({_kind, _path});
        if (it != world->found.end()) {
            if (fs::is_regular_file(it->second, ec))
                return it->second;
            world->found.erase(it);
        }
    }
    for (auto& root : RootsRef()) {
        for (auto& ext : Extensions(_kind)) {
            fs::path p = fs::path(root) / (_path + ext);
            if (fs::is_regular_file(p, ec)) {
                if (world)
                    world->found[{_kind, _path}] = p.string();
                return p.string();
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> ResourceStore::LoadText(const std::string& _path) {
    auto file = Resolve(_path, ResourceKind::Text);
    if (!file)
        return std::nullopt;
    return Files::ReadText(*file);
}

std::optional<std::vector<uint8_t>> ResourceStore::LoadBytes(const std::string& _path, ResourceKind _kind) {
    auto file = Resolve(_path, _kind);
    if (!file)
        return std::nullopt;
    return Files::ReadBytes(*file);
}

std::shared_ptr<AsyncRequest<std::string>> ResourceStore::LoadTextAsync(const std::string& _path) {
    return World::RequestNextFrame<std::string>([_path] { return LoadText(_path); });
}

std::shared_ptr<AsyncRequest<std::vector<uint8_t>>> ResourceStore::LoadBytesAsync(const std::string& _path,
                                                                                  ResourceKind _kind) {
    return World::RequestNextFrame<std::vector<uint8_t>>([_path, _kind] { return LoadBytes(_path, _kind); });
}

std::vector<ResourceStore::NamedText> ResourceStore::LoadAllTexts(const std::string& _folder) {
    std::map<std::string, std::string> byName;  // first root wins, then name order
    if (!SafeRelative(_folder))
        return {};
    std::error_code ec;
    for (auto& root : RootsRef()) {
        fs::path dir = fs::path(root) / _folder;
        if (!fs::is_directory(dir, ec))
            continue;
        for (auto& e : fs::directory_iterator(dir, ec)) {
            if (!e.is_regular_file() || !IsTextExtension(e.path().extension().string()))
                continue;
            std::string name = e.path().stem().string();
            if (byName.count(name))
                continue;
            if (auto text = Files::ReadText(e.path().string()))
                byName.emplace(name, std::move(*text));
        }
    }
    std::vector<NamedText> out;
    for (auto& [name, text] : byName) out.push_back({name, std::move(text)});
    return out;
}

}  // namespace fb
