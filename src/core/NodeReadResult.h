#pragma once
// What reading a node file gives: the node, or why there is none.
#include <memory>
#include <string>

#include "core/NodeData.h"

namespace fb {

enum class NodeReadStatus {
    Ok,
    Missing,        // no resource "Nodes/" + name
    NotWellFormed,  // the text is not well-formed XML
    NotConforming,  // well-formed XML that breaks the node file format
};

struct NodeReadResult {
    NodeReadStatus status = NodeReadStatus::Missing;
    std::shared_ptr<const NodeData> node;  // set exactly when status is Ok
    std::string error;                     // for developers: what is wrong and where; empty when Ok

    bool ok() const { return status == NodeReadStatus::Ok; }
};

}  // namespace fb
