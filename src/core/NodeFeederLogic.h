#pragma once
// What the node feeder does when the node scene starts, without the scene: the node to start, or
// the error line to log before the thanks panel. The feeder component wires the outcome:
//   StartNode      -> add a NodeManager, GameControl::SetNodeMgr, InitNodeMgr(result.node)
//   anything else  -> Log::Error("{}", result.failureLine), then the main canvas's ShowThxPanel
#include <memory>
#include <string>

#include "core/GameTypes.h"
#include "core/INodeReader.h"
#include "core/NodeData.h"

namespace fb {

class NodeFeederLogic {
public:
    enum class Outcome {
        StartNode,      // node is set
        Demo,           // the name "demo": play ends here, "DEMO"
        Missing,        // "XML MANCANTE : " + name
        NotConforming,  // not well-formed, or well-formed but not a node: "XML NON CONFORME"
    };

    struct Result {
        Outcome outcome = Outcome::Missing;
        std::shared_ptr<const NodeData> node;  // set exactly for StartNode
        std::string failureLine;               // the error line to log; empty for StartNode
        bool isXmlExist = false;               // as reported by the reader; both false for "demo"
        bool isXmlWellFormed = false;
        std::unique_ptr<INodeReader> nodeReaderInterface;  // the reader used; null for "demo"
    };

    // Reads "Nodes/" + _nodeName for _lang. Details of a broken file are logged by the reader;
    // the one outcome line is left to the caller.
    static Result Feed(const std::string& _nodeName, CurrentLang _lang);
};

}  // namespace fb
