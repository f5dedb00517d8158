#pragma once
// Particle effects of the built-in resource store: "Particles/<name>" (resources/Particles/<name>.json),
// object trees in the template format (see platform/ui/Templates.h) whose objects carry
// ParticleSystem and UIParticles components, and whatever the game puts beside them.
#include <memory>
#include <optional>
#include <string>

#include "platform/object/AsyncOperation.h"
#include "platform/ui/Templates.h"

namespace fb {

class Object;

class ParticleEffects {
public:
    static constexpr const char* kFolder = "Particles/";

    // _path: "Particles/rain". Nothing (and an error line) when it is missing or malformed.
    static std::optional<TemplateAsset> Load(const std::string& _path);
    // The same, completed on a later frame.
    static std::shared_ptr<AsyncRequest<TemplateAsset>> LoadAsync(const std::string& _path);
    // Loads and builds the effect under _parent; null when it cannot be read.
    static Object* Instantiate(const std::string& _path, Object* _parent);
};

}  // namespace fb
