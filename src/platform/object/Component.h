#pragma once
// A behaviour attached to an Object. Every manager of the game is a component.
// Lifecycle, driven by the frame loop:
//   Awake      once, when the object is first active in the hierarchy
//   OnEnable   each time it becomes active and enabled
//   Start      once, before its first Update
//   Update, LateUpdate every frame while active and enabled
//   OnDisable  each time it stops being active and enabled (its routines end then)
//   OnDestroy  once, when it or its object is destroyed (deferred to the end of the frame)
// The frame loop keeps lists of the components to update: one that does not override Update (or
// LateUpdate) leaves that list after its first call, so an override never calls the base one.
#include <nlohmann/json_fwd.hpp>

#include <string>

#include "platform/object/Routine.h"

namespace fb {

class Object;
class TemplateContext;

using RoutineId = unsigned long;

class Component {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *owner; }
    Object* gameObject() const { return owner; }

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool _on);
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed; }

    // Routines run until they end, until StopRoutine, or until the component is disabled, its
    // object deactivated or destroyed.
    RoutineId StartRoutine(Routine _routine);
    void StopRoutine(RoutineId _id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId _id) const;

    // Templates set a component's properties by name; references name other objects of the tree.
    virtual void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx);
    // The type name under which the registry creates it (set by the registry or the subclass).
    virtual const char* TypeName() const { return "Component"; }

protected:
    Component() = default;
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(double /*_dt*/) { noUpdate = true; }
    virtual void LateUpdate(double /*_dt*/) { noLateUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Object;
    friend class World;
    Object* owner = nullptr;
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;  // OnEnable ran and OnDisable has not
    bool destroyed = false;      // destroy requested
    bool finalised = false;      // OnDestroy ran
    bool noUpdate = false;       // its Update is the empty one
    bool noLateUpdate = false;
};

}  // namespace fb
