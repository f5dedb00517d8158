/*
 * Maps type names to factories, and pairs of type name and call to actions, so that templates can
 * create components and trigger operations by text. Both maps are static and shared by the whole
 * program; an entry has to be registered before Create or RunAction can find it. RunAction handles
 * a few object operations itself and looks up the rest.
 */
#include "platform/object/ComponentRegistry.h"

#include <map>

#include "platform/device/Log.h"
#include "platform/object/Object.h"

namespace fb {
namespace {

std::map<std::string, ComponentRegistry::Factory>& Factories() {
    // Built on the first call, so registration works however early it happens.
    static std::map<std::string, ComponentRegistry::Factory> f;
    return f;
}

std::map<std::pair<std::string, std::string>, ComponentRegistry::Action>& Actions() {
    static std::map<std::pair<std::string, std::string>, ComponentRegistry::Action> a;
    return a;
}

}  // namespace

void ComponentRegistry::Register(const std::string& _typeName, Factory _factory) {
    // Registering a name again replaces its earlier factory.
    Factories()[_typeName] = std::move(_factory);
}

bool ComponentRegistry::Has(const std::string& _typeName) {
    return Factories().count(_typeName) > 0;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& _typeName) {
    auto it = Factories().find(_typeName);
    if (it == Factories().end())
        return nullptr;
    return it->second();
}

std::vector<std::string> ComponentRegistry::TypeNames() {
    std::vector<std::string> out;
    // Comes out sorted by name, since the map is ordered.
    for (auto& [name, f] : Factories()) out.push_back(name);
    return out;
}

void ComponentRegistry::RegisterAction(const std::string& _typeName, const std::string& _call,
                                       Action _action) {
    Actions()[{_typeName, _call}] = std::move(_action);
}

bool ComponentRegistry::RunAction(Object* _target, const std::string& _component, const std::string& _call,
                                  const nlohmann::ordered_json& _arg) {
    if (!_target)
        return false;
    if (_component.empty()) {
        if (_call == "SetActive") {
            // Only a JSON false deactivates; null, 0 or the text "false" all activate.
            _target->SetActive(_arg.is_boolean() ? _arg.get<bool>() : true);
        } else if (_call == "SetAsLastSibling") {
            _target->SetAsLastSibling();
        } else if (_call == "SetAsFirstSibling") {
            _target->SetAsFirstSibling();
        } else if (_call == "Destroy") {
            Object::Destroy(_target);
        } else {
            Log::Error("Action \"{}\" on object \"{}\" is not an object action", _call, _target->Path());
            return false;
        }
        return true;
    }
    auto it = Actions().find({_component, _call});
    if (it == Actions().end()) {
        Log::Error("Action \"{}.{}\" is not registered", _component, _call);
        return false;
    }
    // Names are compared exactly with TypeName(), so a base type's name does not match a subclass
    // that reports its own. Destroyed components are passed over.
    for (auto& c : _target->components()) {
        if (c->IsDestroyed() || _component != c->TypeName())
            continue;
        it->second(*c, _arg);
        return true;
    }
    Log::Error("Action \"{}.{}\": object \"{}\" has no {}", _component, _call, _target->Path(), _component);
    return false;
}

}  // namespace fb
