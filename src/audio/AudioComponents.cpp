#include "audio/AudioComponents.h"

#include "platform/object/ComponentRegistry.h"

namespace fb {

void RegisterAudioComponents() {
    // Nothing of this folder is named by a template yet.
}

}  // namespace fb
