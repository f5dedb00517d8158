#pragma once
// Sizes its own object to its preferred size along the axes set to PreferredSize: the stacked
// content of a layout group on the same object (a scroll view's content that grows with its rows),
// or the text on it.
#include "platform/object/Component.h"
#include "platform/object/TreeWatch.h"

namespace fb {

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit();

    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;
    const char* TypeName() const override { return "ContentSizeFitter"; }

protected:
    void OnEnable() override { Fit(); }
    void LateUpdate(double) override;

private:
    TreeWatch fitted;
    FitMode fittedH = FitMode::Unconstrained, fittedV = FitMode::Unconstrained;
};

}  // namespace fb
