/*
 * Turns the JSON properties of a template into component fields, in two stages. The Read overloads
 * convert a value at once, and on a missing key or a wrong type leave the field as it was, with a
 * warning in the second case. References and event actions are parsed at once but queued through
 * DeferRef, since the objects they name may not exist yet. ResolveAll then runs the queue, so it
 * must be called after the tree is complete and while the context and the bound fields are still
 * in place, as the queued functions hold their addresses.
 */
#include "platform/object/TemplateContext.h"

#include "platform/object/ComponentRegistry.h"

namespace fb {
namespace {

// Checks every element before a reader writes anything, so one bad element leaves the whole
// vector, colour or rectangle untouched. It is also what allows At to take each number without a
// further test.
bool NumberArray(const nlohmann::ordered_json& _v, size_t _min, size_t _max) {
    if (!_v.is_array() || _v.size() < _min || _v.size() > _max)
        return false;
    for (auto& e : _v)
        if (!TemplateContext::IsNumber(e))
            return false;
    return true;
}

// An element of an array NumberArray accepted.
float At(const nlohmann::ordered_json& _v, size_t _i) {
    return TemplateContext::Float(_v[_i]);
}

int HexDigit(char _c) {
    if (_c >= '0' && _c <= '9')
        return _c - '0';
    if (_c >= 'a' && _c <= 'f')
        return _c - 'a' + 10;
    if (_c >= 'A' && _c <= 'F')
        return _c - 'A' + 10;
    return -1;
}

// Writes _out only on success. "#FF8000" gives 1, 128/255 (about 0.502) and 0, with alpha left at
// 1; the nine-character form supplies alpha as a fourth pair.
bool ParseHexColor(const std::string& _s, Color& _out) {
    if (_s.size() != 7 && _s.size() != 9)
        return false;
    if (_s[0] != '#')
        return false;
    float v[4] = {1, 1, 1, 1};
    // i is 0, 2, 4 and, for nine characters, 6; the digits of a pair sit at i + 1 and i + 2, past
    // the '#'.
    for (size_t i = 0; i + 1 < _s.size(); i += 2) {
        int hi = HexDigit(_s[i + 1]), lo = HexDigit(_s[i + 2]);
        if (hi < 0 || lo < 0)
            return false;
        v[i / 2] = float(hi * 16 + lo) / 255.f;
    }
    _out = {v[0], v[1], v[2], v[3]};
    return true;
}

}  // namespace

std::optional<double> TemplateContext::Number(const Json& _v) {
    if (!_v.is_number())
        return std::nullopt;
    double d = _v.get<double>();
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused too. The limits themselves are accepted.
    if (!(d >= -kMaxNumber && d <= kMaxNumber))
        return std::nullopt;
    return d;
}

TemplateContext::TemplateContext(std::string _templateName, Object* _root)
    : name(std::move(_templateName)), rootObj(_root), currentObj(_root) {}

std::string TemplateContext::CurrentPath() const {
    return currentObj ? currentObj->Path() : std::string("?");
}

Object* TemplateContext::FindObject(std::string_view _path) const {
    return FindObjectFrom(currentObj, _path);
}

// Walks the path one part at a time and gives null as soon as a part finds nothing. From Icon
// under Panel, "../Title" goes up to Panel and then looks for Title. An empty path gives _from
// itself, "/" the root, and empty parts, as in "a//b", are skipped.
Object* TemplateContext::FindObjectFrom(Object* _from, std::string_view _path) const {
    Object* cur = _from;
    if (!_path.empty() && _path.front() == '/') {
        cur = rootObj;
        _path.remove_prefix(1);
    }
    while (cur && !_path.empty()) {
        auto slash = _path.find('/');
        std::string_view part = _path.substr(0, slash);
        _path = slash == std::string_view::npos ? std::string_view{} : _path.substr(slash + 1);
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            // References stay inside the template's own tree.
            cur = cur == rootObj ? nullptr : cur->parent();
            continue;
        }
        cur = cur->Find(part);
    }
    return cur;
}

bool TemplateContext::Read(const Json& _p, const char* _k, bool& _out) {
    auto it = _p.find(_k);
    if (it == _p.end())
        return false;
    if (!it->is_boolean()) {
        Warn("property \"{}\" should be true or false, not {}", _k, it->dump());
        return false;
    }
    _out = it->get<bool>();
    return true;
}

bool TemplateContext::Read(const Json& _p, const char* _k, int& _out) {
    double d = _out;
    if (!Read(_p, _k, d))
        return false;
    // Drops the fraction: 2.9 becomes 2 and -2.9 becomes -2. The cast cannot overflow a 32-bit
    // int, as the double reader has refused anything beyond 1e9.
    _out = static_cast<int>(d);
    return true;
}

bool TemplateContext::Read(const Json& _p, const char* _k, float& _out) {
    double d = _out;
    if (!Read(_p, _k, d))
        return false;
    _out = float(d);
    return true;
}

// The int and float readers go through here, so the type test, the limit and their warnings exist
// once.
bool TemplateContext::Read(const Json& _p, const char* _k, double& _out) {
    auto it = _p.find(_k);
    if (it == _p.end())
        return false;
    if (!it->is_number()) {
        Warn("property \"{}\" should be a number, not {}", _k, it->dump());
        return false;
    }
    auto d = Number(*it);
    if (!d) {
        Warn("property \"{}\" = {} is beyond {}, the largest number a template may hold", _k, it->dump(),
             kMaxNumber);
        return false;
    }
    _out = *d;
    return true;
}

bool TemplateContext::Read(const Json& _p, const char* _k, std::string& _out) {
    auto it = _p.find(_k);
    if (it == _p.end())
        return false;
    if (!it->is_string()) {
        Warn("property \"{}\" should be a text, not {}", _k, it->dump());
        return false;
    }
    _out = it->get<std::string>();
    return true;
}

bool TemplateContext::Read(const Json& _p, const char* _k, Vec2& _out) {
    auto it = _p.find(_k);
    if (it == _p.end())
        return false;
    // A third number is accepted and ignored, so a value written as [x, y, z] can also serve a 2D
    // field.
    if (!NumberArray(*it, 2, 3)) {
        Warn("property \"{}\" should be [x, y], not {}", _k, it->dump());
        return false;
    }
    _out = {At(*it, 0), At(*it, 1)};
    return true;
}

bool TemplateContext::Read(const Json& _p, const char* _k, Vec3& _out) {
    auto it = _p.find(_k);
    if (it == _p.end())
        return false;
    if (!NumberArray(*it, 2, 3)) {
        Warn("property \"{}\" should be [x, y, z], not {}", _k, it->dump());
        return false;
    }
    // With two numbers z keeps the value the field already had.
    _out = {At(*it, 0), At(*it, 1), it->size() > 2 ? At(*it, 2) : _out.z};
    return true;
}

bool TemplateContext::Read(const Json& _p, const char* _k, Color& _out) {
    auto it = _p.find(_k);
    if (it == _p.end())
        return false;
    // A string that is not a valid hex colour falls through to the shared warning below.
    if (it->is_string()) {
        Color c;
        if (ParseHexColor(it->get<std::string>(), c)) {
            _out = c;
            return true;
        }
    } else if (NumberArray(*it, 3, 4)) {
        // Unlike z in a Vec3, a missing alpha does not keep the field's value but becomes 1.
        // Components are not clamped to 0..1.
        _out = {At(*it, 0), At(*it, 1), At(*it, 2), it->size() > 3 ? At(*it, 3) : 1.f};
        return true;
    }
    Warn("property \"{}\" should be a colour [r, g, b, a] or \"#RRGGBBAA\", not {}", _k, it->dump());
    return false;
}

bool TemplateContext::Read(const Json& _p, const char* _k, Rect& _out) {
    auto it = _p.find(_k);
    if (it == _p.end())
        return false;
    if (!NumberArray(*it, 4, 4)) {
        Warn("property \"{}\" should be [x, y, width, height], not {}", _k, it->dump());
        return false;
    }
    _out = {At(*it, 0), At(*it, 1), At(*it, 2), At(*it, 3)};
    return true;
}

TemplateContext::RefSpec TemplateContext::ParseRef(const Json& _props, const char* _key) {
    auto it = _props.find(_key);
    if (it == _props.end())
        return {};
    return ParseRefValue(*it, _key);
}

// An unusable value comes back with present false, just like a missing key, so callers leave the
// field alone in both cases. An explicit null is present and null, which makes them clear it.
TemplateContext::RefSpec TemplateContext::ParseRefValue(const Json& _v, const char* _key) {
    RefSpec s;
    if (_v.is_null()) {
        s.present = s.null = true;
        return s;
    }
    if (_v.is_string()) {
        s.present = true;
        s.path = _v.get<std::string>();
        return s;
    }
    // The contains test has to come first: on a const object, operator[] with a missing key is
    // undefined.
    if (_v.is_object() && _v.contains("ref") && _v["ref"].is_string()) {
        s.present = true;
        s.path = _v["ref"].get<std::string>();
        if (_v.contains("component") && _v["component"].is_string())
            s.component = _v["component"].get<std::string>();
        return s;
    }
    Warn("property \"{}\" should be a reference (a path, or {{\"ref\": path}}), not {}", _key, _v.dump());
    return s;
}

// The name must match exactly, and the first component that is not destroyed wins. The type is not
// checked here; callers cast the result themselves.
Component* TemplateContext::FindComponentByName(Object* _o, const std::string& _type) const {
    for (auto& c : _o->components())
        if (!c->IsDestroyed() && _type == c->TypeName())
            return c.get();
    return nullptr;
}

// When the path finds nothing, _set is not called, which is how a field keeps its earlier value.
void TemplateContext::DeferRef(RefSpec _spec, std::function<void(Object*)> _set) {
    // Remembered now, because the current object will have moved on by the time the queue runs.
    Object* from = currentObj;
    Defer([this, from, spec = std::move(_spec), set = std::move(_set)] {
        // Put back so that an error, here or inside _set, names the object that holds the
        // reference.
        currentObj = from;
        Object* o = FindObjectFrom(from, spec.path);
        if (!o) {
            Error("reference \"{}\" finds no object", spec.path);
            return;
        }
        set(o);
    });
}

void TemplateContext::BindObject(const Json& _props, const char* _key, Object*& _field) {
    RefSpec spec = ParseRef(_props, _key);
    if (!spec.present)
        return;
    if (spec.null) {
        // Null needs no lookup, so the field is cleared at once rather than in the queue.
        _field = nullptr;
        return;
    }
    // The address is kept until ResolveAll, so the field must neither move nor be destroyed before
    // then. Only the path of the spec is used; a "component" entry has no effect on an object
    // reference.
    Object** field = &_field;
    DeferRef(spec, [field](Object* _o) { *field = _o; });
}

void TemplateContext::BindObject(const Json& _props, const char* _key, ObjectRef& _field) {
    RefSpec spec = ParseRef(_props, _key);
    if (!spec.present)
        return;
    if (spec.null) {
        _field.Reset();
        return;
    }
    ObjectRef* field = &_field;
    DeferRef(spec, [field](Object* _o) { field->Set(_o); });
}

// The event is subscribed to only once the target has been found; if it is missing, the error is
// logged and the event gets no handler for this action. Without "target" the action applies to the
// object being read.
void TemplateContext::AddAction(const Json& _action,
                                std::function<void(std::function<void(const Json&)>)> _subscribe) {
    if (!_action.is_object() || !_action.contains("call") || !_action["call"].is_string()) {
        Warn("action {} needs at least \"call\"", _action.dump());
        return;
    }
    std::string call = _action["call"].get<std::string>();
    std::string component = _action.value("component", std::string());
    std::string target = _action.contains("target") && _action["target"].is_string()
                             ? _action["target"].get<std::string>()
                             : std::string(".");
    // Kept apart from the value so that "arg": null still counts as given and is passed on in
    // place of the event's argument.
    bool hasArg = _action.contains("arg");
    Json arg = hasArg ? _action["arg"] : Json();
    // Only a warning: the action is bound all the same.
    if (!component.empty() && !ComponentRegistry::Has(component))
        Warn("action \"{}.{}\": {} is not a registered component type", component, call, component);
    RefSpec spec;
    spec.present = true;
    spec.path = target;
    DeferRef(spec, [=](Object* _o) {
        // Events may fire long after loading, when the target could be destroyed, so the handler
        // keeps an ObjectRef and asks it each time instead of holding the raw pointer.
        ObjectRef ref(_o);
        _subscribe([=](const Json& _eventArg) {
            Object* t = ref.get();
            if (!t)
                return;  // the target is gone: nothing to do
            // With "arg": false the action gets false whatever the event carries; without "arg" it
            // gets the event's own argument.
            ComponentRegistry::RunAction(t, component, call, hasArg ? arg : _eventArg);
        });
    });
}

void TemplateContext::ResolveAll() {
    // Deferred work may defer more (a nested template's references): run until none is left.
    while (!deferred.empty()) {
        // Moved out first, since a function that defers more pushes onto the member, which would
        // invalidate a loop running over it. Within a batch the order of queuing is kept, and
        // BindComponents relies on that: its setters write by index, and the step that erases
        // empty slots is queued after them.
        auto batch = std::move(deferred);
        deferred.clear();
        for (auto& fn : batch) fn();
    }
}

}  // namespace fb
