/*
 * Enters the presentation components in the ComponentRegistry under text names, and adds named
 * actions that forward to their methods. It has to run before anything looks up one of those
 * names. The names are plain strings, so renaming a class does not change the key that data refers
 * to.
 */
#include "presentation/PresentationComponents.h"

#include "platform/object/ComponentRegistry.h"
#include "presentation/BackgroundManager.h"
#include "presentation/BookManager.h"
#include "presentation/MainCameraManager.h"
#include "presentation/MainCanvasManager.h"
#include "presentation/NodeControlsManager.h"
#include "presentation/NodeLayerManager.h"
#include "presentation/ParticleSizerManager.h"
#include "presentation/ParticlesCameraManager.h"
#include "presentation/PulsateTextScript.h"
#include "presentation/SearchPanelManager.h"
#include "presentation/TextJustified.h"
#include "presentation/VideoPlayerMgr.h"

namespace fb {

void RegisterPresentationComponents() {
    ComponentRegistry::Register<MainCanvasManager>("MainCanvasManager");
    ComponentRegistry::Register<MainCameraManager>("MainCameraManager");
    ComponentRegistry::Register<NodeControlsManager>("NodeControlsManager");
    ComponentRegistry::Register<BookManager>("BookManager");
    ComponentRegistry::Register<TextJustified>("TextJustified");
    ComponentRegistry::Register<SearchPanelManager>("SearchPanelManager");
    ComponentRegistry::Register<PulsateTextScript>("PulsateTextScript");
    // Registers itself because it brings its own action, InitParticle, along with the type.
    ParticleSizerManager::Register();
    ComponentRegistry::Register<BackgroundManager>("BackgroundManager");
    ComponentRegistry::Register<NodeLayerManager>("NodeLayerManager");
    ComponentRegistry::Register<VideoPlayerMgr>("VideoPlayerMgr");
    ComponentRegistry::Register<ParticlesCameraManager>("ParticlesCameraManager");
    // The action's JSON argument is ignored. The static_cast does no check, so this relies on the
    // registry passing a VideoPlayerMgr for actions registered under that name.
    ComponentRegistry::RegisterAction("VideoPlayerMgr", "OnVideoClick",
                                      [](Component& _c, const nlohmann::ordered_json&) {
                                          static_cast<VideoPlayerMgr&>(_c).OnVideoClick();
                                      });
    // Same form and same condition: the component handed in must be a MainCanvasManager.
    ComponentRegistry::RegisterAction("MainCanvasManager", "HideThxPanel",
                                      [](Component& _c, const nlohmann::ordered_json&) {
                                          static_cast<MainCanvasManager&>(_c).HideThxPanel();
                                      });
}

}  // namespace fb
