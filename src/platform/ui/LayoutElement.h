#pragma once
// What a child tells its layout group: a preferred size of its own (negative: none), or to be left
// out of the layout altogether.
#include "platform/object/Component.h"
#include "platform/object/Geometry.h"

namespace fb {

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;

    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;
    const char* TypeName() const override { return "LayoutElement"; }
};

}  // namespace fb
