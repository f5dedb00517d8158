/*
 * Takes the alpha threshold from a template and, when Read returns true, holds it to 0..1: 1.4
 * becomes 1.
 */
#include "platform/particles/UIParticlesDepthMask.h"

#include <algorithm>

#include "platform/object/TemplateContext.h"

namespace fb {

void UIParticlesDepthMask::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    if (_ctx.Read(_p, "alphaThreshold", alphaThreshold))
        alphaThreshold = std::clamp(alphaThreshold, 0.f, 1.f);
}

}  // namespace fb
