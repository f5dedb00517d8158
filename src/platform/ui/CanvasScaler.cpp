/*
 * Turns a canvas's pixel size into pixels per canvas unit, falling back to 1 when a non-positive
 * size or factor would give no usable scale.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/object/TemplateContext.h"

namespace fb {

float CanvasScaler::ComputeScale(Vec2 _px) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize)
        return scaleFactor > 0 ? scaleFactor : 1;
    if (_px.x <= 0 || _px.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1;
    // Blending logarithms makes doubling and halving cancel out: 3840x540 against 1920x1080 gives
    // logs 1 and -1, so match 0.5 yields scale 1, where a plain average of the ratios would yield
    // 1.25.
    float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    float logW = std::log2(_px.x / referenceResolution.x);
    float logH = std::log2(_px.y / referenceResolution.y);
    return std::exp2(logW + (logH - logW) * m);
}

void CanvasScaler::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    _ctx.ReadEnum(_p, "uiScaleMode", uiScaleMode,
                  {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                   {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
    _ctx.Read(_p, "referenceResolution", referenceResolution);
    _ctx.Read(_p, "matchWidthOrHeight", matchWidthOrHeight);
    _ctx.Read(_p, "scaleFactor", scaleFactor);
}

}  // namespace fb
