#pragma once
// What a component is to the layout walk (drawn, an input receiver, a mask), found once per concrete
// type and then looked up by its type_info: the walk runs over every component of every frame, and
// a dynamic_cast through the widgets' multiple bases costs more than the walk itself.
#include <cstdint>

namespace fb {

class Component;

enum UiKind : uint8_t { kUiGraphic = 1, kUiInputReceiver = 2, kUiRectMask = 4 };

uint8_t UiKindOf(const Component& _c);

}  // namespace fb
