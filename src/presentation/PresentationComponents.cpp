#include "presentation/PresentationComponents.h"

#include "platform/object/ComponentRegistry.h"
#include "presentation/BookManager.h"
#include "presentation/MainCameraManager.h"
#include "presentation/MainCanvasManager.h"
#include "presentation/NodeControlsManager.h"
#include "presentation/ParticleSizerManager.h"
#include "presentation/PulsateTextScript.h"
#include "presentation/TextJustified.h"

namespace fb {

void RegisterPresentationComponents() {
    ComponentRegistry::Register<MainCanvasManager>("MainCanvasManager");
    ComponentRegistry::Register<MainCameraManager>("MainCameraManager");
    ComponentRegistry::Register<NodeControlsManager>("NodeControlsManager");
    ComponentRegistry::Register<BookManager>("BookManager");
    ComponentRegistry::Register<TextJustified>("TextJustified");
    ComponentRegistry::Register<PulsateTextScript>("PulsateTextScript");
    ParticleSizerManager::Register();
    ComponentRegistry::RegisterAction("MainCanvasManager", "HideThxPanel",
                                      [](Component& _c, const nlohmann::ordered_json&) {
                                          static_cast<MainCanvasManager&>(_c).HideThxPanel();
                                      });
}

}  // namespace fb
