#pragma once
// A widget that draws: images and texts. It has a colour (its alpha fades it), a tint that
// selectables set for their transitions apart from the colour, and takes part in the raycast
// when raycastTarget is set (whatever its alpha: a transparent image still catches taps).
#include "platform/object/Component.h"
#include "platform/object/RectTransform.h"
#include "platform/render/DrawList.h"

namespace fb {

struct GraphicContext {
    WorldTransform transform;  // the object's local space to canvas space
    Rect localRect;            // the object's rectangle in its local space
    Rect rect;                 // the same in canvas space
    float alpha = 1;           // the product of the input receivers' alphas above
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    Color tint = Color::White();  // set by Selectable transitions

    void SetAlpha(float _a) { color.a = _a; }
    // The colour drawn: colour times tint, with the group alpha.
    Color DrawColor(float _groupAlpha) const;

    // Appends what this graphic draws, back to front.
    virtual void Populate(DrawList& _list, const GraphicContext& _ctx) = 0;
    // Whether a point in canvas space hits it; the default is its rectangle.
    virtual bool HitTest(Vec2 _canvasPoint, const GraphicContext& _ctx) const;

    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;
    const char* TypeName() const override { return "Graphic"; }

    // The context for this graphic's object (layout through its ancestors).
    GraphicContext ComputeContext() const;
};

}  // namespace fb
