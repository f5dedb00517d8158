#include "menus/MenusComponents.h"

#include "menus/MenuManager.h"
#include "menus/NodeExitConfirmPanelManager.h"
#include "menus/NodeOptionPanelManger.h"
#include "menus/NodeQuestionPanelManager.h"
#include "menus/NodeSaveBtnManager.h"
#include "platform/object/ComponentRegistry.h"

namespace fb {

void RegisterMenusComponents() {
    ComponentRegistry::Register<MenuManager>("MenuManager");
    ComponentRegistry::Register<NodeQuestionPanelManager>("NodeQuestionPanelManager");
    ComponentRegistry::Register<NodeOptionPanelManger>("NodeOptionPanelManger");
    ComponentRegistry::Register<NodeExitConfirmPanelManager>("NodeExitConfirmPanelManager");
    ComponentRegistry::Register<NodeSaveBtnManager>("NodeSaveBtnManager");
}

}  // namespace fb
