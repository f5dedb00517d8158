/*
 * Binds each panel component of the packs folder to the text name a template uses for it. The
 * strings are independent of the class names, so renaming a class does not change what templates
 * must write.
 */
#include "packs/PacksComponents.h"

#include "packs/DowloadConfirmPanelManager.h"
#include "packs/DowloadProgressPanelManager.h"
#include "packs/ShopPanelManager.h"
#include "packs/UpdatingPanelManager.h"
#include "packs/VersionPanelManager.h"
#include "platform/object/ComponentRegistry.h"

namespace fb {

void RegisterPacksComponents() {
    ComponentRegistry::Register<ShopPanelManager>("ShopPanelManager");
    ComponentRegistry::Register<UpdatingPanelManager>("UpdatingPanelManager");
    ComponentRegistry::Register<DowloadConfirmPanelManager>("DowloadConfirmPanelManager");
    ComponentRegistry::Register<DowloadProgressPanelManager>("DowloadProgressPanelManager");
    ComponentRegistry::Register<VersionPanelManager>("VersionPanelManager");
}

}  // namespace fb
