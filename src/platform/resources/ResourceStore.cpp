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

std::vector<std::string>& RootsRef() {
    // The build's generated resources (fonts) first, then the source tree's.
    static std::vector<std::string> roots = {std::string(FATEBOOK_BUILD_RESOURCES_DIR),
                                             std::string(FATEBOOK_SOURCE_DIR) + "/resources"};
    return roots;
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

bool IsTextExtension(const std::string& _ext) { return _ext == ".xml" || _ext == ".json" || _ext == ".txt"; }

// A resource path is a name inside the store: never absolute, never climbing out of a root.
bool SafeRelative(const std::string& _path) {
    if (_path.empty() || _path[0] == '/' || _path.find('\\') != std::string::npos) return false;
    for (auto& part : fs::path(_path))
        if (part == "..") return false;
    return true;
}

}  // namespace

void ResourceStore::ClearRoots() { RootsRef().clear(); }
void ResourceStore::AddRoot(const std::string& _folder) { RootsRef().push_back(_folder); }
const std::vector<std::string>& ResourceStore::Roots() { return RootsRef(); }

std::optional<std::string> ResourceStore::Resolve(const std::string& _path, ResourceKind _kind) {
    if (!SafeRelative(_path)) return std::nullopt;
    std::error_code ec;
    for (auto& root : RootsRef()) {
        for (auto& ext : Extensions(_kind)) {
            fs::path p = fs::path(root) / (_path + ext);
            if (fs::is_regular_file(p, ec)) return p.string();
        }
    }
    return std::nullopt;
}

std::optional<std::string> ResourceStore::LoadText(const std::string& _path) {
    auto file = Resolve(_path, ResourceKind::Text);
    if (!file) return std::nullopt;
    return Files::ReadText(*file);
}

std::optional<std::vector<uint8_t>> ResourceStore::LoadBytes(const std::string& _path, ResourceKind _kind) {
    auto file = Resolve(_path, _kind);
    if (!file) return std::nullopt;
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
    if (!SafeRelative(_folder)) return {};
    std::error_code ec;
    for (auto& root : RootsRef()) {
        fs::path dir = fs::path(root) / _folder;
        if (!fs::is_directory(dir, ec)) continue;
        for (auto& e : fs::directory_iterator(dir, ec)) {
            if (!e.is_regular_file() || !IsTextExtension(e.path().extension().string())) continue;
            std::string name = e.path().stem().string();
            if (byName.count(name)) continue;
            if (auto text = Files::ReadText(e.path().string())) byName.emplace(name, std::move(*text));
        }
    }
    std::vector<NamedText> out;
    for (auto& [name, text] : byName) out.push_back({name, std::move(text)});
    return out;
}

}  // namespace fb
