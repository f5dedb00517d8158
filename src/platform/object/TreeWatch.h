#pragma once
// Whether anything in an object's tree, or the shape of the world's trees, has changed since the
// state was last taken: for components that work something out from the layout on every frame
// (layout groups, scroll views, the pointer's hover) and need not while nothing moved. Every setter
// of the layout and of the widgets marks the tree it changes (Object::MarkChanged).
namespace fb {

class Object;

class TreeWatch {
public:
    // True before the first Take.
    bool Changed(const Object& _o) const;
    // The state now: what Changed compares with from here on.
    void Take(const Object& _o);

private:
    unsigned long stamp = 0;
    unsigned long tree = 0;
};

}  // namespace fb
