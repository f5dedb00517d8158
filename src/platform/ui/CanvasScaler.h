#pragma once
// Sizes its canvas in reference units. With ScaleWithScreenSize the scale from pixels is taken
// between the width's and the height's ratio to the reference resolution, in log space:
//   scale = 2 ^ lerp(log2(w / refW), log2(h / refH), matchWidthOrHeight)
// so match 0 keeps the reference width, 1 the reference height. ConstantPixelSize uses scaleFactor.
#include "platform/object/Component.h"
#include "platform/object/Geometry.h"

namespace fb {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;

    // Pixels per canvas unit for a canvas of _pixelSize.
    float ComputeScale(Vec2 _pixelSize) const;

    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;
    const char* TypeName() const override { return "CanvasScaler"; }
};

}  // namespace fb
