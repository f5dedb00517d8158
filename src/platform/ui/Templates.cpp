/*
 * Turns JSON templates into trees of objects. Load finds the file and returns its parsed tree,
 * from a mutex-guarded cache when the file has not changed, and Parse rejects text that is
 * malformed or nested too deeply. Instantiate runs a Builder over the tree, then resolves
 * references, and only then applies the active flags, the root's last. Templates within templates
 * go through a Builder and context of their own, and their flags are passed outwards. SpritesOf
 * walks the same parsed trees without building anything.
 */
#include "platform/ui/Templates.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/device/Log.h"
#include "platform/object/ComponentRegistry.h"
#include "platform/object/TemplateContext.h"
#include "platform/object/World.h"
#include "platform/resources/ResourceStore.h"

namespace fb {
namespace {

using Json = nlohmann::ordered_json;
// The limit on templates within templates, without which one that includes itself would never end.
constexpr int kMaxNesting = 16;

void ReadRect(const Json& _r, RectTransform& _t, TemplateContext& _ctx) {
    if (!_r.is_object()) {
        _ctx.Warn("\"rect\" should be an object");
        return;
    }
    // The keys are applied in this fixed order, whatever their order in the JSON. Stretch comes
    // first, so explicit anchors or offsets can still adjust it.
    bool stretch = false;
    if (_ctx.Read(_r, "stretch", stretch) && stretch)
        _t.Stretch();
    Vec2 v;
    if (_ctx.Read(_r, "anchorMin", v))
        _t.SetAnchorMin(v);
    if (_ctx.Read(_r, "anchorMax", v))
        _t.SetAnchorMax(v);
    if (_ctx.Read(_r, "pivot", v))
        _t.SetPivot(v);
    if (_ctx.Read(_r, "sizeDelta", v))
        _t.SetSizeDelta(v);
    if (_ctx.Read(_r, "anchoredPosition", v))
        _t.SetAnchoredPosition(v);
    if (_ctx.Read(_r, "offsetMin", v))
        _t.SetOffsetMin(v);
    if (_ctx.Read(_r, "offsetMax", v))
        _t.SetOffsetMax(v);
    if (_r.contains("scale")) {
        Vec3 s = _t.localScale();
        // A single number scales x and y alike and leaves z at 1: 2 becomes (2, 2, 1).
        if (TemplateContext::IsNumber(_r["scale"]))
            s = {TemplateContext::Float(_r["scale"]), TemplateContext::Float(_r["scale"]), 1};
        else
            _ctx.Read(_r, "scale", s);
        _t.SetLocalScale(s);
    }
    _ctx.Read(_r, "z", _t.localZ);
}

// How deep objects and lists nest in _j, walked without recursion: the text may be hostile.
int NestingDepth(const Json& _j) {
    // Plain values do not count: {"a": [1]} has a depth of 2, one for the object and one for the
    // list.
    int deepest = 0;
    std::vector<std::pair<const Json*, int>> stack = {{&_j, 1}};
    while (!stack.empty()) {
        auto [j, depth] = stack.back();
        stack.pop_back();
        if (!j->is_structured())
            continue;
        deepest = std::max(deepest, depth);
        // Stops at the first branch past the limit. The exact depth no longer matters, since the
        // caller only compares it with the limit.
        if (depth > TemplateContext::kMaxDepth)
            return depth;
        for (const Json& child : *j) stack.push_back({&child, depth + 1});
    }
    return deepest;
}

// Builds the objects of one template. Active flags are gathered rather than applied, so whoever
// runs the Builder must apply activeFlags and rootActive once references are resolved.
class Builder {
public:
    explicit Builder(TemplateContext& _ctx) : ctx(_ctx) {}

    // Builds _desc under _parent. _defaultName names the object when the description does not.
    // With _holdInactive the new object is switched off before anything is added to it, and its
    // own active flag is kept in rootActive for the caller to apply once everything is ready.
    Object* Build(const Json& _desc, Object* _parent, const std::string& _defaultName, int _depth,
                  bool _holdInactive) {
        if (!_desc.is_object()) {
            ctx.Error("an object description must be a JSON object, not {}", _desc.dump());
            return nullptr;
        }
        Object* o = nullptr;
        // The nested template makes the object, and the rest of this description is then laid over
        // it: a name, rect or active flag replaces what the template gave, while components and
        // children are added to its own.
        if (_desc.contains("template")) {
            o = BuildNested(_desc, _parent, _depth, _holdInactive);
            if (!o)
                return nullptr;
        } else {
            std::string name = _defaultName;
            if (_desc.contains("name") && _desc["name"].is_string())
                name = _desc["name"].get<std::string>();
            o = Object::Create(name, _parent);
            if (_holdInactive) {
                // Must come before any component is added, or components could awake in a
                // half-built tree.
                o->SetActive(false);
                rootActive = true;
            }
        }
        ctx.SetCurrent(o);
        if (_desc.contains("name") && _desc["name"].is_string())
            o->name = _desc["name"].get<std::string>();
        if (_desc.contains("rect"))
            ReadRect(_desc["rect"], o->rect, ctx);
        // When held, activeSelf() is false because of the hold and says nothing about the wanted
        // state, so the flag kept aside is the default instead.
        bool active = _holdInactive ? rootActive : o->activeSelf();
        if (ctx.Read(_desc, "active", active)) {
            if (_holdInactive)
                rootActive = active;
            else
                activeFlags.push_back({o, active});
        }
        if (_desc.contains("components"))
            AddComponents(_desc["components"], o);
        if (_desc.contains("children")) {
            const Json& kids = _desc["children"];
            if (!kids.is_array()) {
                ctx.SetCurrent(o);
                ctx.Warn("\"children\" should be a list");
            } else {
                // _depth is passed on unchanged because it counts templates, not children. A child
                // that fails to build is left out and its siblings still follow.
                for (auto& k : kids) Build(k, o, "Object", _depth, false);
            }
        }
        return o;
    }

    void AddComponents(const Json& _list, Object* _o) {
        ctx.SetCurrent(_o);
        if (!_list.is_array()) {
            ctx.Warn("\"components\" should be a list");
            return;
        }
        for (auto& c : _list) {
            ctx.SetCurrent(_o);
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                ctx.Error("a component needs a \"type\": {}", c.dump());
                continue;
            }
            std::string type = c["type"].get<std::string>();
            // An unknown type costs only that one component; the rest of the list is still added.
            auto comp = ComponentRegistry::Create(type);
            if (!comp) {
                ctx.Error("unknown component type \"{}\"", type);
                continue;
            }
            bool enabled = true;
            ctx.Read(c, "enabled", enabled);
            // The object takes ownership, so only a raw pointer is left for reading the
            // properties. They are read after the component is attached, and it is switched off
            // after that.
            Component* raw = _o->AddComponent(std::move(comp));
            raw->ReadProperties(c, ctx);
            if (!enabled)
                raw->SetEnabled(false);
        }
    }

    Object* BuildNested(const Json& _desc, Object* _parent, int _depth, bool _holdInactive) {
        if (!_desc["template"].is_string()) {
            ctx.Error("\"template\" should be a template name");
            return nullptr;
        }
        std::string name = _desc["template"].get<std::string>();
        // The outermost template is built at depth 0 and each nested one a level deeper, so a
        // template that includes itself is refused once _depth reaches 16.
        if (_depth >= kMaxNesting) {
            ctx.Error("template \"{}\" nested more than {} deep (a template that includes itself?)", name,
                      kMaxNesting);
            return nullptr;
        }
        auto asset = Templates::Load(name);
        if (!asset) {
            ctx.Error("nested template \"{}\" cannot be read", name);
            return nullptr;
        }
        // The nested template resolves its own references from its own root.
        TemplateContext inner(name, nullptr);
        Builder b(inner);
        Object* o = b.Build(*asset->root, _parent, name, _depth + 1, _holdInactive);
        if (!o)
            return nullptr;
        // References can only be resolved once the whole nested tree exists, so the root is set
        // after Build.
        inner.SetRoot(o);
        inner.ResolveAll();
        // The nested flags go in before the one the outer description may add for the same object.
        // They are applied in list order, so the outer one wins.
        for (auto& f : b.activeFlags) activeFlags.push_back(f);
        if (_holdInactive)
            rootActive = b.rootActive;
        return o;
    }

    TemplateContext& ctx;
    // An object and the active state it should get once the tree is complete.
    struct ActiveFlag {
        Object* object;
        bool active;
    };
    std::vector<ActiveFlag> activeFlags;
    bool rootActive = true;
};

}  // namespace

std::optional<TemplateAsset> Templates::Parse(const std::string& _text, const std::string& _name) {
    try {
        auto j = std::make_shared<Json>(Json::parse(_text));
        if (!j->is_object()) {
            Log::Error("Template \"{}\" is not a JSON object", _name);
            return std::nullopt;
        }
        // Checked before the tree is handed out, because Builder and CollectSprites walk it
        // recursively and rely on this bound.
        if (NestingDepth(*j) > TemplateContext::kMaxDepth) {
            Log::Error("Template \"{}\" nests objects and lists more than {} deep", _name,
                       TemplateContext::kMaxDepth);
            return std::nullopt;
        }
        return TemplateAsset{_name, j};
    } catch (const Json::exception& e) {
        Log::Error("Template \"{}\" is not valid JSON: {}", _name, e.what());
        return std::nullopt;
    }
}

namespace {

// Every node builds the same few templates again; their parsed trees are kept, keyed by the file
// they were read from and checked against its size and modification time, so that a file written
// while the game runs (a story author's edit, a test's fixture) is read afresh. The parsed tree is
// shared read-only: instantiating never changes it.
struct CachedTemplate {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    std::shared_ptr<const Json> root;
};

// A static inside a function is made on first use, and its initialisation is thread-safe, so the
// cache does not depend on start-up order.
std::mutex& CacheMutex() {
    static std::mutex m;
    return m;
}

// Hold CacheMutex for as long as the map or an iterator into it is in use.
std::map<std::string, CachedTemplate>& Cache() {
    static std::map<std::string, CachedTemplate> c;
    return c;
}

}  // namespace

namespace {

// The JSON's own depth is bounded when it is read; _nesting counts templates within templates.
void CollectSprites(const Json& _node, int _nesting, std::vector<std::string>& _out) {
    if (!_node.is_object())
        return;
    if (auto t = _node.find("template"); t != _node.end() && t->is_string() && _nesting + 1 < kMaxNesting)
        if (auto nested = Templates::Load(t->get<std::string>()))
            CollectSprites(*nested->root, _nesting + 1, _out);
    if (auto cs = _node.find("components"); cs != _node.end() && cs->is_array())
        for (auto& c : *cs)
            if (c.is_object() && c.value("type", "") == "Image")
                if (auto s = c.find("sprite");
                    s != c.end() && s->is_string() && !s->get<std::string>().empty())
                    _out.push_back(s->get<std::string>());
    if (auto ch = _node.find("children"); ch != _node.end() && ch->is_array())
        for (auto& c : *ch) CollectSprites(c, _nesting, _out);
}

}  // namespace

std::vector<std::string> Templates::SpritesOf(const std::string& _name) {
    std::vector<std::string> out;
    // A template that cannot be loaded gives an empty list.
    if (auto asset = Load(_name))
        CollectSprites(*asset->root, 0, out);
    return out;
}

std::optional<TemplateAsset> Templates::Load(const std::string& _name) {
    auto file = ResourceStore::Resolve("templates/" + _name, ResourceKind::Text);
    if (!file) {
        Log::Error("Template \"{}\" not found in the resources", _name);
        return std::nullopt;
    }
    // With an error_code these calls report failure instead of throwing. If either fails, the file
    // has no usable stamp and the cache is neither consulted nor filled.
    std::error_code ec;
    auto size = std::filesystem::file_size(*file, ec);
    auto written = ec ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(*file, ec);
    const bool stamped = !ec;
    if (stamped) {
        // The lock covers the lookup only and is not held while the file is read and parsed. Two
        // threads may therefore parse the same template at once, and the later one's tree stays in
        // the cache.
        std::lock_guard lock(CacheMutex());
        auto it = Cache().find(*file);
        if (it != Cache().end() && it->second.size == size && it->second.written == written)
            return TemplateAsset{_name, it->second.root};
    }
    auto text = ResourceStore::LoadText("templates/" + _name);
    if (!text) {
        Log::Error("Template \"{}\" not found in the resources", _name);
        return std::nullopt;
    }
    auto asset = Parse(*text, _name);
    std::lock_guard lock(CacheMutex());
    // The stamp was taken before the text was read. If the file is written in between, the entry
    // carries the old stamp and the next Load normally reads it again. A failed parse drops the
    // old entry, so an outdated tree does not linger.
    if (asset && stamped)
        Cache()[*file] = CachedTemplate{size, written, asset->root};
    else
        Cache().erase(*file);
    return asset;
}

std::shared_ptr<AsyncRequest<TemplateAsset>> Templates::LoadAsync(const std::string& _name) {
    return World::RequestNextFrame<TemplateAsset>([_name] { return Load(_name); });
}

Object* Templates::Instantiate(const std::string& _name, Object* _parent) {
    auto asset = Load(_name);
    if (!asset)
        return nullptr;
    return Instantiate(*asset, _parent);
}

Object* Templates::InstantiateFromText(const std::string& _text, Object* _parent, const std::string& _name) {
    auto asset = Parse(_text, _name);
    if (!asset)
        return nullptr;
    return Instantiate(*asset, _parent);
}

Object* Templates::Instantiate(const TemplateAsset& _asset, Object* _parent) {
    if (!_asset.root)
        return nullptr;
    TemplateContext ctx(_asset.name, nullptr);
    Builder b(ctx);
    // The root stays inactive while the tree is built, so that nothing awakes before it is complete.
    Object* root = b.Build(*_asset.root, _parent, _asset.name, 0, true);
    if (!root)
        return nullptr;
    ctx.SetRoot(root);
    // References are resolved while the root is still inactive, so components find them set when
    // they awake.
    ctx.ResolveAll();
    // Flags below the root come first. Switching the root on last lets the whole tree come alive
    // at once, with the children meant to be off already off.
    for (auto& f : b.activeFlags) f.object->SetActive(f.active);
    root->SetActive(b.rootActive);
    return root;
}

}  // namespace fb
