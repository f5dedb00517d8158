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

    const std::optional<Sprite>& sprite() const { return shown; }
    bool preserveAspect() const { return keepAspect; }
    Type type() const { return imageType; }
    FillMethod fillMethod() const { return method; }
    int fillOrigin() const { return origin; }  // 0: from the left / bottom, 1: from the right / top
    float fillAmount() const { return amount; }

    void SetSprite(const Sprite& _s);
    void ClearSprite();
    void SetPreserveAspect(bool _on) { Assign(keepAspect, _on); }
    void SetType(Type _t) { Assign(imageType, _t); }
    void SetFillMethod(FillMethod _m) { Assign(method, _m); }
    void SetFillOrigin(int _o) { Assign(origin, _o); }
    void SetFillAmount(float _a) { Assign(amount, _a); }
    // Loads the store's picture at _path; a missing picture is logged and leaves the image drawing
    // nothing, as transparent.
    void SetSpritePath(const std::string& _path);
    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    void Populate(DrawList& _list, const GraphicContext& _ctx) override;
    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;
    const char* TypeName() const override { return "Image"; }
    bool ReportsChanges() const override { return true; }

private:
    std::optional<Sprite> shown;
    bool keepAspect = false;
    Type imageType = Type::Simple;
    FillMethod method = FillMethod::Horizontal;
    int origin = 0;
    float amount = 1;
};

}  // namespace fb
