#pragma once
// The node file reader: one XML text resource per node, "Nodes/" + node name, parsed once and
// walked once per GetNodeData. The format's rules (carried-over attributes, language children,
// 16-bit numbers, the dead list, the soundscape's gotSomething, the trophy) live in the source.
//
// Failures never escape as exceptions: a missing file, a text that is not well-formed XML and a
// well-formed file that breaks the format come back as a NodeReadResult status, with the reason
// logged as an error line naming the file.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/INodeReader.h"

namespace fb {

struct NodeXmlDocument;  // the parsed document; XML library types stay out of this header

class NodeReaderXml final : public INodeReader {
public:
    using XmlAction = std::function<void(bool)>;

    static constexpr std::string_view xmlFolderPath = "Nodes/";

    // Looks up "Nodes/" + _xmlFilePath in the resource store and parses it at once; the two actions
    // are called synchronously, before the constructor returns (either may be empty).
    NodeReaderXml(const std::string& _xmlFilePath, XmlAction _isXmlExistAction,
                  XmlAction _isXmlWellFormedAction);
    // A reader over a text already in hand (tests, benchmarks, tools). _label names it in log lines.
    static NodeReaderXml FromText(std::string_view _xmlText, std::string _label = "<text>");

    NodeReaderXml(NodeReaderXml&&) noexcept;
    NodeReaderXml& operator=(NodeReaderXml&&) noexcept;
    ~NodeReaderXml() override;

    // Replaces whatever was loaded: _isXmlExistAction(false) when there is no such resource, else
    // _isXmlExistAction(true) and then _isXmlWellFormedAction(parsed).
    void LoadNodeXml(const std::string& _xmlFilePath, XmlAction _isXmlExistAction,
                     XmlAction _isXmlWellFormedAction);

    NodeReadResult GetNodeData(std::string_view _lang) const override;

    // The whole read as a pure function of the text and the language: parse, then walk.
    static NodeReadResult ReadNodeData(std::string_view _xmlText, std::string_view _lang);

    // "Nodes/" + the file name once a file was asked for; empty before.
    const std::string& XmlFilePath() const { return xmlFilePath; }
    NodeReadStatus LoadStatus() const { return loadStatus; }

private:
    NodeReaderXml() = default;
    void ParseText(std::string_view _xmlText);

    std::string xmlFilePath;
    std::unique_ptr<NodeXmlDocument> xml;
    NodeReadStatus loadStatus = NodeReadStatus::Missing;
    std::string loadError;
};

}  // namespace fb
