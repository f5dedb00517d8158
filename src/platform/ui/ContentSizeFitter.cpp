/*
 * Measures the object's preferred size and writes it to its rectangle, on enabling and then in
 * LateUpdate when the watch or a fit mode shows a change since the last fit.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/object/Object.h"
#include "platform/object/TemplateContext.h"
#include "platform/ui/LayoutGroup.h"

namespace fb {

void ContentSizeFitter::Fit() {
    if (!gameObject() || IsDestroyed() || !enabled())
        return;
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained)
        return;
    Object& o = object();
    Vec2 pref = LayoutGroup::PreferredSizeOf(o);
    Rect parent = o.ParentRect();
    if (horizontalFit == FitMode::PreferredSize)
        o.rect.SetSizeWithCurrentAnchors(0, pref.x, parent);
    // A text's preferred height depends on its width: measure again once the width is set.
    if (verticalFit == FitMode::PreferredSize)
        o.rect.SetSizeWithCurrentAnchors(1, LayoutGroup::PreferredSizeOf(o).y, parent);
}

void ContentSizeFitter::LateUpdate(double) {
    // The modes are compared separately because they are public fields that can be assigned
    // without marking anything as changed.
    if (!fitted.Changed(object()) && fittedH == horizontalFit && fittedV == verticalFit)
        return;
    Fit();
    // Recorded after Fit so that the fitter's own resizing belongs to the recorded state; recorded
    // earlier, it could count as a fresh change in the next frame.
    fitted.Take(object());
    fittedH = horizontalFit;
    fittedV = verticalFit;
}

void ContentSizeFitter::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    auto read = [&](const char* _k, FitMode& _m) {
        _ctx.ReadEnum(_p, _k, _m,
                      {{"Unconstrained", FitMode::Unconstrained}, {"PreferredSize", FitMode::PreferredSize}});
    };
    read("horizontalFit", horizontalFit);
    read("verticalFit", verticalFit);
}

}  // namespace fb
