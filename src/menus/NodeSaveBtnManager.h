#pragma once
// The node's save button (part of the node controls): asks to save, once, only while the node is
// read and no choice is being taken. Whether it is enabled at all is the node runtime's rule.
#include "platform/object/Component.h"

namespace fb {

class NodeSaveBtnManager : public Component {
public:
    const char* TypeName() const override { return "NodeSaveBtnManager"; }
    bool alreadyclicked = false;
    void OnSaveBtnClick();

protected:
    void Start() override;
};

}  // namespace fb
