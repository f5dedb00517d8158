/*
 * Compares two remembered counters, the root's change stamp and the world's tree version, with
 * their present values.
 */
#include "platform/object/TreeWatch.h"

#include "platform/object/World.h"

namespace fb {
namespace {
const Object& RootOf(const Object& _o) {
    const Object* r = &_o;
    while (r->parent()) r = r->parent();
    return *r;
}
}  // namespace

// A stored version of 0 can mean "never taken" because a world's tree version starts at 1.
bool TreeWatch::Changed(const Object& _o) const {
    return tree == 0 || RootOf(_o).changeStamp() != stamp || _o.world().treeVersionNow() != tree;
}

void TreeWatch::Take(const Object& _o) {
    stamp = RootOf(_o).changeStamp();
    tree = _o.world().treeVersionNow();
}

}  // namespace fb
