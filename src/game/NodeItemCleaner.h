#pragma once
// Removes its object when the next node clears the node container, for a node item that has no
// manager of its own to do it (the explorer-unlocked notice, items whose subsystem is absent).
#include "platform/object/Component.h"
#include "platform/object/Event.h"

namespace fb {

class NodeItemCleaner : public Component {
public:
    const char* TypeName() const override { return "NodeItemCleaner"; }

protected:
    void Awake() override;

private:
    Subscription stateSub;
};

}  // namespace fb
