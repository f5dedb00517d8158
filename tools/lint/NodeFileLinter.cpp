/*
 * Turns the text of one node file into a LintNode and reports problems on the way. Lint first
 * takes the text through gates in a fixed order: UTF-16 conversion, UTF-8 validity, XML parsing,
 * then references. A failure at one of them reports an error and returns the node with readable
 * still false. Past the gates, Reader picks out the sections and walks them in turn, filling that
 * same node. Some values left out of a layer, choice or sound group are carried over from an
 * earlier one, so file order matters. Lines are looked up in the text that was parsed, after any
 * conversion.
 */
#include "NodeFileLinter.h"

#include <cctype>
#include <cstdio>
#include <optional>

#include <pugixml.hpp>

#include "LintValues.h"
#include "TextLines.h"
#include "core/NodeValues.h"

namespace fb {

namespace {

// The order is fixed: Read addresses the sections by index, from 0 for "node" to 5 for
// "Achievement". Names are matched with their exact case.
const char* const kSections[] = {"node", "story", "choices", "soundscape", "dead", "Achievement"};
// A name's index here is also its slot in LintNode::deadList, so the two must keep the same length
// and order.
const char* const kCharacters[] = {"OSTREL", "SORYAL", "FERRIK", "HEMVAR"};

bool IsLanguage(const std::string& _code) {
    return _code == "eng" || _code == "ita";
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter because toupper is undefined for negative values, which a plain char
        // can hold for bytes outside ASCII.
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Walks the parsed tree of one file and writes into the caller's LintNode, which it holds by
// reference along with the report. The text passed in must be the one the tree was parsed from, or
// the offsets would give wrong lines.
class Reader {
public:
    Reader(LintNode& _node, const std::string& _text, LintReport& _report)
        : node(_node), lines(_text), report(_report) {}

    // Finds the sections first and reads them afterwards, so their order in the file does not
    // matter. A missing <node> or <story> is reported, but the sections that are there are still
    // read, so that one run shows as many findings as it can.
    void Read(const pugi::xml_node& _root) {
        pugi::xml_node sections[6];
        for (auto child : _root.children()) {
            if (child.type() != pugi::node_element)
                continue;
            for (int i = 0; i < 6; ++i) {
                if (std::string(child.name()) != kSections[i])
                    continue;
                // The first section of a name wins; later ones are reported and not read.
                if (sections[i]) {
                    Warning(child, std::string("second <") + kSections[i] + "> element is ignored");
                } else {
                    sections[i] = child;
                }
            }
        }
        for (int i = 0; i < 6; ++i) {
            if (sections[i])
                CheckElementChildren(sections[i], std::string("<") + kSections[i] + ">");
        }
        if (sections[0]) {
            ReadNode(sections[0]);
        } else {
            Error(_root, "no <node> element: the node cannot be read");
        }
        // Has to follow ReadNode, which fills in the name and line it uses. Without a <node>, the
        // name is still empty and the line still 1.
        CheckName();
        if (sections[1]) {
            ReadStory(sections[1]);
        } else {
            Error(_root, "no <story> element: the node cannot be read");
        }
        if (sections[2])
            ReadChoices(sections[2]);
        if (sections[3])
            ReadSoundscape(sections[3]);
        if (sections[4])
            ReadDead(sections[4]);
        if (sections[5])
            ReadAchievement(sections[5]);
    }

private:
    LintNode& node;
    TextLines lines;
    LintReport& report;

    void Error(const pugi::xml_node& _at, const std::string& _message) {
        report.Error(node.path, lines.LineOfElement(_at), _message);
    }
    void Warning(const pugi::xml_node& _at, const std::string& _message) {
        report.Warning(node.path, lines.LineOfElement(_at), _message);
    }
    int AttrLine(const pugi::xml_node& _e, const char* _name) const {
        return lines.LineOfAttribute(_e, _name);
    }

    // Only elements may sit among the children of a section, a choice and a soundscape group: the
    // reader walks them as elements and cannot convert anything else.
    void CheckElementChildren(const pugi::xml_node& _parent, const std::string& _what) {
        // Looks at direct children only, so each level that must hold nothing but elements needs
        // its own call. Indentation is not reported, because pugixml drops text made of white
        // space alone under the parse options Lint uses.
        for (auto child : _parent.children()) {
            const char* kind = nullptr;
            switch (child.type()) {
                case pugi::node_comment:
                    kind = "a comment";
                    break;
                case pugi::node_pi:
                    kind = "a processing instruction";
                    break;
                case pugi::node_pcdata:
                    kind = "text";
                    break;
                case pugi::node_cdata:
                    kind = "a CDATA section";
                    break;
                default:
                    break;
            }
            if (kind) {
                report.Error(node.path, lines.LineOf(child.offset_debug()),
                             std::string(kind) + " among the children of " + _what +
                                 ": only elements are allowed there, the node cannot be read");
            }
        }
    }

    // Gives no value both for a missing attribute and for a malformed one, but reports only the
    // malformed one. Callers can then fall back to a default without reporting again.
    std::optional<bool> Bool(const pugi::xml_node& _e, const char* _name) {
        auto a = _e.attribute(_name);
        if (!a)
            return std::nullopt;
        auto value = NodeValues::ParseBool(a.value());
        if (!value) {
            report.Error(node.path, AttrLine(_e, _name),
                         std::string(_name) + "=" + LintValues::Quote(a.value()) +
                             " is not a boolean (true, false, 1 or 0)");
        }
        return value;
    }

    // Works like Bool: a missing attribute is silent and a bad one is reported. Several callers
    // ignore the result and call it just for that check.
    std::optional<int> Number(const pugi::xml_node& _e, const char* _name) {
        auto a = _e.attribute(_name);
        if (!a)
            return std::nullopt;
        auto value = NodeValues::ParseInt16(a.value());
        if (!value) {
            report.Error(node.path, AttrLine(_e, _name),
                         std::string(_name) + "=" + LintValues::Quote(a.value()) +
                             " is not a decimal integer from -32768 to 32767");
        }
        return value;
    }

    void Required(const pugi::xml_node& _e, const char* _name, const std::string& _what) {
        // Tests presence alone: an attribute written as an empty string passes here and is left to
        // Number to judge.
        if (!_e.attribute(_name))
            Error(_e, _what + " has no " + _name + " attribute, which is required");
    }

    void ReadNode(const pugi::xml_node& _e) {
        node.line = lines.LineOfElement(_e);
        node.name = _e.attribute("name").value();
        node.character = _e.attribute("character").value();
        node.dead = Bool(_e, "nodedead").value_or(false);
        node.circular = Bool(_e, "nodecircular").value_or(false);
        // Lives outside the loop because a layer without particleEFX takes the last one written.
        // If layer 1 writes "rain" and layer 2 writes none, both are stored with "rain"; writing
        // an empty value ends the carrying.
        std::string particleEfx;
        for (auto child : _e.children()) {
            if (child.type() != pugi::node_element)
                continue;
            std::string kind = child.attribute("name").value();
            if (kind == "background") {
                node.backPath = child.attribute("path").value();
                // Without a path the finding points at the name attribute, which must be there
                // since it has just matched "background".
                node.backLine = AttrLine(child, child.attribute("path") ? "path" : "name");
                // With several backgrounds the last path wins, but the movie flag changes only
                // where a valid one is written, so an earlier movie="true" outlasts a background
                // without the attribute.
                if (auto movie = Bool(child, "movie"))
                    node.movie = *movie;
            } else if (kind == "layer") {
                Required(child, "id", "layer");
                Number(child, "id");
                ReadLayerNumber(child, "offsetX", "layerOffsetX");
                ReadLayerNumber(child, "offsetY", "layerOffsetY");
                ReadLayerNumber(child, "delay", "layerDelay");
                // Updated before the skip below, so a layer that is left out still passes its
                // effect on to later layers.
                if (child.attribute("particleEFX"))
                    particleEfx = child.attribute("particleEFX").value();
                LintLayer layer;
                layer.line = lines.LineOfElement(child);
                layer.type = child.attribute("type").value();
                layer.path = child.attribute("path").value();
                layer.particleEfx = particleEfx;
                if (layer.path == "background/Layers") {
                    Warning(child, "layer path \"background/Layers\" names no picture: the layer is skipped");
                    continue;
                }
                node.layers.push_back(layer);
            }
        }
    }

    // The original reader takes a layer's offset or delay only when a marker attribute stands next to
    // it; a marker without its value made the conversion fail.
    void ReadLayerNumber(const pugi::xml_node& _e, const char* _value, const char* _marker) {
        // Silent when the value is missing; the test that follows covers that case when the marker
        // is there.
        Number(_e, _value);
        if (_e.attribute(_marker) && !_e.attribute(_value)) {
            Warning(_e, std::string(_marker) + " without " + _value + ": some readers fail on it");
        }
    }

    void CheckName() {
        // The game-over node is the one exception to the name being the same as the file name: the
        // file is "gameover" and the name "gameOver". The comparison is case-sensitive, so
        // "gameover" as a name is reported too.
        const std::string expected = node.file == "gameover" ? "gameOver" : node.file;
        if (node.name == expected)
            return;
        if (node.file == "gameover") {
            report.Error(node.path, node.line,
                         "the game-over node must be named \"gameOver\" (it is named " +
                             LintValues::Quote(node.name) + ")");
        } else if (node.name.empty()) {
            report.Error(node.path, node.line,
                         "node has no name; it must be named " + LintValues::Quote(expected));
        } else {
            report.Error(node.path, node.line,
                         "node name " + LintValues::Quote(node.name) + " does not match its file name " +
                             LintValues::Quote(node.file));
        }
    }

    // Fills _code in any case, but returns true only for a known language. Callers must skip the
    // entry on false, as the warning says it is ignored.
    bool LanguageChild(const pugi::xml_node& _child, const std::string& _what, std::string& _code) {
        _code = _child.attribute("name").value();
        if (IsLanguage(_code))
            return true;
        if (_code.empty()) {
            Warning(_child, _what + " entry without a language name is ignored");
        } else {
            Warning(_child,
                    _what + " entry for unknown language " + LintValues::Quote(_code) + " is ignored");
        }
        return false;
    }

    void ReadStory(const pugi::xml_node& _e) {
        node.storyLine = lines.LineOfElement(_e);
        for (auto child : _e.children()) {
            std::string code;
            if (child.type() != pugi::node_element || !LanguageChild(child, "story", code))
                continue;
            // A second entry for the same language lands on the same record. It moves the line but
            // replaces only the attributes it writes, so an earlier text stays if the later entry
            // has just a voicepath.
            auto& entry = node.story[code];
            entry.line = lines.LineOfElement(child);
            if (child.attribute("text"))
                entry.text = child.attribute("text").value();
            if (child.attribute("voicepath"))
                entry.voice = child.attribute("voicepath").value();
        }
    }

    // Reads choices in file order while carrying three things forward: the number, the next node
    // and the icon path. The position counts elements and is what the number is checked against.
    void ReadChoices(const pugi::xml_node& _e) {
        node.hasChoices = true;
        node.choicesLine = lines.LineOfElement(_e);
        int number = 0;
        std::string nextNode, iconPath;
        int nextLine = 0, iconLine = 0;
        int position = 0;
        for (auto child : _e.children()) {
            if (child.type() != pugi::node_element)
                continue;
            LintChoice choice;
            choice.line = lines.LineOfElement(child);
            choice.position = position;
            const std::string what = "choice " + std::to_string(position);
            CheckElementChildren(child, what);
            if (child.attribute("name")) {
                // A malformed number is reported by Number and leaves the carried one alone, so
                // the same attribute does not bring a second finding here.
                if (auto n = Number(child, "name")) {
                    number = *n;
                    if (number != position) {
                        report.Error(node.path, AttrLine(child, "name"),
                                     "choice at position " + std::to_string(position) + " is numbered " +
                                         std::to_string(number) +
                                         "; choices are numbered 0, 1, 2, ... in file order");
                    }
                }
            } else if (number != position) {
                Error(child, "choice at position " + std::to_string(position) +
                                 " has no name and carries over the number " + std::to_string(number) +
                                 " from the choice before; write name=\"" + std::to_string(position) + "\"");
            }
            // Called for the check alone; the value is not kept in LintChoice.
            Bool(child, "visible");
            Required(child, "animation", what);
            Number(child, "animation");
            // Tests presence, not content: nextnode="" replaces the carried name with an empty
            // one, while leaving the attribute out keeps it.
            if (child.attribute("nextnode")) {
                nextNode = child.attribute("nextnode").value();
                nextLine = AttrLine(child, "nextnode");
            }
            if (child.attribute("iconpath")) {
                iconPath = child.attribute("iconpath").value();
                iconLine = AttrLine(child, "iconpath");
            }
            choice.nextNode = nextNode;
            choice.nextNodeLine = nextLine ? nextLine : choice.line;
            choice.iconPath = iconPath;
            choice.iconPathLine = iconLine ? iconLine : choice.line;
            choice.needVisit = child.attribute("needvisitnode").value();
            choice.needVisitLine = AttrLine(child, "needvisitnode");
            choice.excluded = child.attribute("excluded").value();
            choice.excludedLine = AttrLine(child, "excluded");
            for (auto langChild : child.children()) {
                std::string code;
                if (langChild.type() != pugi::node_element || !LanguageChild(langChild, what, code))
                    continue;
                // Unlike in the story section, both values are always set: a missing attribute
                // becomes an empty string, and a repeated language replaces the earlier entry
                // completely.
                auto& entry = choice.langs[code];
                entry.line = lines.LineOfElement(langChild);
                entry.text = langChild.attribute("text").value();
                entry.voice = langChild.attribute("voicepath").value();
            }
            // The choice is moved away here, so nothing may read it afterwards; the carried values
            // live in their own variables for the next round.
            node.choices.push_back(std::move(choice));
            ++position;
        }
    }

    void ReadSoundscape(const pugi::xml_node& _e) {
        node.soundscapeLine = lines.LineOfElement(_e);
        // These three carry over from group to group, whereas the sound path below starts empty in
        // each group.
        int groupId = 0, volMin = 0, volMax = 0;
        for (auto group : _e.children()) {
            if (group.type() != pugi::node_element)
                continue;
            CheckElementChildren(group, "a soundscape group");
            if (auto v = Number(group, "id"))
                groupId = *v;
            Number(group, "soundpresence");
            // The range is judged only in a group that writes at least one end of it, so an
            // inherited bad pair is not reported again. The other end may be a carried one: after
            // a group with 10 and 50, a group with just volumeMin 60 is compared as 60 against 50
            // and gets the warning.
            bool rangeWritten = group.attribute("volumeMin") || group.attribute("volumeMax");
            if (auto v = Number(group, "volumeMin"))
                volMin = *v;
            if (auto v = Number(group, "volumeMax"))
                volMax = *v;
            if (rangeWritten && volMin > volMax) {
                Warning(group, "volumeMin " + std::to_string(volMin) + " is above volumeMax " +
                                   std::to_string(volMax));
            }
            Number(group, "delay");
            Number(group, "simultaneiMin");
            Number(group, "simultaneiMax");
            Bool(group, "loop");
            std::string path;
            for (auto item : group.children()) {
                if (item.type() != pugi::node_element)
                    continue;
                // The item's own groupid is checked as a number but not stored; the stored id is
                // that of the enclosing group.
                Number(item, "groupid");
                Number(item, "type");
                if (item.attribute("path"))
                    path = item.attribute("path").value();
                // An item without a path repeats the last one written in its group, or stores an
                // empty path if there is none yet.
                node.soundItems.push_back({lines.LineOfElement(item), groupId, path});
            }
        }
    }

    // Fills one slot of deadList per known character. A character with no entry keeps the default
    // "0" and set == false, which tells it apart from a "0" that was written.
    void ReadDead(const pugi::xml_node& _e) {
        node.hasDead = true;
        node.deadLine = lines.LineOfElement(_e);
        for (auto child : _e.children()) {
            if (child.type() != pugi::node_element)
                continue;
            std::string who = child.attribute("name").value();
            int index = -1;
            for (int i = 0; i < 4; ++i) {
                if (who == kCharacters[i])
                    index = i;
            }
            if (index < 0) {
                bool nearly = false;
                // A name that differs only in case, such as "Ostrel", is taken for a known
                // character misspelt and is an error; any other unknown name is just a warning.
                // The entry is ignored either way.
                for (auto c : kCharacters) nearly |= EqualsIgnoringCase(who, c);
                if (nearly) {
                    Error(child, "dead list entry " + LintValues::Quote(who) +
                                     " is ignored: character names are written in upper case");
                } else {
                    Warning(child, "dead list entry for unknown character " + LintValues::Quote(who) +
                                       " is ignored");
                }
                continue;
            }
            auto& entry = node.deadList[index];
            // Must come before the fields below are overwritten, as the message quotes the line of
            // the earlier entry.
            if (entry.set) {
                Warning(child, "second dead list entry for " + who + " replaces the one on line " +
                                   std::to_string(entry.line));
            }
            entry.set = true;
            entry.line = lines.LineOfElement(child);
            // A missing deadnode overwrites the default "0" with an empty string, so the slot then
            // names no node.
            entry.node = child.attribute("deadnode").value();
            if (entry.node.empty()) {
                Error(child, "dead list entry for " + who +
                                 " has no deadnode; write \"0\" when the character cannot take over");
            }
        }
    }

    // Built in a local record and moved into the node at the end, so the optional is filled
    // exactly when the section exists. As in the story, a repeated language replaces only the
    // attributes it writes.
    void ReadAchievement(const pugi::xml_node& _e) {
        LintAchievement a;
        a.line = lines.LineOfElement(_e);
        a.name = _e.attribute("name").value();
        a.isSteam = Bool(_e, "isSteam").value_or(false);
        for (auto child : _e.children()) {
            std::string code;
            if (child.type() != pugi::node_element || !LanguageChild(child, "trophy", code))
                continue;
            auto& entry = a.langs[code];
            entry.line = lines.LineOfElement(child);
            if (child.attribute("title"))
                entry.text = child.attribute("title").value();
            if (child.attribute("desc"))
                entry.voice = child.attribute("desc").value();
        }
        node.achievement = std::move(a);
    }
};

}  // namespace

// The checks run in the order their input allows: each relies on the one before having passed. An
// early return still gives a node with its file and path set.
LintNode NodeFileLinter::Lint(const std::string& _file, const std::string& _text, LintReport& _report) {
    LintNode node;
    node.file = _file;
    node.path = "Nodes/" + _file + ".xml";
    // The text is taken as the game takes it: UTF-16 with a byte-order mark is read as the UTF-8 it
    // stands for; bytes that are not UTF-8 and references XML does not define stop the reader.
    std::string converted;
    // Points at the caller's text or at converted, and the steps after the conversion go through
    // it. Converted is declared outside the block so that it outlives the pointer's use.
    const std::string* text = &_text;
    NodeValues::TextEncoding encoding = NodeValues::DetectEncoding(_text);
    if (encoding != NodeValues::TextEncoding::Utf8) {
        size_t badAt = 0;
        // The two bytes of the byte-order mark are cut off before the conversion, so badAt counts
        // from after them. The message adds 2 to give the position in the file: a badAt of 4 is
        // byte 6.
        auto utf8 = NodeValues::Utf16ToUtf8(std::string_view(_text).substr(2),
                                            encoding == NodeValues::TextEncoding::Utf16BE, &badAt);
        if (!utf8) {
            _report.Error(
                node.path, 1,
                "not valid UTF-16 (at byte " + std::to_string(badAt + 2) + "): the node cannot be read");
            return node;
        }
        _report.Warning(node.path, 1,
                        "the file is UTF-16; the game reads it, but the story's files are UTF-8");
        converted = std::move(*utf8);
        text = &converted;
    }
    // Built only after the conversion, because all the offsets looked up below count bytes of the
    // UTF-8 text.
    TextLines lines(*text);
    if (auto bad = NodeValues::FirstInvalidUtf8(*text)) {
        char byte[8];
        std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>((*text)[*bad]));
        _report.Error(node.path, lines.LineOf(static_cast<std::ptrdiff_t>(*bad)),
                      std::string("not valid UTF-8 (byte ") + byte +
                          "; Latin-1 or another encoding?): the node cannot be read");
        return node;
    }
    // Comments and processing instructions are not part of parse_default. They are asked for so
    // that CheckElementChildren can see them; without the flags they would vanish from the tree
    // unreported.
    pugi::xml_document doc;
    auto result =
        doc.load_buffer(text->data(), text->size(),
                        pugi::parse_default | pugi::parse_comments | pugi::parse_pi, pugi::encoding_utf8);
    if (!result) {
        _report.Error(node.path, lines.LineOf(result.offset),
                      std::string("not well-formed XML: ") + result.description());
        return node;
    }
    // Needs a check of its own on the raw text, since pugixml does not fail on a reference it does
    // not know but leaves it in the value as written.
    if (auto ref = NodeValues::FirstBadReferenceInDocument(*text)) {
        _report.Error(node.path, lines.LineOf(static_cast<std::ptrdiff_t>(ref->offset)),
                      ref->reference +
                          " is not a reference XML defines (write the character itself, or &#160; and the "
                          "like): the node cannot be read");
        return node;
    }
    auto root = doc.document_element();
    if (!root) {
        _report.Error(node.path, 1, "no root element");
        return node;
    }
    node.readable = true;
    Reader(node, *text, _report).Read(root);
    return node;
}

}  // namespace fb
