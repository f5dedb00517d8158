#include "choices/ChoicesComponents.h"

#include "platform/object/ComponentRegistry.h"

namespace fb {

void RegisterChoicesComponents() {
    // Nothing of this folder is named by a template yet.
}

}  // namespace fb
