/*
 * Registers the two render component types with ComponentRegistry, each under a string matching
 * its class name.
 */
#include "platform/render/RenderComponents.h"

#include "platform/object/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenOverlay.h"

namespace fb {

void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<ScreenOverlay>("ScreenOverlay");
}

}  // namespace fb
