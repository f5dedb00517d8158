/*
 * Registers TrophyNotifierManager with ComponentRegistry under the text name given here.
 */
#include "playerdata/PlayerDataComponents.h"

#include "platform/object/ComponentRegistry.h"
#include "playerdata/TrophyNotifierManager.h"

namespace fb {

void RegisterPlayerDataComponents() {
    ComponentRegistry::Register<TrophyNotifierManager>("TrophyNotifierManager");
}

}  // namespace fb
