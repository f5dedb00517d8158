/*
 * Reads the JSON texts that describe the story packs and works out which archives a character
 * still has to download. MakePlan joins the pieces: CheckOrder gives the character's pack names,
 * IsNeeded compares the installed version with the table of contents, and PacksConfig::ArchiveUrl
 * turns each needed pack into addresses. The parsers share one convention: a text that breaks the
 * form gives an empty optional and a reason in _error, so a caller does not receive a half-filled
 * object.
 */
#include "packs/PackCatalogue.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <set>

#include "core/KEZUtility.h"
#include "platform/device/Log.h"
#include "platform/io/Files.h"
#include "platform/resources/ResourceStore.h"

namespace fb {

using nlohmann::json;

namespace {

bool IsInt32(const json& _v) {
    if (!_v.is_number_integer())
        return false;
    // The library stores a parsed non-negative integer as unsigned, so this branch has to come
    // first: read as int64_t, a value above that type's maximum would wrap to a negative number.
    // 2147483647 passes and 2147483648 is refused.
    if (_v.is_number_unsigned())
        return _v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    int64_t x = _v.get<int64_t>();
    return x >= std::numeric_limits<int32_t>::min() && x <= std::numeric_limits<int32_t>::max();
}

std::optional<json> ParseObject(const std::string& _text, std::string* _error) {
    // The third argument turns parse exceptions off; broken text then comes back as a discarded
    // value, which the next test catches together with valid JSON that is not an object.
    json j = json::parse(_text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (_error)
            *_error = "not a JSON object";
        return std::nullopt;
    }
    return j;
}

std::string Replace(std::string _s, const std::string& _what, const std::string& _with) {
    // The search goes on behind the inserted text, so a replacement that contains the placeholder
    // itself is not replaced again and cannot loop.
    for (size_t at = _s.find(_what); at != std::string::npos; at = _s.find(_what, at + _with.size()))
        _s.replace(at, _what.size(), _with);
    return _s;
}

}  // namespace

PacksVersionsToc::PacksVersionsToc(const std::map<std::string, int32_t>& _versions) {
    // The two arrays are filled in step, so equal indexes belong together; the map's order leaves
    // the names sorted.
    for (const auto& [name, version] : _versions) {
        packsNames.push_back(name);
        packsVersions.push_back(version);
    }
}

std::optional<PacksVersionsToc> PacksVersionsToc::Parse(const std::string& _text, std::string* _error) {
    auto j = ParseObject(_text, _error);
    if (!j)
        return std::nullopt;
    auto fail = [&](const std::string& _why) -> std::optional<PacksVersionsToc> {
        if (_error)
            *_error = _why;
        return std::nullopt;
    };
    if (!j->contains("packsNames") || !(*j)["packsNames"].is_array())
        return fail("packsNames is not an array");
    if (!j->contains("packsVersions") || !(*j)["packsVersions"].is_array())
        return fail("packsVersions is not an array");
    const json& names = (*j)["packsNames"];
    const json& versions = (*j)["packsVersions"];
    if (names.size() != versions.size())
        return fail("packsNames and packsVersions differ in length");
    PacksVersionsToc toc;
    std::set<std::string> seen;
    for (size_t i = 0; i < names.size(); ++i) {
        if (!names[i].is_string())
            return fail("packsNames[" + std::to_string(i) + "] is not a text");
        if (!IsInt32(versions[i]))
            return fail("packsVersions[" + std::to_string(i) + "] is not a 32-bit integer");
        std::string n = names[i].get<std::string>();
        // insert reports false for a name already seen. Without this check ToDict would quietly
        // keep the later of the two versions.
        if (!seen.insert(n).second)
            return fail("the pack " + n + " is named twice");
        toc.packsNames.push_back(n);
        toc.packsVersions.push_back(versions[i].get<int32_t>());
    }
    return toc;
}

std::map<std::string, int32_t> PacksVersionsToc::ToDict() const {
    std::map<std::string, int32_t> d;
    // Relies on both arrays having the same length, which Parse checks and the map constructor
    // gives; a hand-filled object must keep to it too, as the index comes from packsNames alone.
    for (size_t i = 0; i < packsNames.size(); ++i) d[packsNames[i]] = packsVersions[i];
    return d;
}

std::optional<PacksConfig> PacksConfig::Parse(const std::string& _text, std::string* _error) {
    auto j = ParseObject(_text, _error);
    if (!j)
        return std::nullopt;
    PacksConfig c;
    for (auto [key, field] : {std::pair{"tocUrl", &c.tocUrl}, std::pair{"manifestUrl", &c.manifestUrl},
                              std::pair{"archiveUrl", &c.archiveUrl}, std::pair{"caFile", &c.caFile}}) {
        // Each of the four keys may be absent and then leaves its field empty, but a key that is
        // present with another type refuses the whole configuration.
        if (!j->contains(key))
            continue;
        if (!(*j)[key].is_string()) {
            if (_error)
                *_error = std::string(key) + " is not a text";
            return std::nullopt;
        }
        *field = (*j)[key].get<std::string>();
    }
    // No table of contents means no pack server: the packs installed are played as they are.
    if (!c.tocUrl.empty() && c.archiveUrl.find("{pack}") == std::string::npos) {
        if (_error)
            *_error = "an archiveUrl with {pack} is required beside the tocUrl";
        return std::nullopt;
    }
    return c;
}

PacksConfig PacksConfig::ForServer(const std::string& _baseUrl, const std::string& _caFile) {
    std::string base = _baseUrl;
    // Without the final slash the file names below would run into the last part of the base.
    if (base.empty() || base.back() != '/')
        base += '/';
    PacksConfig c;
    c.tocUrl = base + "packsVersionsToc.kez";
    c.manifestUrl = base + "packs.json";
    c.archiveUrl = base + "download/{pack}_{n}.zip";
    c.caFile = _caFile;
    return c;
}

std::string PacksConfig::ArchiveUrl(const std::string& _pack, int _n) const {
    // The pack name goes in first, then the number: with the pattern "download/{pack}_{n}.zip",
    // pack "A" and number 2 give "download/A_2.zip".
    return Replace(Replace(archiveUrl, "{pack}", _pack), "{n}", std::to_string(_n));
}

std::optional<PackCatalogue> PackCatalogue::Parse(const std::string& _text, std::string* _error) {
    auto j = ParseObject(_text, _error);
    if (!j)
        return std::nullopt;
    auto fail = [&](const std::string& _why) -> std::optional<PackCatalogue> {
        if (_error)
            *_error = _why;
        return std::nullopt;
    };
    PackCatalogue cat;
    if (!j->contains("basePack") || !(*j)["basePack"].is_string())
        return fail("basePack is not a text");
    cat.base = (*j)["basePack"].get<std::string>();
    // PackKind::Base has no entry here, so a pack listed with any kind outside these four is
    // refused; the base pack is given by basePack instead.
    static const std::map<std::string, PackKind> kinds = {{"backs", PackKind::Backs},
                                                          {"movies", PackKind::Movies},
                                                          {"shared", PackKind::Shared},
                                                          {"narratives", PackKind::Narratives}};
    if (!j->contains("packs") || !(*j)["packs"].is_array())
        return fail("packs is not an array");
    for (const json& p : (*j)["packs"]) {
        // The order of these tests matters: each type check guards the read after it. At least one
        // archive is required, since a needed pack with none would add nothing to a plan and pass
        // for up to date.
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("kind") ||
            !p["kind"].is_string() || !kinds.count(p["kind"].get<std::string>()) || !p.contains("archives") ||
            !IsInt32(p["archives"]) || p["archives"].get<int32_t>() < 1)
            return fail("a pack without a name, a known kind and a number of archives");
        cat.packs.push_back({p["name"].get<std::string>(), kinds.at(p["kind"].get<std::string>()),
                             p["archives"].get<int32_t>()});
    }
    if (!j->contains("checkOrder") || !(*j)["checkOrder"].is_object())
        return fail("checkOrder is not an object");
    // Comes after the packs are read, because Find searches them. The name is stored with "{Lang}"
    // still in it, as CheckOrder fills in the language later; the lookup here uses the Eng form.
    for (auto& [who, list] : (*j)["checkOrder"].items()) {
        if (!list.is_array())
            return fail("the check order of " + who + " is not an array");
        for (const json& n : list) {
            if (!n.is_string())
                return fail("the check order of " + who + " holds a non-text");
            std::string name = n.get<std::string>();
            if (!cat.Find(Replace(name, "{Lang}", "Eng")))
                return fail("the check order of " + who + " names " + name + ", not a pack");
            cat.order[who].push_back(name);
        }
    }
    return cat;
}

std::optional<PackCatalogue> PackCatalogue::LoadBuiltIn(std::string* _error) {
    auto text = ResourceStore::LoadText("PacksCatalogue");
    if (!text) {
        if (_error)
            *_error = "the resource PacksCatalogue is missing";
        return std::nullopt;
    }
    return Parse(*text, _error);
}

// The pointer leads into the packs vector, so it must not outlive the catalogue or be kept across
// an assignment to it. If a name is listed twice, the first entry wins.
const PackInfo* PackCatalogue::Find(const std::string& _pack) const {
    for (const PackInfo& p : packs)
        if (p.name == _pack)
            return &p;
    return nullptr;
}

// A character without an entry gives an empty list, which MakePlan turns into an empty plan, so
// nothing is downloaded for it.
std::vector<std::string> PackCatalogue::CheckOrder(int _pgIndex, CurrentLang _lang) const {
    std::vector<std::string> out;
    auto it = order.find(KEZUtility::GetPgNameByIndex(_pgIndex));
    if (it == order.end())
        return out;
    for (const std::string& n : it->second)
        out.push_back(Replace(n, "{Lang}", _lang == CurrentLang::ita ? "Ita" : "Eng"));
    return out;
}

bool PackCatalogue::IsNeeded(const std::string& _pack, const std::map<std::string, int32_t>& _tocDict,
                             std::optional<int32_t> _installed) {
    if (!_installed)
        return true;
    auto it = _tocDict.find(_pack + "Version");
    // A pack the table does not name counts as version 0. The comparison is strict: with 4 in the
    // table, an installed 3 is fetched, while 4 or a newer 5 is left alone.
    int32_t current = it == _tocDict.end() ? 0 : it->second;
    return *_installed < current;
}

// Builds the download list for one character. The installed versions come in through a function,
// so the plan itself reads no files. Packs are sorted into four lists by kind but keep the check
// order within each. A pack that is needed contributes all its archives, numbered from 1: one of 2
// archives and one of 3 give a count of 5.
PackPlan PackCatalogue::MakePlan(
    int _pgIndex, CurrentLang _target, const std::map<std::string, int32_t>& _tocDict,
    const std::function<std::optional<int32_t>(const std::string&)>& _installedVersion,
    const PacksConfig& _config) const {
    PackPlan plan;
    for (const std::string& name : CheckOrder(_pgIndex, _target)) {
        const PackInfo* p = Find(name);
        if (!p || !IsNeeded(name, _tocDict, _installedVersion(name)))
            continue;
        std::vector<std::string>* list = p->kind == PackKind::Backs    ? &plan.backs
                                         : p->kind == PackKind::Movies ? &plan.movies
                                         : p->kind == PackKind::Shared ? &plan.shared
                                                                       : &plan.narratives;
        for (int k = 1; k <= p->archives; ++k) list->push_back(_config.ArchiveUrl(name, k));
        plan.count += p->archives;
    }
    return plan;
}

std::string PackVersions::VersionFilePath(const std::string& _pack) {
    return Files::DataPath() + "/AssetBundles/" + _pack + "Version.kez";
}

bool PackVersions::BundleFileVersionExist(const std::string& _pack) {
    return Files::Exists(VersionFilePath(_pack));
}

std::optional<int32_t> PackVersions::Installed(const std::string& _pack) {
    std::string path = VersionFilePath(_pack);
    if (!Files::Exists(path))
        return std::nullopt;
    auto text = Files::ReadText(path);
    std::string why;
    // A file that exists but cannot be read leaves text empty and takes the same path as broken
    // JSON: logged, then treated as not installed.
    auto j = text ? ParseObject(*text, &why) : std::nullopt;
    if (!j || !j->contains("version") || !IsInt32((*j)["version"])) {
        Log::Error("Packs: the version file {} cannot be read; the pack is fetched again", path);
        return std::nullopt;
    }
    return (*j)["version"].get<int32_t>();
}

int32_t PackVersions::GetBundleVersion(const std::string& _pack) {
    if (!BundleFileVersionExist(_pack)) {
        Log::Error("Bundle Version File does NOT EXIST.");
        return 0;
    }
    // A result of 0 can mean a missing file, an unreadable one or a real version 0; Installed is
    // the call that keeps a real 0 apart.
    return Installed(_pack).value_or(0);
}

// Indexes the manifest by bare file name, the key under which the shop panel looks up a downloaded
// archive. A pack entry without an archives array is skipped, but one malformed archive refuses
// the whole manifest, so a partly checked set is not returned.
std::optional<std::map<std::string, ArchiveFacts>> ParsePacksManifest(const std::string& _text,
                                                                      std::string* _error) {
    auto j = ParseObject(_text, _error);
    if (!j)
        return std::nullopt;
    std::map<std::string, ArchiveFacts> out;
    auto add = [&](const json& _archive) {
        if (!_archive.is_object() || !_archive.contains("file") || !_archive["file"].is_string() ||
            !_archive.contains("bytes") || !_archive["bytes"].is_number_unsigned() ||
            !_archive.contains("sha256") || !_archive["sha256"].is_string())
            return false;
        std::string file = _archive["file"].get<std::string>();
        // Keeps what follows the last slash: "x/A_1.zip" becomes "A_1.zip". With no slash, npos +
        // 1 wraps to 0 and the name stays whole. Two archives with the same file name would share
        // one entry, the later replacing the earlier.
        file = file.substr(file.find_last_of('/') + 1);
        out[file] = {_archive["bytes"].get<uint64_t>(), _archive["sha256"].get<std::string>()};
        return true;
    };
    if (!j->contains("packs") || !(*j)["packs"].is_array()) {
        if (_error)
            *_error = "packs is not an array";
        return std::nullopt;
    }
    for (const json& p : (*j)["packs"]) {
        if (!p.is_object() || !p.contains("archives") || !p["archives"].is_array())
            continue;
        for (const json& a : p["archives"])
            if (!add(a)) {
                if (_error)
                    *_error = "an archive without file, bytes and sha256";
                return std::nullopt;
            }
    }
    return out;
}

}  // namespace fb
