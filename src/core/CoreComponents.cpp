/*
 * Registers the LangSetter type with the component registry under the name "LangSetter".
 */
#include "core/CoreComponents.h"

#include "core/LangSetter.h"
#include "platform/object/ComponentRegistry.h"

namespace fb {

void RegisterCoreComponents() {
    ComponentRegistry::Register<LangSetter>("LangSetter");
}

}  // namespace fb
