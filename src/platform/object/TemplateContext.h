#pragma once
// What a component sees of the template it is built from while it reads its properties: typed
// readers that keep the field's default (and log) when a property has the wrong type, and
// references to other objects of the same tree, resolved once the whole tree exists and before
// any of its components awakes.
//
// A reference is a path relative to the object of the component: "Icon", "Icon/Image",
// "../Title" (the parent's child), "." (the object itself), "/" or "/Panel/Title" (from the
// template's root). It is written as that string or as {"ref": "path", "component": "Image"};
// null leaves the field empty.
#include <fmt/format.h>

#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/device/Log.h"
#include "platform/object/Event.h"
#include "platform/object/Geometry.h"
#include "platform/object/Object.h"
#include "platform/object/ObjectRef.h"

namespace fb {

class TemplateContext {
public:
    using Json = nlohmann::ordered_json;

    TemplateContext(std::string _templateName, Object* _root);
    const std::string& templateName() const { return name; }
    Object* root() const { return rootObj; }
    Object* current() const { return currentObj; }
    void SetRoot(Object* _root) { rootObj = _root; }
    void SetCurrent(Object* _o) { currentObj = _o; }

    // Finds an object of the tree by a reference path, relative to the current object.
    Object* FindObject(std::string_view _path) const;
    Object* FindObjectFrom(Object* _from, std::string_view _path) const;

    // The largest magnitude any number of a template may hold. Beyond it a property keeps its
    // default with a warning: no screen or effect needs more, and every conversion to float or int
    // stays defined.
    static constexpr double kMaxNumber = 1e9;
    // The deepest a template's JSON may nest (objects and lists inside each other). A deeper text
    // is refused whole: the builder walks the tree by recursion.
    static constexpr int kMaxDepth = 64;
    // _v as a number within kMaxNumber, or nothing.
    static std::optional<double> Number(const Json& _v);
    static bool IsNumber(const Json& _v) { return Number(_v).has_value(); }
    // A value IsNumber accepted, as a float.
    static float Float(const Json& _v) { return float(*Number(_v)); }

    // Readers: true when the property was present and read. Colours are [r, g, b, a] in 0..1
    // (a optional) or "#RRGGBB" / "#RRGGBBAA"; vectors are [x, y] or [x, y, z].
    bool Read(const Json& _props, const char* _key, bool& _out);
    bool Read(const Json& _props, const char* _key, int& _out);
    bool Read(const Json& _props, const char* _key, float& _out);
    bool Read(const Json& _props, const char* _key, double& _out);
    bool Read(const Json& _props, const char* _key, std::string& _out);
    bool Read(const Json& _props, const char* _key, Vec2& _out);
    bool Read(const Json& _props, const char* _key, Vec3& _out);
    bool Read(const Json& _props, const char* _key, Color& _out);
    bool Read(const Json& _props, const char* _key, Rect& _out);
    template <typename E>
    bool ReadEnum(const Json& _props, const char* _key, E& _out,
                  std::initializer_list<std::pair<const char*, E>> _names);

    // References. The field is set after the whole tree exists; a path that finds nothing logs an
    // error and leaves it as it was.
    void BindObject(const Json& _props, const char* _key, Object*& _field);
    void BindObject(const Json& _props, const char* _key, ObjectRef& _field);
    template <typename T>
    void BindComponent(const Json& _props, const char* _key, T*& _field);
    template <typename T>
    void BindComponent(const Json& _props, const char* _key, ComponentRef<T>& _field);
    template <typename T>
    void BindComponents(const Json& _props, const char* _key, std::vector<T*>& _field);

    // Actions bound to an event in the template:
    //   "onClick": [{"target": "../Panel", "call": "SetActive", "arg": false},
    //               {"target": "/", "component": "HelpPanelMgr", "call": "Close"}]
    // Object actions: SetActive(bool), SetAsLastSibling, Destroy; component actions are those
    // registered with ComponentRegistry::RegisterAction. An action without "arg" passes the event's
    // argument when the event has one.
    template <typename... A>
    void BindActions(const Json& _props, const char* _key, Event<A...>& _event);

    // Runs once every object of the tree exists (references of one's own).
    void Defer(std::function<void()> _fn) { deferred.push_back(std::move(_fn)); }
    void ResolveAll();

    template <typename... A>
    void Error(fmt::format_string<A...> _f, A&&... _a) const {
        Log::Error("Template \"{}\", object \"{}\": {}", name, CurrentPath(),
                   fmt::format(_f, std::forward<A>(_a)...));
    }
    template <typename... A>
    void Warn(fmt::format_string<A...> _f, A&&... _a) const {
        Log::Warning("Template \"{}\", object \"{}\": {}", name, CurrentPath(),
                     fmt::format(_f, std::forward<A>(_a)...));
    }
    std::string CurrentPath() const;

private:
    struct RefSpec {
        bool present = false;  // the key exists
        bool null = false;     // explicitly nothing
        std::string path;
        std::string component;  // type name, optional
    };
    RefSpec ParseRef(const Json& _props, const char* _key);
    RefSpec ParseRefValue(const Json& _value, const char* _key);
    Component* FindComponentByName(Object* _o, const std::string& _type) const;
    // Resolves the spec from _from when the tree is complete; calls _set with the object found.
    void DeferRef(RefSpec _spec, std::function<void(Object*)> _set);
    void AddAction(const Json& _action, std::function<void(std::function<void(const Json&)>)> _subscribe);

    std::string name;
    Object* rootObj;
    Object* currentObj = nullptr;
    std::vector<std::function<void()>> deferred;
};

template <typename E>
bool TemplateContext::ReadEnum(const Json& _props, const char* _key, E& _out,
                               std::initializer_list<std::pair<const char*, E>> _names) {
    auto it = _props.find(_key);
    if (it == _props.end())
        return false;
    if (it->is_string()) {
        for (auto& [n, v] : _names)
            if (*it == n) {
                _out = v;
                return true;
            }
    } else if (it->is_number_integer()) {
        int i = it->get<int>();
        for (auto& [n, v] : _names)
            if (static_cast<int>(v) == i) {
                _out = v;
                return true;
            }
    }
    std::string allowed;
    for (auto& [n, v] : _names) allowed += (allowed.empty() ? "" : ", ") + std::string(n);
    Warn("property \"{}\" = {} is not one of {}", _key, it->dump(), allowed);
    return false;
}

template <typename T>
void TemplateContext::BindComponent(const Json& _props, const char* _key, T*& _field) {
    RefSpec spec = ParseRef(_props, _key);
    if (!spec.present)
        return;
    if (spec.null) {
        _field = nullptr;
        return;
    }
    T** field = &_field;
    std::string key = _key;
    DeferRef(spec, [this, field, spec, key](Object* _o) {
        T* found = nullptr;
        if (!spec.component.empty())
            found = dynamic_cast<T*>(FindComponentByName(_o, spec.component));
        else
            found = _o->GetComponent<T>();
        if (!found) {
            Error("reference \"{}\" = \"{}\" has no {} component", key, spec.path,
                  spec.component.empty() ? "matching" : spec.component);
            return;
        }
        *field = found;
    });
}

template <typename T>
void TemplateContext::BindComponent(const Json& _props, const char* _key, ComponentRef<T>& _field) {
    RefSpec spec = ParseRef(_props, _key);
    if (!spec.present)
        return;
    if (spec.null) {
        _field.Reset();
        return;
    }
    ComponentRef<T>* field = &_field;
    std::string key = _key;
    DeferRef(spec, [this, field, spec, key](Object* _o) {
        T* found = nullptr;
        if (!spec.component.empty())
            found = dynamic_cast<T*>(FindComponentByName(_o, spec.component));
        else
            found = _o->GetComponent<T>();
        if (!found) {
            Error("reference \"{}\" = \"{}\" has no {} component", key, spec.path,
                  spec.component.empty() ? "matching" : spec.component);
            return;
        }
        field->Set(found);
    });
}

template <typename T>
void TemplateContext::BindComponents(const Json& _props, const char* _key, std::vector<T*>& _field) {
    auto it = _props.find(_key);
    if (it == _props.end())
        return;
    if (!it->is_array()) {
        Warn("property \"{}\" should be a list of references", _key);
        return;
    }
    _field.assign(it->size(), nullptr);
    std::vector<T*>* field = &_field;
    for (size_t i = 0; i < it->size(); ++i) {
        RefSpec spec = ParseRefValue((*it)[i], _key);
        if (!spec.present || spec.null)
            continue;
        std::string key = _key;
        DeferRef(spec, [this, field, i, spec, key](Object* _o) {
            T* found = !spec.component.empty() ? dynamic_cast<T*>(FindComponentByName(_o, spec.component))
                                               : _o->GetComponent<T>();
            if (!found) {
                Error("reference \"{}\"[{}] = \"{}\" has no matching component", key, i, spec.path);
                return;
            }
            (*field)[i] = found;
        });
    }
    // Entries that stayed empty are dropped once everything is resolved.
    Defer([field] { std::erase(*field, nullptr); });
}

template <typename... A>
void TemplateContext::BindActions(const Json& _props, const char* _key, Event<A...>& _event) {
    auto it = _props.find(_key);
    if (it == _props.end())
        return;
    if (!it->is_array()) {
        Warn("property \"{}\" should be a list of actions", _key);
        return;
    }
    Event<A...>* ev = &_event;
    for (auto& action : *it) {
        AddAction(action, [ev](std::function<void(const Json&)> _run) {
            ev->Subscribe([_run](A... _args) {
                Json arg;
                if constexpr (sizeof...(A) == 1) {
                    if constexpr ((std::is_constructible_v<Json, std::decay_t<A>> && ...))
                        arg = Json(_args...);
                }
                _run(arg);
            });
        });
    }
}

}  // namespace fb
