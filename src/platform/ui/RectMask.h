#pragma once
// Clips what its object and everything under it draw to the object's rectangle; taps outside the
// rectangle do not reach what is clipped. The viewport of a scroll view carries one.
#include "platform/object/Component.h"

namespace fb {

class RectMask : public Component {
public:
    const char* TypeName() const override { return "RectMask"; }
};

}  // namespace fb
