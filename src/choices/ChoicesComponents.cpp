#include "choices/ChoicesComponents.h"

#include "platform/ui/ComponentRegistry.h"

namespace fb {

void RegisterChoicesComponents() {
    // Nothing of this folder is named by a template yet.
}

}  // namespace fb
