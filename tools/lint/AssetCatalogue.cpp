/*
 * Turns the catalogue's JSON text into a map from asset name to pack and kind, which Find then
 * looks names up in. Text that does not parse, or has no "assets" object, ends the load with false
 * before the map is touched. A single malformed entry is reported and left out while the others
 * are kept, and the load still succeeds.
 */
#include "AssetCatalogue.h"

#include <nlohmann/json.hpp>

#include "LintValues.h"
#include "TextLines.h"

namespace fb {

bool AssetCatalogue::Load(const std::string& _name, const std::string& _text, LintReport& _report) {
    TextLines lines(_text);
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(_text);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser counts bytes from 1 and LineOf takes an offset from 0, hence the -1.
        _report.Error(
            _name, lines.LineOf(static_cast<std::ptrdiff_t>(e.byte) - 1),
            std::string("catalogue is not well-formed JSON: ") + LintValues::ParseErrorText(e.what()));
        return false;
    }
    if (!j.is_object() || !j.contains("assets") || !j["assets"].is_object()) {
        _report.Error(_name, 1, "catalogue has no \"assets\" object");
        return false;
    }
    for (auto& [asset, entry] : j["assets"].items()) {
        if (!entry.is_object() || !entry.contains("pack") || !entry["pack"].is_string() ||
            !entry.contains("kind") || !entry["kind"].is_string()) {
            _report.Error(
                _name, lines.LineOfJsonKey(asset),
                "catalogue entry " + LintValues::Quote(asset) + " needs a \"pack\" and a \"kind\" string");
            continue;
        }
        assets[asset] = {entry["pack"].get<std::string>(), entry["kind"].get<std::string>()};
    }
    return true;
}

const CatalogueAsset* AssetCatalogue::Find(const std::string& _asset) const {
    auto it = assets.find(_asset);
    return it == assets.end() ? nullptr : &it->second;
}

}  // namespace fb
