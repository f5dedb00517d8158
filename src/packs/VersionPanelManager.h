#pragma once
// The version text in the corner of the menus: hidden while the intro plays and over a node, shown
// again on the menu; other states keep it as it is (the selection shows it, a panel over the menu
// too). The text itself is written by the game controller.
#include "platform/object/Component.h"
#include "platform/object/Event.h"
#include "platform/object/ObjectRef.h"

namespace fb {

class VersionPanelManager : public Component {
public:
    const char* TypeName() const override { return "VersionPanelManager"; }

    ObjectRef versionTextGo;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnChangeState();
    Subscription stateSub;
};

}  // namespace fb
