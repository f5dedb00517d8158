#include "core/NodeFeederLogic.h"

#include "core/NodeReaderXml.h"

namespace fb {

NodeFeederLogic::Result NodeFeederLogic::Feed(const std::string& _nodeName, CurrentLang _lang) {
    Result result;
    if (_nodeName == "demo") {
        result.outcome = Outcome::Demo;
        result.failureLine = "DEMO";
        return result;
    }
    auto reader = std::make_unique<NodeReaderXml>(
        _nodeName, [&result](bool _exist) { result.isXmlExist = _exist; },
        [&result](bool _wellFormed) { result.isXmlWellFormed = _wellFormed; });

    if (!result.isXmlExist) {
        result.outcome = Outcome::Missing;
        result.failureLine = "XML MANCANTE : " + _nodeName;
    } else if (!result.isXmlWellFormed) {
        result.outcome = Outcome::NotConforming;
        result.failureLine = "XML NON CONFORME";
    } else {
        // A well-formed file that is not a node ends like a broken one: the thanks panel, not a
        // black screen waiting for a node that never starts.
        NodeReadResult read = reader->GetNodeData(LangCode(_lang));
        if (read.ok()) {
            result.outcome = Outcome::StartNode;
            result.node = std::move(read.node);
        } else {
            result.outcome = Outcome::NotConforming;
            result.failureLine = "XML NON CONFORME";
        }
    }
    result.nodeReaderInterface = std::move(reader);
    return result;
}

}  // namespace fb
