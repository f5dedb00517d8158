/*
 * Keeps a component's enabled flag in step with its lifecycle callbacks and passes its routine
 * calls to the world of its owner object. A component without an owner stores the flag but gets no
 * callbacks and runs no routines. The flags awoken and enabledCalled, shared with Object's
 * activation code, keep Awake single and pair OnEnable with OnDisable.
 */
#include "platform/object/Component.h"

#include <nlohmann/json.hpp>

#include "platform/device/Log.h"
#include "platform/object/Object.h"
#include "platform/object/World.h"

namespace fb {

Component::~Component() {
    if (owner && World::HasCurrent())
        World::Current().routines().StopAll(this);
}

void Component::SetEnabled(bool _on) {
    if (_on == isEnabled)
        return;
    isEnabled = _on;
    if (owner) {
        owner->world().TreeChanged();
        owner->MarkChanged();
    }
    if (!owner || destroyed)
        return;
    if (_on) {
        if (owner->activeInHierarchy()) {
            if (!awoken) {
                awoken = true;
                Awake();
            }
            // Tested again because Awake may itself have called SetEnabled, either switching the
            // component off or already running OnEnable.
            if (isEnabled && !enabledCalled) {
                enabledCalled = true;
                OnEnable();
            }
        }
    } else if (enabledCalled) {
        // Cleared first, so a SetEnabled call inside OnDisable sees the pair as closed.
        enabledCalled = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return owner && isEnabled && !destroyed && owner->activeInHierarchy();
}

RoutineId Component::StartRoutine(Routine _routine) {
    if (!owner || destroyed || !owner->activeInHierarchy()) {
        Log::Warning("Routine not started: object \"{}\" is inactive or destroyed",
                     owner ? owner->name : "?");
        return 0;
    }
    return owner->world().routines().Start(this, _routine.Release());
}

void Component::StopRoutine(RoutineId _id) {
    if (owner)
        owner->world().routines().Stop(_id);
}

void Component::StopAllRoutines() {
    if (owner)
        owner->world().routines().StopAll(this);
}

bool Component::IsRoutineRunning(RoutineId _id) const {
    return owner && owner->world().routines().IsRunning(_id);
}

void Component::ReadProperties(const nlohmann::ordered_json&, TemplateContext&) {}

}  // namespace fb
