#include "playerdata/PlayerDataComponents.h"

#include "platform/ui/ComponentRegistry.h"
#include "playerdata/TrophyNotifierManager.h"

namespace fb {

void RegisterPlayerDataComponents() {
    ComponentRegistry::Register<TrophyNotifierManager>("TrophyNotifierManager");
}

}  // namespace fb
