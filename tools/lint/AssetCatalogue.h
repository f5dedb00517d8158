#pragma once
// The catalogue of story-pack assets written by the pack builder:
// {"assets": {"<asset name>": {"pack": "...", "kind": "picture|movie|music|sfx|voice"}}}.
#include <map>
#include <optional>
#include <string>

#include "LintReport.h"

namespace fb {

struct CatalogueAsset {
    std::string pack;
    std::string kind;
};

class AssetCatalogue {
public:
    // _name is how findings name the file. Returns false (after reporting) when it cannot be used.
    bool Load(const std::string& _name, const std::string& _text, LintReport& _report);

    const CatalogueAsset* Find(const std::string& _asset) const;
    size_t Size() const { return assets.size(); }

private:
    std::map<std::string, CatalogueAsset> assets;
};

}  // namespace fb
