#pragma once
// Stacks the active children of its object, top to bottom (Vertical) or left to right (Horizontal),
// with padding and spacing. Along the stacking axis each child keeps its own size, or takes its
// preferred size with childControl set for that axis; across it, a child keeps its size and is
// placed by childAlignment, or spans the group with childControl. Children are anchored to the
// group's top-left corner. The layout is applied in the late update of every frame in which its tree
// or its own settings changed, or at once with Rebuild() (after adding children, when the positions
// are needed in the same frame). The settings of LayoutElements and of size fitters are their
// templates': changed later, they apply from the next change of the tree.
//
// Preferred sizes: a LayoutElement's, else a child layout group's (its stacked content), else a
// text's preferred size, else the child's current size.
#include "platform/object/Component.h"
#include "platform/object/Geometry.h"
#include "platform/object/TreeWatch.h"
#include "platform/ui/Text.h"

namespace fb {

class LayoutGroup : public Component {
public:
    enum class Axis { Vertical, Horizontal };

    Axis axis = Axis::Vertical;
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;

    // The size the stacked children need, padding included.
    Vec2 PreferredSize() const;
    void Rebuild();

    // The preferred size of any object (see above).
    static Vec2 PreferredSizeOf(const Object& _o);
    // Applies every layout group and size fitter below _root (included), parents first.
    static void RebuildAll(Object* _root);

    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;
    const char* TypeName() const override { return "LayoutGroup"; }

protected:
    void OnEnable() override { Rebuild(); }
    void LateUpdate(double) override;

private:
    struct Settings {
        Axis axis;
        float paddingLeft, paddingRight, paddingTop, paddingBottom, spacing;
        TextAnchor childAlignment;
        bool childControlWidth, childControlHeight;
        bool operator==(const Settings&) const = default;
    };
    Settings Current() const;
    TreeWatch laidOut;
    Settings laidWith{};
};

}  // namespace fb
