/*
 * Turns JSON texts into a fixed table of traps and answers, by node name, whether a node is a trap
 * and where going back from it leads. All parsing happens in the constructor: each text passes
 * through ParseTrap, whose failures are logged and leave that text out, and the node names are
 * then copied into a second list in the same order. Both lists are const, so lookups only read
 * them.
 */
#include "choices/NodeTrapsManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "platform/device/Log.h"

namespace fb {
namespace {

// Marks text that breaks the record's own rules, as opposed to the JSON library's exceptions;
// ParseTrap catches both, so neither leaves the constructor.
class TrapFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Keys not named here are ignored; an absent key (or null) leaves its field empty or 0.
std::string StringField(const nlohmann::json& _record, const char* _key) {
    auto it = _record.find(_key);
    if (it == _record.end() || it->is_null())
        return "";
    if (!it->is_string())
        throw TrapFormatError(std::string(_key) + " is not a text");
    return it->get<std::string>();
}

// The parser stores non-negative whole numbers as unsigned and negative ones as signed, so each
// kind has its own range check. 3000000000 is refused in the first, -3000000000 in the second, and
// 2.0 is a floating-point value and counts as not whole.
int IntField(const nlohmann::json& _record, const char* _key) {
    auto it = _record.find(_key);
    if (it == _record.end() || it->is_null())
        return 0;
    // A fraction or an out-of-range number would have to be cut to fit: that is not the record.
    if (it->is_number_unsigned()) {
        // The comparison is made in 64 bits, before the cast, because a cast first would already
        // have changed an oversized value.
        if (it->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            throw TrapFormatError(std::string(_key) + " is out of range");
        return static_cast<int>(it->get<std::uint64_t>());
    }
    if (!it->is_number_integer())
        throw TrapFormatError(std::string(_key) + " is not a whole number");
    std::int64_t v = it->get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw TrapFormatError(std::string(_key) + " is out of range");
    return static_cast<int>(v);
}

std::optional<TrapSolution> ParseTrap(const ResourceStore::NamedText& _text) {
    try {
        // Checked before parsing, so an oversized text costs no parsing work. Exactly 65536 bytes
        // still pass.
        if (_text.text.size() > NodeTrapsManager::kMaxTrapFileBytes)
            throw TrapFormatError(fmt::format("the text is {} bytes, over the limit of {}", _text.text.size(),
                                              NodeTrapsManager::kMaxTrapFileBytes));
        // A trap record is one flat object: anything nested deeper is not one, and is refused as
        // soon as it is seen rather than built first.
        nlohmann::json record =
            nlohmann::json::parse(_text.text, [](int _depth, nlohmann::json::parse_event_t, nlohmann::json&) {
                // The outer object starts at depth 0 and its keys and values report 1, so a flat
                // record stays well under the limit. Throwing stops the parser at once, whereas
                // returning false would only drop the value.
                if (_depth > NodeTrapsManager::kMaxDepth)
                    throw TrapFormatError(
                        fmt::format("the text nests deeper than {}", NodeTrapsManager::kMaxDepth));
                return true;
            });
        if (!record.is_object())
            throw TrapFormatError("the text is not a JSON object");
        return TrapSolution(StringField(record, "nodeTrapName"), IntField(record, "solutionKind"),
                            StringField(record, "nodeSolutionName"),
                            IntField(record, "nodeSolutionStepsFromDead"));
    } catch (const nlohmann::json::exception& e) {
        Log::Error("trap file {}/{} skipped: {}", NodeTrapsManager::trapsFolder, _text.name, e.what());
    } catch (const TrapFormatError& e) {
        Log::Error("trap file {}/{} skipped: {}", NodeTrapsManager::trapsFolder, _text.name, e.what());
    }
    return std::nullopt;
}

std::vector<TrapSolution> ParseAll(const std::vector<ResourceStore::NamedText>& _texts) {
    std::vector<TrapSolution> out;
    // One slot per text is the most that can be needed, so the vector does not grow and copy
    // records whose const strings cannot be moved.
    out.reserve(_texts.size());
    for (const auto& text : _texts)
        if (auto trap = ParseTrap(text))
            out.push_back(std::move(*trap));
    return out;
}

std::vector<std::string> NamesOf(const std::vector<TrapSolution>& _traps) {
    std::vector<std::string> names;
    names.reserve(_traps.size());
    for (const auto& t : _traps) names.push_back(t.nodeTrapName);
    return names;
}

}  // namespace

NodeTrapsManager::NodeTrapsManager() : NodeTrapsManager(ResourceStore::LoadAllTexts(trapsFolder)) {}

// Members are initialised in the order of their declaration, so trapSolutions has to stay declared
// before trapNames, which is built from it.
NodeTrapsManager::NodeTrapsManager(const std::vector<ResourceStore::NamedText>& _trapTexts)
    : trapSolutions(ParseAll(_trapTexts)), trapNames(NamesOf(trapSolutions)) {}

bool NodeTrapsManager::isNodeTrap(const std::string& _nodeName) const {
    return std::find(trapNames.begin(), trapNames.end(), _nodeName) != trapNames.end();
}

std::string NodeTrapsManager::GetTrapSolution(const std::string& _trapName) const {
    if (!isNodeTrap(_trapName)) {
        Log::Error("Richiesta di soluzione per nodo in cui non è prevista. ERRORE");
        return "";
    }
    std::string result;
    // The loop runs to the end, so later records override earlier ones. A kind other than 0 or 1
    // leaves the result as it was: kind 1 followed by kind 5 for the same trap still gives
    // "n0280".
    for (const auto& trap : trapSolutions) {
        if (trap.nodeTrapName != _trapName)
            continue;
        if (trap.solutionKind == 1)
            result = fixedSolutionNode;
        else if (trap.solutionKind == 0)
            result = trap.nodeSolutionName;
    }
    return result;
}

}  // namespace fb
