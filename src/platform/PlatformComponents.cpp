/*
 * Calls the registration function of each engine folder in turn, render first and video last, and
 * keeps no state of its own between calls.
 */
#include "platform/PlatformComponents.h"

#include "platform/audio/AudioComponents.h"
#include "platform/particles/ParticleComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "platform/video/VideoComponents.h"

namespace fb {

void RegisterPlatformComponents() {
    RegisterRenderComponents();
    RegisterUiComponents();
    RegisterPlatformAudioComponents();
    RegisterParticleComponents();
    RegisterVideoComponents();
}

}  // namespace fb
