/*
 * Turns an effect's path into a template asset by resolving it to a file, reading the text and
 * parsing it. The asynchronous and instantiating calls go through that same load, so each call
 * reads the text again.
 */
#include "platform/particles/ParticleEffects.h"

#include "platform/device/Log.h"
#include "platform/io/Files.h"
#include "platform/object/World.h"
#include "platform/resources/ResourceStore.h"

namespace fb {

std::optional<TemplateAsset> ParticleEffects::Load(const std::string& _path) {
    auto file = ResourceStore::Resolve(_path, ResourceKind::Particle);
    if (!file) {
        Log::Error("Particle effect \"{}\" not found in the resources", _path);
        return std::nullopt;
    }
    auto text = Files::ReadText(*file);
    if (!text) {
        Log::Error("Particle effect \"{}\" cannot be read", _path);
        return std::nullopt;
    }
    return Templates::Parse(*text, _path);
}

std::shared_ptr<AsyncRequest<TemplateAsset>> ParticleEffects::LoadAsync(const std::string& _path) {
    // The lambda holds its own copy of the path, as the caller's string may be gone by then.
    return World::RequestNextFrame<TemplateAsset>([_path] { return Load(_path); });
}

Object* ParticleEffects::Instantiate(const std::string& _path, Object* _parent) {
    auto asset = Load(_path);
    return asset ? Templates::Instantiate(*asset, _parent) : nullptr;
}

}  // namespace fb
