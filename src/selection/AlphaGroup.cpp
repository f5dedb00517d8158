/*
 * Gathers the graphics under an object and scales their alpha together. Collect walks the tree
 * depth first and hands each graphic to Add, which records its alpha at that moment as the full
 * level. Apply then multiplies that level, so collecting has to come before the first Apply.
 */
#include "selection/AlphaGroup.h"

#include <algorithm>

namespace fb {
namespace {
void Walk(Object* _o, const std::vector<Object*>& _skip, AlphaGroup& _group) {
    if (std::find(_skip.begin(), _skip.end(), _o) != _skip.end())
        return;
    for (auto& c : _o->components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()))
            _group.Add(g);
    for (auto& k : _o->children()) Walk(k.get(), _skip, _group);
}
}  // namespace

void AlphaGroup::Collect(Object* _root, const std::vector<Object*>& _skip) {
    if (_root)
        Walk(_root, _skip, *this);
}

void AlphaGroup::Add(Graphic* _g) {
    if (!_g)
        return;
    // A known graphic is only switched back on. Reading its alpha again could take a half-faded
    // value as the full level, and it would then never return to its designed look.
    for (auto& i : items)
        if (i.graphic.get() == _g) {
            i.included = true;
            return;
        }
    Item it;
    it.graphic.Set(_g);
    it.full = _g->color().a;
    items.push_back(std::move(it));
}

void AlphaGroup::Apply(float _alpha) {
    for (auto& i : items)
        if (Graphic* g = i.graphic.get(); g && i.included)
            g->SetAlpha(i.full * _alpha);
}

}  // namespace fb
