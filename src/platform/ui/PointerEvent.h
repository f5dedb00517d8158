#pragma once
// One pointer event as handlers receive it. Positions are screen pixels, y down from the top-left.
#include "platform/object/Geometry.h"

namespace fb {

class Object;

struct PointerEvent {
    Vec2 position;       // where the pointer is now
    Vec2 delta;          // movement since the last event
    Vec2 pressPosition;  // where the press began
    Vec2 scrollDelta;    // wheel: y > 0 away from the user (scrolling up)
    int button = 0;      // 0 the primary button or a touch
    int clickCount = 0;  // 1 for a single click, 2 for a double click
    bool dragging = false;
    Object* pointerEnter = nullptr;     // the object under the pointer
    Object* pointerPress = nullptr;     // the object that took the press
    Object* pointerDrag = nullptr;      // the object being dragged
    Object* rawPointerPress = nullptr;  // the object hit by the press, before looking for a handler
    bool used = false;                  // a handler may mark it
    bool useDragThreshold = true;       // see IInitializePotentialDragHandler

    // The position in the canvas space of _o's canvas (for widgets that follow the pointer).
    Vec2 CanvasPosition(const Object& _o) const;
};

}  // namespace fb
