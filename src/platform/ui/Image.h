#pragma once
// Shows a sprite in its rectangle, tinted by its colour; without a sprite, a plain rectangle of its
// colour. A sprite whose picture is missing draws nothing. preserveAspect fits the sprite inside
// the rectangle (placed by the pivot); Filled shows the fillAmount part, horizontally or vertically.
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace fb {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };

    std::optional<Sprite> sprite;
    bool preserveAspect = false;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // 0: from the left / bottom, 1: from the right / top
    float fillAmount = 1;

    void SetSprite(const Sprite& _s) { sprite = _s; }
    void ClearSprite() { sprite.reset(); }
    // Loads the store's picture at _path; a missing picture is logged and leaves the image drawing
    // nothing, as transparent.
    void SetSpritePath(const std::string& _path);
    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    void Populate(DrawList& _list, const GraphicContext& _ctx) override;
    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;
    const char* TypeName() const override { return "Image"; }
};

}  // namespace fb
