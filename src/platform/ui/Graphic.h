#pragma once
// A widget that draws: images and texts. It has a colour (its alpha fades it), a tint that
// selectables set for their transitions apart from the colour, and takes part in the raycast
// when raycastTarget is set (whatever its alpha: a transparent image still catches taps).
// What a graphic draws is collected again only when its object is marked changed (Object::
// MarkChanged): the setters of the graphics here mark it. A kind of graphic that does not keep to
// that (its look follows something else, a particle simulation) leaves ReportsChanges() false, and
// the canvas it is on is collected on every frame it draws.
#include <utility>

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
    bool raycastTarget() const { return raycastOn; }
    void SetRaycastTarget(bool _on);

    const Color& color() const { return colour; }
    void SetColor(Color _c);
    void SetAlpha(float _a) { SetColor({colour.r, colour.g, colour.b, _a}); }
    const Color& tint() const { return tintColour; }
    void SetTint(Color _c);  // by Selectable transitions
    // The colour drawn: colour times tint, with the group alpha.
    Color DrawColor(float _groupAlpha) const;

    // Appends what this graphic draws, back to front.
    virtual void Populate(DrawList& _list, const GraphicContext& _ctx) = 0;
    // Whether a point in canvas space hits it; the default is its rectangle.
    virtual bool HitTest(Vec2 _canvasPoint, const GraphicContext& _ctx) const;
    // Whether every change of what Populate appends marks the object changed.
    virtual bool ReportsChanges() const { return false; }

    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;
    const char* TypeName() const override { return "Graphic"; }

    // The context for this graphic's object (layout through its ancestors).
    GraphicContext ComputeContext() const;

protected:
    // What Populate draws has changed.
    void Changed();
    // Sets _field to _value, marking a change when it differs.
    template <typename T, typename V>
    void Assign(T& _field, V&& _value) {
        if (_field == _value)
            return;
        _field = std::forward<V>(_value);
        Changed();
    }

private:
    bool raycastOn = true;
    Color colour = Color::White();
    Color tintColour = Color::White();
};

}  // namespace fb
