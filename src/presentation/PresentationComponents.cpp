#include "presentation/PresentationComponents.h"

#include "platform/object/ComponentRegistry.h"
#include "presentation/MainCameraManager.h"
#include "presentation/MainCanvasManager.h"
#include "presentation/ParticleSizerManager.h"

namespace fb {

void RegisterPresentationComponents() {
    ComponentRegistry::Register<MainCanvasManager>("MainCanvasManager");
    ComponentRegistry::Register<MainCameraManager>("MainCameraManager");
    ParticleSizerManager::Register();
    ComponentRegistry::RegisterAction("MainCanvasManager", "HideThxPanel",
                                      [](Component& _c, const nlohmann::ordered_json&) {
                                          static_cast<MainCanvasManager&>(_c).HideThxPanel();
                                      });
}

}  // namespace fb
