/*
 * Reads a child's layout overrides from its template, each under a key named like its field.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/object/TemplateContext.h"

namespace fb {

void LayoutElement::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    _ctx.Read(_p, "ignoreLayout", ignoreLayout);
    _ctx.Read(_p, "preferredWidth", preferredWidth);
    _ctx.Read(_p, "preferredHeight", preferredHeight);
}

}  // namespace fb
