#pragma once
// The graphics of a panel that fade together: each keeps the alpha it was designed with as its
// full level, so a half-transparent plate stays half as transparent as its text while they fade.
#include <vector>

#include "platform/object/ObjectRef.h"
#include "platform/ui/Graphic.h"

namespace fb {

class AlphaGroup {
public:
    // Takes every graphic under _root (inactive ones too); _skip and what lies under it stay out.
    void Collect(Object* _root, const std::vector<Object*>& _skip = {});
    void Add(Graphic* _g);
    // Leaves every graphic out; one collected again keeps the full alpha it was first taken with.
    void Clear() {
        for (auto& i : items) i.included = false;
    }
    void Apply(float _alpha);
    bool empty() const { return items.empty(); }
    size_t size() const { return items.size(); }

private:
    struct Item {
        ComponentRef<Graphic> graphic;
        float full = 1;
        bool included = true;
    };
    std::vector<Item> items;
};

}  // namespace fb
