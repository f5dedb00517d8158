#pragma once
// The input dispatcher of the interface: one per main canvas (the canvas child "EventSystem").
// Pointer input in screen pixels (y down) is mapped through each canvas's camera viewport and
// scaler and raycast top-most first: canvases from the front (later draw order), in a canvas the
// later sibling before the earlier and a child before its parent, against graphics with
// raycastTarget whose input receivers let the raycast through. A hit in a region whose input
// receiver is not interactable is absorbed: it reaches no handler and nothing behind it.
// Events are delivered to the handler interfaces of EventHandlers.h. The event system also keeps
// the current selection, which receives typed text and keys.
//
// Input from the window arrives through InputQueue and is delivered in the world's input phase;
// tests and the headless script driver call the injection methods below, which deliver at once.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Event.h"
#include "platform/object/Geometry.h"
#include "platform/object/ObjectRef.h"
#include "platform/ui/PointerEvent.h"

namespace fb {

class Graphic;
class World;

class EventSystem : public Component {
public:
    // The event system of the world enabled last and still enabled, or null.
    static EventSystem* Current(World& _world);
    // The same in the current world.
    static EventSystem* Current();

    float dragThreshold = 10;      // pixels the pointer moves while pressed before a drag begins
    float doubleClickTime = 0.3f;  // seconds between the clicks of a double click

    // --- injection
    void PointerMove(Vec2 _screenPx);
    void PointerDown(Vec2 _screenPx);
    void PointerUp(Vec2 _screenPx);
    void Scroll(Vec2 _screenPx, float _delta);
    void TypeText(const std::string& _text);
    void Key(const std::string& _name);
    // Move there, press and release.
    void Tap(Vec2 _screenPx);
    // Tap at the centre of _o, through the real raycast (whatever covers _o takes the tap). False
    // when _o is not on a canvas.
    bool Click(Object* _o);

    // --- queries
    // The object of the top-most graphic at a screen point (the raw hit), or null.
    Object* RaycastAt(Vec2 _screenPx) const;
    Graphic* RaycastGraphicAt(Vec2 _screenPx) const;
    // The centre of _o's rectangle in screen pixels; (-1, -1) when _o is not on a canvas.
    Vec2 ScreenPointOf(Object* _o) const;
    Vec2 pointerPosition() const { return lastPos; }
    bool IsPointerOverGameObject() const;
    bool isPointerPressed() const { return pressed; }

    // --- selection
    Object* currentSelectedGameObject() const { return selected.get(); }
    void SetSelectedGameObject(Object* _o);

    // Keys that no selected widget took.
    Event<const std::string&> keyPressed;

    // Delivers what the window queued; runs in the world's input phase.
    void ProcessQueue();

    const char* TypeName() const override { return "EventSystem"; }
    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PointerEvent MakeEvent() const;
    Object* InteractiveHit(Vec2 _screenPx) const;
    uint64_t ScreenKey() const;
    void UpdateHover(Object* _newEnter);
    void MoveTo(Vec2 _p);
    void ResetPress();

    Subscription inputSub;
    Vec2 lastPos{-1, -1};
    Vec2 lastDelta;
    bool hasPos = false;
    bool movedThisFrame = false;
    uint64_t hoverKey = 0;  // what the screen was like when a still pointer's target was last found

    ObjectRef enterObj;
    std::vector<ObjectRef> hovered;

    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    Vec2 pressPos;
    ObjectRef pressObj, rawPressObj, clickObj, dragObj;
    ObjectRef lastClickObj;
    double lastClickTime = -1;
    int clickCount = 0;

    ObjectRef selected;
    bool selectionGuard = false;
};

}  // namespace fb
