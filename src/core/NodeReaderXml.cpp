/*
 * Turns the text of a node XML file into an immutable NodeData for one language, in two stages.
 * Loading finds the text by node name, decodes and checks it, and leaves either a parsed tree or a
 * status with an error. GetNodeData then walks the kept tree for the language it is given, so one
 * reader can serve several languages without parsing again. A broken format rule is thrown as
 * FormatError during the walk and comes out of GetNodeData as NotConforming. Both stages take the
 * line and column of their errors from the line index stored beside the tree.
 */
#include "core/NodeReaderXml.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <pugixml.hpp>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/KEZUtility.h"
#include "core/NodeValues.h"
#include "platform/device/Log.h"
#include "platform/resources/ResourceStore.h"

namespace fb {
namespace {

// Comments and processing instructions are kept in the tree so that the format's rule "only
// elements inside the sections" can be checked instead of silently skipping them.
constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;

constexpr const char* kMissingLayerName =
    " ERRORE PATH : manca il nome del layer. il Layer non verrà caricato ";
// The path value that ReadBackground takes as a layer with no image name: such a layer is logged
// and left out.
constexpr const char* kNoLayerName = "background/Layers";

// ReadDeadList uses an index into pgNames directly as an index into the dead list, so the two
// sizes must agree.
static_assert(KEZUtility::pgNames.size() == std::tuple_size_v<NodeDeadList>,
              "one dead list entry per character");

// Thrown by NodeWalk::Fail and caught in GetNodeData, so a rule broken deep inside nested visitors
// ends the walk at once without each reader passing a status back.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace

// The parsed document plus where each line starts, so that errors can say "line 12".
struct NodeXmlDocument {
    pugi::xml_document doc;
    // Ascending byte offsets, the first always 0 once indexed; the binary search in LineColumn
    // depends on that order.
    std::vector<ptrdiff_t> lineStarts;

    // Records the offset just after each newline. For "a\nbc\n" the starts are 0, 2 and 5; the
    // last one equals the text size, and the search that follows it covers zero bytes and ends the
    // loop.
    void IndexLines(std::string_view _text) {
        lineStarts.assign(1, 0);
        if (_text.empty())
            return;
        const char* begin = _text.data();
        const char* end = begin + _text.size();
        for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '\n', end - p))) != nullptr;)
            lineStarts.push_back(++p - begin);
    }
    // Both numbers count from 1, and columns count bytes, not characters. With starts 0, 2 and 5,
    // offset 3 finds 5 at index 2, so the line is 2 and the column is 3 - 2 + 1 = 2.
    std::pair<size_t, size_t> LineColumn(ptrdiff_t _offset) const {
        if (_offset < 0 || lineStarts.empty())
            return {0, 0};
        // The first start beyond the offset, so an offset exactly on a line start belongs to that
        // line. The leading 0 guarantees that it - 1 exists.
        auto it = std::upper_bound(lineStarts.begin(), lineStarts.end(), _offset);
        size_t line = static_cast<size_t>(it - lineStarts.begin());
        return {line, static_cast<size_t>(_offset - *(it - 1)) + 1};
    }
};

namespace {

// One walk of the document for one language. Every rule of the node file format is here.
class NodeWalk {
public:
    // Holds a reference and two views, no copies: the document, the label and the language must
    // outlive the walk.
    NodeWalk(const NodeXmlDocument& _xml, std::string_view _label, std::string_view _lang)
        : xml(_xml), label(_label), lang(_lang) {}

    // Only <node> and <story> are required. Another section that is missing arrives in its reader
    // as a null node and becomes an empty list, "0" entries or no trophy.
    std::shared_ptr<const NodeData> Read() {
        pugi::xml_node root = xml.doc.document_element();
        pugi::xml_node nodeEl = root.child("node");
        if (!nodeEl)
            Fail(root, "there is no <node> element under the root");
        pugi::xml_node storyEl = root.child("story");
        if (!storyEl)
            Fail(root, "there is no <story> element under the root");

        // Sections are read in the format's order: node, story, choices, soundscape, dead, Achievement.
        std::string nodeName = nodeEl.attribute("name").value();
        std::string character = nodeEl.attribute("character").value();
        bool nodeDead = false;
        bool nodeCircular = false;
        Bool(nodeEl, "nodedead", nodeDead);
        Bool(nodeEl, "nodecircular", nodeCircular);
        NodeBackground background = ReadBackground(nodeEl);
        NodeStory story = ReadStory(storyEl);
        std::vector<NodeChoice> choices = ReadChoices(root.child("choices"));
        // The character is an attribute of <node> but is stored with the soundscape, hence the
        // hand-over here.
        NodeSoundscape soundscape = ReadSoundscape(root.child("soundscape"), std::move(character));
        NodeDeadList deadList = ReadDeadList(root.child("dead"));
        std::optional<KezAchievement> trophy = ReadAchievement(root.child("Achievement"));

        return std::make_shared<const NodeData>(std::move(nodeName), nodeDead, nodeCircular,
                                                std::move(deadList), std::move(background), std::move(story),
                                                std::move(choices), std::move(soundscape), std::move(trophy));
    }

private:
    // Children with other names are ignored. Carry-over example: if the first layer has
    // offsetX="10" and the second has none, the second also gets 10; a later layer needs
    // offsetX="0" to go back.
    NodeBackground ReadBackground(pugi::xml_node _nodeEl) {
        std::string backPath;
        bool isMovie = false;
        std::vector<NodeLayer> layers;
        // Carried over from one layer to the next when a layer leaves them out.
        int offsetX = 0, offsetY = 0, delay = 0;
        std::string particleEfx;
        ForEachElement(_nodeEl, [&](pugi::xml_node _child) {
            std::string_view kind = _child.attribute("name").value();
            if (kind == "background") {
                backPath = _child.attribute("path").value();
                Bool(_child, "movie", isMovie);
            } else if (kind == "layer") {
                // The id does not carry over: a layer without one fails the whole node.
                int id = RequiredInt(_child, "id");
                std::string path = _child.attribute("path").value();
                std::string type = _child.attribute("type").value();
                // Each value is read under its own name; the layerOffsetX/layerOffsetY/layerDelay
                // markers some files carry beside them are not needed to find it.
                Int(_child, "offsetX", offsetX);
                Int(_child, "offsetY", offsetY);
                Int(_child, "delay", delay);
                Str(_child, "particleEFX", particleEfx);
                // Tested after the attributes are read, so a layer that is left out still passes
                // its offsets, delay and effect on to the next one.
                if (path == kNoLayerName) {
                    Log::Error("{}", kMissingLayerName);
                    return;
                }
                // particleEfx is copied, not moved, because the next layer may still need it.
                layers.emplace_back(id, std::move(type), std::move(path), offsetX, offsetY, delay,
                                    particleEfx);
            }
        });
        return NodeBackground(std::move(backPath), isMovie, std::move(layers));
    }

    // There is no fallback language: without a child for the requested one, both strings stay
    // empty and the read still succeeds.
    NodeStory ReadStory(pugi::xml_node _storyEl) {
        std::string voice, text;
        ForEachElement(_storyEl, [&](pugi::xml_node _child) {
            if (!IsRequestedLanguage(_child))
                return;
            Str(_child, "voicepath", voice);
            Str(_child, "text", text);
        });
        return NodeStory(std::move(voice), std::move(text));
    }

    std::vector<NodeChoice> ReadChoices(pugi::xml_node _choicesEl) {
        std::vector<NodeChoice> choices;
        if (!_choicesEl)
            return choices;
        // The records' fields are const, so a growing vector would copy them: size it once.
        choices.reserve(CountChildren(_choicesEl));
        int name = 0;
        bool visible = false;
        std::string nextNode, iconPath;
        // A choice without a child for the language keeps the previous choice's text and voice.
        std::string iconText, voicePath;
        // The number starts at 0 and carries over, so the first choice may leave it out. A second
        // choice without one still holds 0 while its position is 1, and fails the check below.
        ForEachElement(_choicesEl, [&](pugi::xml_node _child) {
            Int(_child, "name", name);
            Bool(_child, "visible", visible);
            Str(_child, "nextnode", nextNode);
            Str(_child, "iconpath", iconPath);
            int anim = RequiredInt(_child, "animation");
            // Read afresh for each choice: a missing condition means none, and must not be
            // inherited from the choice before.
            std::string needVisit = _child.attribute("needvisitnode").value();
            std::string excluded = _child.attribute("excluded").value();
            ForEachElement(_child, [&](pugi::xml_node _langEl) {
                if (!IsRequestedLanguage(_langEl))
                    return;
                // Assigned directly instead of through Str: when the language child exists but has
                // no voicepath, the voice becomes empty, so the previous choice's voice is not
                // paired with this choice's text.
                iconText = _langEl.attribute("text").value();
                voicePath = _langEl.attribute("voicepath").value();
            });
            // The choice number is used as the position in this list, and it is what the save
            // files record as taken: a number that is not the position would pick or record the
            // wrong choice, or one that does not exist.
            if (name != static_cast<int>(choices.size()))
                Fail(_child,
                     fmt::format("the choice at position {} has the number {}; choices are numbered 0, 1, "
                                 "2, ... in file order",
                                 choices.size(), name));
            // The carried values are copied because the next choice may reuse them; only the two
            // conditions, local to this visit, are moved.
            choices.emplace_back(name, visible, nextNode, iconPath, iconText, voicePath, anim,
                                 std::move(needVisit), std::move(excluded));
        });
        return choices;
    }

    // The groups are kept only if at least one item in the whole section has a path attribute;
    // otherwise the result holds no group list at all, even when groups were read.
    NodeSoundscape ReadSoundscape(pugi::xml_node _soundscapeEl, std::string _character) {
        std::vector<NodeSoundscapeGroup> groups;
        bool gotSomething = false;
        if (_soundscapeEl) {
            groups.reserve(CountChildren(_soundscapeEl));
            int id = 0, presence = 0, volMin = 0, volMax = 0, delay = 0, simMin = 0, simMax = 0;
            bool loop = false;
            ForEachElement(_soundscapeEl, [&](pugi::xml_node _groupEl) {
                Int(_groupEl, "id", id);
                Int(_groupEl, "soundpresence", presence);
                Int(_groupEl, "volumeMin", volMin);
                Int(_groupEl, "volumeMax", volMax);
                Int(_groupEl, "delay", delay);
                Int(_groupEl, "simultaneiMin", simMin);
                Int(_groupEl, "simultaneiMax", simMax);
                Bool(_groupEl, "loop", loop);
                // Item values carry over within one group only.
                int itemGroup = 0, itemType = 0;
                std::string itemPath;
                std::vector<NodeSoundscapeItem> items;
                items.reserve(CountChildren(_groupEl));
                ForEachElement(_groupEl, [&](pugi::xml_node _itemEl) {
                    Int(_itemEl, "groupid", itemGroup);
                    Int(_itemEl, "type", itemType);
                    if (auto path = _itemEl.attribute("path")) {
                        itemPath = path.value();
                        // One flag for all groups: with two groups and a path only in the second,
                        // both are kept.
                        gotSomething = true;
                    }
                    items.emplace_back(itemGroup, itemType, itemPath);
                });
                groups.emplace_back(id, presence, volMin, volMax, delay, simMin, simMax, loop,
                                    std::move(items));
            });
        }
        std::optional<std::vector<NodeSoundscapeGroup>> kept;
        // An empty optional, not an empty vector, stands for a soundscape without paths.
        if (gotSomething)
            kept = std::move(groups);
        return NodeSoundscape(std::move(_character), std::move(kept), gotSomething);
    }

    // A character with no element of its own keeps "0", and an element with an unknown name
    // changes nothing. If a name is repeated, the last element wins.
    NodeDeadList ReadDeadList(pugi::xml_node _deadEl) {
        NodeDeadList deadList = {"0", "0", "0", "0"};
        if (!_deadEl)
            return deadList;
        ForEachElement(_deadEl, [&](pugi::xml_node _child) {
            std::string_view who = _child.attribute("name").value();
            // Exact names: the entry is addressed by character index.
            for (size_t i = 0; i < KEZUtility::pgNames.size(); ++i)
                if (who == KEZUtility::pgNames[i])
                    deadList[i] = _child.attribute("deadnode").value();
        });
        return deadList;
    }

    // The presence of the element decides whether the node has a trophy; title and description
    // stay empty when the requested language has no child.
    std::optional<KezAchievement> ReadAchievement(pugi::xml_node _achEl) {
        if (!_achEl)
            return std::nullopt;
        bool isSteam = false;
        Bool(_achEl, "isSteam", isSteam);
        std::string title, desc;
        ForEachElement(_achEl, [&](pugi::xml_node _child) {
            if (!IsRequestedLanguage(_child))
                return;
            Str(_child, "title", title);
            Str(_child, "desc", desc);
        });
        return KezAchievement(
            _achEl.attribute("name").value(), isSteam, _achEl.attribute("iconLockedPath").value(),
            _achEl.attribute("iconUnlockedPath").value(), std::move(title), std::move(desc));
    }

    // --- attribute and child rules ---

    bool IsRequestedLanguage(pugi::xml_node _el) const {
        // An exact, case-sensitive match; an element without a name attribute compares as an empty
        // string.
        return std::string_view(_el.attribute("name").value()) == lang;
    }

    // Counts nodes of every type, so it is an upper bound on the elements and fit for reserve. A
    // null parent gives 0.
    static size_t CountChildren(pugi::xml_node _parent) {
        size_t n = 0;
        for (pugi::xml_node child = _parent.first_child(); child; child = child.next_sibling()) ++n;
        return n;
    }

    // Depends on kParseFlags keeping comments and processing instructions in the tree. Whitespace
    // between elements is dropped by pugixml's default parsing, so indentation does not trigger
    // the failure. The rule covers only the parents passed in: comments directly under the root
    // are accepted.
    template <typename F>
    void ForEachElement(pugi::xml_node _parent, F&& _visit) {
        for (pugi::xml_node child : _parent.children()) {
            if (child.type() != pugi::node_element)
                Fail(child, fmt::format("only elements may appear inside <{}> (found {})", _parent.name(),
                                        KindOf(child)));
            _visit(child);
        }
    }

    // A missing attribute leaves the caller's value alone, which is what makes values carry over
    // between siblings; an attribute that is present but empty overwrites it.
    void Str(pugi::xml_node _el, const char* _name, std::string& _value) {
        if (auto a = _el.attribute(_name))
            _value = a.value();
    }

    // Same carry-over as Str, but a value that is present and unreadable fails the node instead of
    // keeping the old one.
    void Bool(pugi::xml_node _el, const char* _name, bool& _value) {
        auto a = _el.attribute(_name);
        if (!a)
            return;
        auto parsed = NodeValues::ParseBool(a.value());
        if (!parsed)
            Fail(_el, fmt::format("{}=\"{}\" is not a boolean (true, false, 1 or 0)", _name, a.value()));
        _value = *parsed;
    }

    void Int(pugi::xml_node _el, const char* _name, int& _value) {
        if (auto a = _el.attribute(_name))
            _value = ToInt(_el, a);
    }

    // For values that must not be inherited from a sibling: absence is an error here, where Int
    // would keep the old value.
    int RequiredInt(pugi::xml_node _el, const char* _name) {
        auto a = _el.attribute(_name);
        if (!a)
            Fail(_el, fmt::format("the attribute {} is required", _name));
        return ToInt(_el, a);
    }

    // Both integer readers end here, so every number in a node file has the same 16-bit range
    // although it is stored as int.
    int ToInt(pugi::xml_node _el, pugi::xml_attribute _a) {
        auto parsed = NodeValues::ParseInt16(_a.value());
        if (!parsed)
            Fail(_el,
                 fmt::format("{}=\"{}\" is not a whole number from -32768 to 32767", _a.name(), _a.value()));
        return *parsed;
    }

    static const char* KindOf(pugi::xml_node _n) {
        switch (_n.type()) {
            case pugi::node_pcdata:
                return "text";
            case pugi::node_cdata:
                return "a CDATA section";
            case pugi::node_comment:
                return "a comment";
            case pugi::node_pi:
                return "a processing instruction";
            default:
                return "a non-element node";
        }
    }

    [[noreturn]] void Fail(pugi::xml_node _at, const std::string& _what) const {
        ptrdiff_t offset = _at.offset_debug();
        // Offset 0 and the negative "unknown" value are left as they are, so LineColumn can still
        // recognise the latter.
        if (_at.type() == pugi::node_element && offset > 0)
            --offset;  // at the "<", not the name
        auto [line, column] = xml.LineColumn(offset);
        std::string where =
            _at.type() == pugi::node_element ? fmt::format(" <{}>", _at.name()) : std::string();
        throw FormatError(fmt::format("{}: line {}, column {}{}: {}", label, line, column, where, _what));
    }

    const NodeXmlDocument& xml;
    std::string_view label;
    std::string_view lang;
};

// pugixml accepts a few things that are not well-formed XML; these are the ones an author is likely
// to write by mistake in a node file.
std::optional<std::pair<ptrdiff_t, std::string>> FindWellFormednessError(const pugi::xml_document& _doc) {
    // Only elements count, so comments or processing instructions around the root are accepted.
    int roots = 0;
    for (pugi::xml_node n : _doc.children()) {
        if (n.type() == pugi::node_element && ++roots == 2)
            return {{n.offset_debug() - 1, "more than one root element"}};
    }
    // An explicit stack keeps deep nesting off the call stack. The last child pushed is visited
    // first, so with several faults the one reported need not be the first in the file.
    std::vector<pugi::xml_node> stack = {_doc.document_element()};
    // Views into the tree, which does not change during the check; the vector is reused from
    // element to element to save allocations.
    std::vector<std::string_view> names;
    while (!stack.empty()) {
        pugi::xml_node el = stack.back();
        stack.pop_back();
        names.clear();
        for (pugi::xml_attribute a = el.first_attribute(); a; a = a.next_attribute()) {
            std::string_view name = a.name();
            // pugixml keeps both attributes, and a lookup by name returns the first, so without
            // this check the second value would be ignored without a word.
            if (std::find(names.begin(), names.end(), name) != names.end())
                return {
                    {el.offset_debug() - 1, fmt::format("attribute {} repeated in <{}>", name, el.name())}};
            names.push_back(name);
        }
        for (pugi::xml_node c : el.children())
            if (c.type() == pugi::node_element)
                stack.push_back(c);
    }
    return std::nullopt;
}

}  // namespace

// Both actions run before the constructor returns; NodeFeederLogic::Feed relies on this when it
// reads its flags right after creating the reader.
NodeReaderXml::NodeReaderXml(const std::string& _xmlFilePath, XmlAction _isXmlExistAction,
                             XmlAction _isXmlWellFormedAction) {
    LoadNodeXml(_xmlFilePath, std::move(_isXmlExistAction), std::move(_isXmlWellFormedAction));
}

// Skips the resource lookup and the node name rule; the label takes the place of the path in error
// messages. The text needs to live only for this call, since the parsed document keeps its own
// copy.
NodeReaderXml NodeReaderXml::FromText(std::string_view _xmlText, std::string _label) {
    NodeReaderXml reader;
    reader.xmlFilePath = std::move(_label);
    reader.ParseText(_xmlText);
    return reader;
}

// The move operations and the destructor are defined here because destroying the owned
// NodeXmlDocument needs its full definition, which is in this file.
NodeReaderXml::NodeReaderXml(NodeReaderXml&&) noexcept = default;
NodeReaderXml& NodeReaderXml::operator=(NodeReaderXml&&) noexcept = default;
NodeReaderXml::~NodeReaderXml() = default;

void NodeReaderXml::LoadNodeXml(const std::string& _xmlFilePath, XmlAction _isXmlExistAction,
                                XmlAction _isXmlWellFormedAction) {
    xmlFilePath = std::string(xmlFolderPath) + _xmlFilePath;
    // Dropped before the lookup, so a load that finds nothing cannot leave the previous node's
    // tree behind.
    xml.reset();
    // Only a node name finds a node file: "n0001.xml" or "./n0001" would find the file of "n0001"
    // under a second name, and a visit would be recorded under both.
    auto text = NodeValues::IsNodeName(_xmlFilePath) ? ResourceStore::LoadText(xmlFilePath) : std::nullopt;
    // A name that breaks the rule and a resource that is not there both count as Missing; only
    // loadError tells them apart. The well-formed action is not called on this path, so a caller's
    // flag keeps its initial value.
    if (!text) {
        loadStatus = NodeReadStatus::Missing;
        loadError = NodeValues::IsNodeName(_xmlFilePath) ? "there is no node file " + xmlFilePath
                                                         : "\"" + _xmlFilePath + "\" is not a node name";
        if (_isXmlExistAction)
            _isXmlExistAction(false);
        return;
    }
    if (_isXmlExistAction)
        _isXmlExistAction(true);
    // Must come before the second action, which reports the status set by the parse.
    ParseText(*text);
    if (_isXmlWellFormedAction)
        _isXmlWellFormedAction(loadStatus == NodeReadStatus::Ok);
}

// Each check runs only if the ones before it found nothing, so the first error is the one
// reported. Afterwards there is either status Ok with a tree, or NotWellFormed with no tree.
void NodeReaderXml::ParseText(std::string_view _xmlText) {
    // Created before any check because even a failed text needs the line index for its message.
    xml = std::make_unique<NodeXmlDocument>();
    std::optional<std::pair<ptrdiff_t, std::string>> error;
    // UTF-16 with its byte-order mark is read as the UTF-8 it stands for; lines and columns are
    // then counted in that text.
    std::string converted;
    NodeValues::TextEncoding encoding = NodeValues::DetectEncoding(_xmlText);
    if (encoding != NodeValues::TextEncoding::Utf8) {
        size_t badAt = 0;
        // The two bytes of the mark are cut off before conversion, so a bad position of 4 is
        // reported as byte 6 of the original text.
        if (auto utf8 = NodeValues::Utf16ToUtf8(_xmlText.substr(2),
                                                encoding == NodeValues::TextEncoding::Utf16BE, &badAt)) {
            converted = std::move(*utf8);
            _xmlText = converted;
        } else {
            error = {{0, fmt::format("the text is not valid UTF-16 (at byte {})", badAt + 2)}};
        }
    }
    // Must follow the conversion: the offsets found below refer to the converted text.
    xml->IndexLines(_xmlText);
    // pugixml takes any bytes as UTF-8 and keeps entities it does not know as written: both would
    // reach the screen as broken text, so both are refused here.
    if (!error) {
        if (auto bad = NodeValues::FirstInvalidUtf8(_xmlText))
            error = {
                {static_cast<ptrdiff_t>(*bad),
                 fmt::format("the text is not valid UTF-8 (byte 0x{:02X}); node files are saved as UTF-8",
                             static_cast<unsigned char>(_xmlText[*bad]))}};
    }
    if (!error) {
        // load_buffer copies the text, so the tree stays valid after the converted string is gone.
        // Naming the encoding stops pugixml from guessing one. References are checked on the text,
        // not the tree, where the known ones are already replaced by their characters.
        pugi::xml_parse_result parsed =
            xml->doc.load_buffer(_xmlText.data(), _xmlText.size(), kParseFlags, pugi::encoding_utf8);
        if (!parsed)
            error = {{parsed.offset, parsed.description()}};
        else if (auto ref = NodeValues::FirstBadReferenceInDocument(_xmlText))
            error = {{static_cast<ptrdiff_t>(ref->offset),
                      fmt::format("{} is not a reference XML defines (only &lt; &gt; &amp; &apos; &quot; and "
                                  "character references such as &#160;)",
                                  ref->reference)}};
        else
            error = FindWellFormednessError(xml->doc);
    }
    if (!error) {
        loadStatus = NodeReadStatus::Ok;
        loadError.clear();
        return;
    }
    // Uses the line index inside xml, so it has to run before the reset below.
    auto [line, column] = xml->LineColumn(error->first);
    loadStatus = NodeReadStatus::NotWellFormed;
    loadError = fmt::format("{}: line {}, column {}: {}", xmlFilePath, line, column, error->second);
    Log::Error("{}", loadError);
    xml.reset();
}

// Builds a new NodeData on each call and leaves the tree unchanged. After a failed load it returns
// the stored status and error without walking.
NodeReadResult NodeReaderXml::GetNodeData(std::string_view _lang) const {
    if (loadStatus != NodeReadStatus::Ok || !xml)
        return {loadStatus, nullptr, loadError};
    try {
        // The walk is a temporary that borrows the tree, path and language for this one
        // expression; the node it returns owns its strings.
        return {NodeReadStatus::Ok, NodeWalk(*xml, xmlFilePath, _lang).Read(), {}};
    } catch (const FormatError& e) {
        Log::Error("{}", e.what());
        return {NodeReadStatus::NotConforming, nullptr, e.what()};
    }
}

// A single read from text: the reader is destroyed on return, which does not affect the node in
// the result.
NodeReadResult NodeReaderXml::ReadNodeData(std::string_view _xmlText, std::string_view _lang) {
    return FromText(_xmlText).GetNodeData(_lang);
}

}  // namespace fb
