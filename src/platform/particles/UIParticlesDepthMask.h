#pragma once
// Marks a picture (a background layer) as hiding the particles behind it, where its alpha reaches
// alphaThreshold. Particles here are drawn in the canvas at their place in the tree, so a picture
// later in the tree already covers every particle drawn before it: the mask draws nothing and
// changes nothing of its own. It carries the settings layer templates give it, so that screens
// written for a renderer with a depth test read the same.
#include "platform/object/Component.h"

namespace fb {

class UIParticlesDepthMask : public Component {
public:
    float alphaThreshold = 0.5f;

    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;
    const char* TypeName() const override { return "UIParticlesDepthMask"; }
};

}  // namespace fb
