#include "core/CoreComponents.h"

#include "core/LangSetter.h"
#include "platform/ui/ComponentRegistry.h"

namespace fb {

void RegisterCoreComponents() {
    ComponentRegistry::Register<LangSetter>("LangSetter");
}

}  // namespace fb
