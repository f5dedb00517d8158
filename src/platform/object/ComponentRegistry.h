#pragma once
// Components by type name, for templates. Registration is explicit (static initialisers in a static
// library are dropped by the linker): the platform's widgets with RegisterPlatformComponents(), the
// game's with its own registration call, both before the first template is instantiated.
// Actions are named operations of a component type that templates bind to events ("onClick").
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/object/Component.h"

namespace fb {

class Object;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using Action = std::function<void(Component&, const nlohmann::ordered_json& _arg)>;

    static void Register(const std::string& _typeName, Factory _factory);
    template <typename T>
    static void Register(const std::string& _typeName) {
        Register(_typeName, [] { return std::make_unique<T>(); });
    }
    static bool Has(const std::string& _typeName);
    // Null when the type is not registered.
    static std::unique_ptr<Component> Create(const std::string& _typeName);
    static std::vector<std::string> TypeNames();

    // _call on components whose TypeName() is _typeName.
    static void RegisterAction(const std::string& _typeName, const std::string& _call, Action _action);
    // Runs an action on _target: an object action when _component is empty (SetActive, SetAsLastSibling,
    // SetAsFirstSibling, Destroy), else the registered action of the first such component of _target.
    // False (and an error line) when there is no such action or component.
    static bool RunAction(Object* _target, const std::string& _component, const std::string& _call,
                          const nlohmann::ordered_json& _arg);
};

}  // namespace fb
