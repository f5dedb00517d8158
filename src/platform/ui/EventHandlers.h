#pragma once
// The handler interfaces of pointer, selection and key events. A component implements the ones it
// needs; an event goes to the first object, from the one hit upwards, that has a handler for it, and
// there to every enabled component that implements it. Enter and exit go to each object between the
// one entered or left and the closest ancestor shared with the other.
#include <string>

namespace fb {

struct PointerEvent;

struct IEventHandler {
    virtual ~IEventHandler() = default;
};

struct IPointerEnterHandler : virtual IEventHandler {
    virtual void OnPointerEnter(const PointerEvent& _e) = 0;
};
struct IPointerExitHandler : virtual IEventHandler {
    virtual void OnPointerExit(const PointerEvent& _e) = 0;
};
struct IPointerDownHandler : virtual IEventHandler {
    virtual void OnPointerDown(const PointerEvent& _e) = 0;
};
struct IPointerUpHandler : virtual IEventHandler {
    virtual void OnPointerUp(const PointerEvent& _e) = 0;
};
// A press and a release on the same object (the release may come after the pointer left and came back).
struct IPointerClickHandler : virtual IEventHandler {
    virtual void OnPointerClick(const PointerEvent& _e) = 0;
};
// Called on the drag handler when a press may become a drag; clearing useDragThreshold makes the
// drag begin with the first movement (sliders), and a scroll view stops its inertia here.
struct IInitializePotentialDragHandler : virtual IEventHandler {
    virtual void OnInitializePotentialDrag(PointerEvent& _e) = 0;
};
struct IBeginDragHandler : virtual IEventHandler {
    virtual void OnBeginDrag(const PointerEvent& _e) = 0;
};
struct IDragHandler : virtual IEventHandler {
    virtual void OnDrag(const PointerEvent& _e) = 0;
};
struct IEndDragHandler : virtual IEventHandler {
    virtual void OnEndDrag(const PointerEvent& _e) = 0;
};
struct IScrollHandler : virtual IEventHandler {
    virtual void OnScroll(const PointerEvent& _e) = 0;
};
// The current selection of the event system changed to or from this object.
struct ISelectHandler : virtual IEventHandler {
    virtual void OnSelect() = 0;
};
struct IDeselectHandler : virtual IEventHandler {
    virtual void OnDeselect() = 0;
};
// Typed text and named keys ("Return", "Escape", "Backspace", "Left"...) while selected.
struct IKeyboardHandler : virtual IEventHandler {
    virtual void OnTextInput(const std::string& _text) = 0;
    virtual void OnKey(const std::string& _key) = 0;
};

}  // namespace fb
