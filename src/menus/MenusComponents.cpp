#include "menus/MenusComponents.h"

#include "menus/MenuManager.h"
#include "platform/object/ComponentRegistry.h"

namespace fb {

void RegisterMenusComponents() {
    ComponentRegistry::Register<MenuManager>("MenuManager");
}

}  // namespace fb
