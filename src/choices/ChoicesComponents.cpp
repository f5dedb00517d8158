/*
 * Hands ComponentRegistry the choices panel and the three component types of its buttons, each
 * under a text equal to its class name, in a single call.
 */
#include "choices/ChoicesComponents.h"

#include "choices/ChoiceButtonMgr.h"
#include "choices/ChoiceIconMgr.h"
#include "choices/ChoiceTextMgr.h"
#include "choices/ChoicesManager.h"
#include "platform/object/ComponentRegistry.h"

namespace fb {

void RegisterChoicesComponents() {
    ComponentRegistry::Register<ChoicesManager>("ChoicesManager");
    ComponentRegistry::Register<ChoiceButtonMgr>("ChoiceButtonMgr");
    ComponentRegistry::Register<ChoiceIconMgr>("ChoiceIconMgr");
    ComponentRegistry::Register<ChoiceTextMgr>("ChoiceTextMgr");
}

}  // namespace fb
