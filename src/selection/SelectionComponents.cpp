#include "selection/SelectionComponents.h"

#include "platform/object/ComponentRegistry.h"

namespace fb {

void RegisterSelectionComponents() {
    // Nothing of this folder is named by a template yet.
}

}  // namespace fb
