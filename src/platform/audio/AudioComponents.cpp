/*
 * Registers the component under "AudioSource", the same string that its TypeName returns.
 */
#include "platform/audio/AudioComponents.h"

#include "platform/audio/AudioSourceComponent.h"
#include "platform/object/ComponentRegistry.h"

namespace fb {

void RegisterPlatformAudioComponents() {
    ComponentRegistry::Register<AudioSourceComponent>("AudioSource");
}

}  // namespace fb
