#pragma once
// Object trees described in JSON: resources/templates/<name>.json (resource path "templates/<name>").
//
//   {
//     "name": "ChoiceButton",            object name (the template's name by default for the root)
//     "active": true,
//     "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [0, 0],
//              "sizeDelta": [100, 100], "pivot": [0.5, 0.5], "scale": [1, 1, 1]},
//              or "stretch": true, or "offsetMin"/"offsetMax" after the anchors
//     "components": [{"type": "Image", "enabled": true, "sprite": "Sprites/ChoiceBtnNormal"},
//                    {"type": "Button", "targetGraphic": "."}],
//     "children": [{"name": "Icon", ...},
//                  {"template": "OtherTemplate", "name": "Renamed", "rect": {...}}]
//   }
//
// A child with "template" is an instance of that template; its own "name", "active" and "rect"
// override the nested root's, its "components" and "children" are added to it. The whole tree is
// built inactive, properties are read, references resolved, and then it is activated, so that Awake
// and OnEnable see a complete tree. A component type that is not registered is logged and skipped.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/object/AsyncOperation.h"
#include "platform/object/Object.h"

namespace fb {

struct TemplateAsset {
    std::string name;
    std::shared_ptr<const nlohmann::ordered_json> root;
};

class Templates {
public:
    // Reads and parses templates/<_name>; nothing (and an error line) when missing or malformed.
    static std::optional<TemplateAsset> Load(const std::string& _name);
    static std::optional<TemplateAsset> Parse(const std::string& _jsonText, const std::string& _name);
    // The same, completed on a later frame.
    static std::shared_ptr<AsyncRequest<TemplateAsset>> LoadAsync(const std::string& _name);

    // Instantiates under _parent (null: a root of the active scene). Null when the template cannot
    // be read; unknown components and broken references are logged and the rest is built.
    static Object* Instantiate(const std::string& _name, Object* _parent = nullptr);
    static Object* Instantiate(const TemplateAsset& _asset, Object* _parent = nullptr);
    // The pictures ("sprite") the template's images show, its nested templates' included, in tree
    // order: for a caller that has them decoded before the template is built (the first screen).
    static std::vector<std::string> SpritesOf(const std::string& _name);
    static Object* InstantiateFromText(const std::string& _jsonText, Object* _parent = nullptr,
                                       const std::string& _name = "inline");
};

}  // namespace fb
