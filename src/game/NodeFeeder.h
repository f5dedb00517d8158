#pragma once
// The object of the node scene that reads the node file named by the controller's nextNodeName for
// the current language and hands the node to a new node manager; a missing or broken file, or the
// end of the demo, ends on the thank-you screen instead of a black one.
#include <memory>

#include "core/NodeData.h"
#include "platform/object/Component.h"

namespace fb {

class NodeManager;

class NodeFeeder : public Component {
public:
    const char* TypeName() const override { return "NodeFeeder"; }
    std::string nodeName;
    NodeManager* nodeMgr = nullptr;
    std::shared_ptr<const NodeData> nodeData;

protected:
    void Start() override;
};

}  // namespace fb
