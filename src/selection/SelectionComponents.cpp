/*
 * Makes the component classes of the selection menu known to the ComponentRegistry, each under a
 * string equal to its class name. The function has to run before the registry is asked for one of
 * these names.
 */
#include "selection/SelectionComponents.h"

#include "platform/object/ComponentRegistry.h"
#include "selection/SelPgArrowManager.h"
#include "selection/SelPgBriefPanelManager.h"
#include "selection/SelPgControlPanManager.h"
#include "selection/SelPgDiffBtnManager.h"
#include "selection/SelPgDiffOverPanManager.h"
#include "selection/SelPgDiffPanelManager.h"
#include "selection/SelPgGameModeBtnManager.h"
#include "selection/SelPgGameModePanManager.h"
#include "selection/SelPgInfoPanelManager.h"
#include "selection/SelectionMenuManager.h"

namespace fb {

// SelPgDiffPanelManager, for one, returns the same string from TypeName, so a renamed class needs
// both places changed, and a new component of this menu needs a Register line of its own.
void RegisterSelectionComponents() {
    ComponentRegistry::Register<SelectionMenuManager>("SelectionMenuManager");
    ComponentRegistry::Register<SelPgArrowManager>("SelPgArrowManager");
    ComponentRegistry::Register<SelPgBriefPanelManager>("SelPgBriefPanelManager");
    ComponentRegistry::Register<SelPgControlPanManager>("SelPgControlPanManager");
    ComponentRegistry::Register<SelPgDiffBtnManager>("SelPgDiffBtnManager");
    ComponentRegistry::Register<SelPgDiffOverPanManager>("SelPgDiffOverPanManager");
    ComponentRegistry::Register<SelPgDiffPanelManager>("SelPgDiffPanelManager");
    ComponentRegistry::Register<SelPgGameModeBtnManager>("SelPgGameModeBtnManager");
    ComponentRegistry::Register<SelPgGameModePanManager>("SelPgGameModePanManager");
    ComponentRegistry::Register<SelPgInfoPanelManager>("SelPgInfoPanelManager");
}

}  // namespace fb
