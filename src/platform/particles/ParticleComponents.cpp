/*
 * Makes the particle components known to the ComponentRegistry by name, and adds four actions for
 * ParticleSystem. RegisterParticleComponents has to run before those names are looked up.
 */
#include "platform/particles/ParticleComponents.h"

#include "platform/object/ComponentRegistry.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticlesCamera.h"
#include "platform/particles/UIParticles.h"
#include "platform/particles/UIParticlesDepthMask.h"

namespace fb {
namespace {

using Json = nlohmann::ordered_json;

// Wraps a call on a ParticleSystem as a registry action; a component of another type is ignored.
// The argument says whether children are included: only an explicit false leaves them out, and a
// value that is not a boolean counts as true.
template <typename F>
void SystemAction(const char* _call, F _f) {
    ComponentRegistry::RegisterAction("ParticleSystem", _call, [_f](Component& _c, const Json& _arg) {
        if (auto* s = dynamic_cast<ParticleSystem*>(&_c))
            _f(*s, !_arg.is_boolean() || _arg.get<bool>());
    });
}

}  // namespace

void RegisterParticleComponents() {
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<UIParticles>("UIParticles");
    ComponentRegistry::Register<UIParticlesDepthMask>("UIParticlesDepthMask");
    ComponentRegistry::Register<ParticlesCamera>("ParticlesCamera");
    SystemAction("Play", [](ParticleSystem& _s, bool _children) { _s.Play(_children); });
    SystemAction("Stop", [](ParticleSystem& _s, bool _children) { _s.Stop(_children); });
    SystemAction("Pause", [](ParticleSystem& _s, bool _children) { _s.Pause(_children); });
    SystemAction("Clear", [](ParticleSystem& _s, bool _children) { _s.Clear(_children); });
}

}  // namespace fb
