/*
 * Measures the children that take part in the layout, then places them one after another along the
 * axis. Rebuild does both passes; PreferredSize runs only the measuring, and calls itself through
 * PreferredSizeOf for nested groups, so a group's size can depend on its whole subtree. LateUpdate
 * calls Rebuild only when the tree or the settings differ from those of its last pass. Measuring
 * and placing must choose children by the same test, InLayout, or the sizes would not match the
 * places.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/object/Object.h"
#include "platform/object/TemplateContext.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"

namespace fb {
namespace {

bool InLayout(const Object& _c) {
    if (!_c.activeSelf() || _c.IsDestroyed())
        return false;
    auto* e = _c.GetComponent<LayoutElement>();
    return !(e && e->enabled() && e->ignoreLayout);
}

// Relies on the anchor values running row by row, three to a row: value 5 is column 2, row 1.
int Column(TextAnchor _a) {
    return static_cast<int>(_a) % 3;
}
int Row(TextAnchor _a) {
    return static_cast<int>(_a) / 3;
}

}  // namespace

// An enabled group wins over a text on the same object. The LayoutElement comes last and overrides
// each axis on its own, so setting only a width keeps the measured height.
Vec2 LayoutGroup::PreferredSizeOf(const Object& _o) {
    Vec2 size = _o.Size();
    auto* g = _o.GetComponent<LayoutGroup>();
    auto* t = _o.GetComponent<Text>();
    if (g && g->enabled())
        size = g->PreferredSize();
    else if (t && t->enabled())
        size = {t->preferredWidth(), t->preferredHeight()};
    if (auto* e = _o.GetComponent<LayoutElement>(); e && e->enabled()) {
        if (e->preferredWidth >= 0)
            size.x = e->preferredWidth;
        if (e->preferredHeight >= 0)
            size.y = e->preferredHeight;
    }
    return size;
}

// Example, vertical: children of 50x20 and 80x30, padding 5 on each side and spacing 10 need
// 90x70. Spacing counts only between children, so an empty group needs just its padding.
Vec2 LayoutGroup::PreferredSize() const {
    bool vertical = axis == Axis::Vertical;
    float along = 0, across = 0;
    int n = 0;
    for (auto& k : object().children()) {
        if (!InLayout(*k))
            continue;
        Vec2 own = k->Size();
        Vec2 pref = (childControlWidth || childControlHeight) ? PreferredSizeOf(*k) : own;
        Vec2 s{childControlWidth ? pref.x : own.x, childControlHeight ? pref.y : own.y};
        along += vertical ? s.y : s.x;
        across = std::max(across, vertical ? s.x : s.y);
        ++n;
    }
    if (n > 1)
        along += spacing * float(n - 1);
    return vertical ? Vec2{paddingLeft + paddingRight + across, paddingTop + paddingBottom + along}
                    : Vec2{paddingLeft + paddingRight + along, paddingTop + paddingBottom + across};
}

void LayoutGroup::Rebuild() {
    if (!gameObject() || IsDestroyed() || !enabled())
        return;
    // Has to come before LocalRect is read, so that the children are laid out in the fitted size.
    if (auto* f = object().GetComponent<ContentSizeFitter>(); f && f->enabled())
        f->Fit();
    Rect r = object().LocalRect();
    float innerW = r.width - paddingLeft - paddingRight;
    float innerH = r.height - paddingTop - paddingBottom;
    bool vertical = axis == Axis::Vertical;

    struct Item {
        Object* o;
        Vec2 size;
    };
    std::vector<Item> items;
    float total = 0;
    for (auto& k : object().children()) {
        if (!InLayout(*k))
            continue;
        Vec2 own = k->Size();
        Vec2 pref = (childControlWidth || childControlHeight) ? PreferredSizeOf(*k) : own;
        Vec2 s = own;
        // A controlled child takes its preferred size along the axis but the full inner size
        // across it.
        if (vertical) {
            s.x = childControlWidth ? innerW : own.x;
            s.y = childControlHeight ? pref.y : own.y;
        } else {
            s.x = childControlWidth ? pref.x : own.x;
            s.y = childControlHeight ? innerH : own.y;
        }
        items.push_back({k.get(), s});
        total += vertical ? s.y : s.x;
    }
    if (items.size() > 1)
        total += spacing * float(items.size() - 1);

    // The block of children is placed by the alignment along the stacking axis too.
    float cursor = vertical ? paddingTop : paddingLeft;
    // With 100 inside and a total of 60, free is 40: the middle slot moves the start by 20, the
    // last by 40. When the children don't fit, free is negative and a centred block sticks out
    // equally at both ends.
    float free = (vertical ? innerH : innerW) - total;
    int slot = vertical ? Row(childAlignment) : Column(childAlignment);
    if (slot == 1)
        cursor += free / 2;
    else if (slot == 2)
        cursor += free;

    for (auto& it : items) {
        RectTransform& t = it.o->rect;
        t.SetAnchors({0, 1}, {0, 1});
        t.SetSizeDelta(it.size);
        float x, y;  // the child's top-left corner, from the group's top-left, y down
        if (vertical) {
            int col = Column(childAlignment);
            x = paddingLeft + (col == 1 ? (innerW - it.size.x) / 2 : col == 2 ? innerW - it.size.x : 0);
            y = cursor;
            cursor += it.size.y + spacing;
        } else {
            int row = Row(childAlignment);
            x = cursor;
            y = paddingTop + (row == 1 ? (innerH - it.size.y) / 2 : row == 2 ? innerH - it.size.y : 0);
            cursor += it.size.x + spacing;
        }
        // Turns the top-left corner into the pivot's position, with y up: a 40x20 child at x 10, y
        // 5 with its pivot in the centre goes to (30, -15).
        t.SetAnchoredPosition({x + t.pivot().x * it.size.x, -(y + (1 - t.pivot().y) * it.size.y)});
    }
}

LayoutGroup::Settings LayoutGroup::Current() const {
    return {axis,    paddingLeft,    paddingRight,      paddingTop,        paddingBottom,
            spacing, childAlignment, childControlWidth, childControlHeight};
}

// The settings are public fields that report no change, so they are compared with a copy from the
// last pass. Rebuild called directly leaves that copy and the tree snapshot as they were.
void LayoutGroup::LateUpdate(double) {
    // Laying out again what has not moved gives the same places: a still screen is left alone.
    if (!laidOut.Changed(object()) && laidWith == Current())
        return;
    Rebuild();
    laidOut.Take(object());  // after its own writes, which need no second pass
    laidWith = Current();
}

// Parents go first because a child group may be given its size by the group above. A size fitter
// is called here only without an enabled group, as Rebuild already runs it. An inactive object is
// skipped with everything under it.
void LayoutGroup::RebuildAll(Object* _root) {
    if (!_root || !_root->activeSelf())
        return;
    if (auto* g = _root->GetComponent<LayoutGroup>(); g && g->enabled())
        g->Rebuild();
    else if (auto* f = _root->GetComponent<ContentSizeFitter>(); f && f->enabled())
        f->Fit();
    for (auto& k : _root->children()) RebuildAll(k.get());
}

void LayoutGroup::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    _ctx.ReadEnum(_p, "axis", axis, {{"Vertical", Axis::Vertical}, {"Horizontal", Axis::Horizontal}});
    if (auto it = _p.find("padding"); it != _p.end()) {
        // [left, right, top, bottom], or one number for all four.
        if (TemplateContext::IsNumber(*it)) {
            paddingLeft = paddingRight = paddingTop = paddingBottom = TemplateContext::Float(*it);
        } else if (it->is_array() && it->size() == 4 && std::all_of(it->begin(), it->end(), [](auto& _v) {
                       return TemplateContext::IsNumber(_v);
                   })) {
            paddingLeft = TemplateContext::Float((*it)[0]);
            paddingRight = TemplateContext::Float((*it)[1]);
            paddingTop = TemplateContext::Float((*it)[2]);
            paddingBottom = TemplateContext::Float((*it)[3]);
        } else {
            // A list of the wrong length, or with an entry that is no number, leaves all four
            // paddings as they were.
            _ctx.Warn("\"padding\" should be a number or [left, right, top, bottom]");
        }
    }
    _ctx.Read(_p, "spacing", spacing);
    ReadTextAnchor(_ctx, _p, "childAlignment", childAlignment);
    _ctx.Read(_p, "childControlWidth", childControlWidth);
    _ctx.Read(_p, "childControlHeight", childControlHeight);
}

}  // namespace fb
