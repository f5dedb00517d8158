/*
 * Turns screen-pixel input into handler calls. ProcessQueue drains the world's queue into the same
 * methods that direct callers use. A press, release or scroll at a new position goes through
 * MoveTo first, so hover and drag are up to date before it is dispatched. PointerDown stores the
 * press, click and drag targets, MoveTo begins and feeds the drag, and PointerUp delivers the
 * endings before ResetPress clears them. Targets kept between calls are ObjectRefs, looked up
 * again because handlers may destroy objects.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/device/Log.h"
#include "platform/object/TemplateContext.h"
#include "platform/object/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputQueue.h"
#include "platform/ui/InputReceiver.h"

namespace fb {
namespace {

// The enabled event systems of a world, in the order they were enabled.
struct EnabledSystems {
    // Current takes the last entry, so disabling the newest system hands input back to the one
    // enabled before it.
    std::vector<EventSystem*> list;
};

// Walks from _start up to the root and returns the object, not the component. A disabled handler
// does not stop the walk, so the event can reach an ancestor instead. A null _start gives null,
// which lets callers pass a missed raycast straight in.
template <typename I>
Object* FindHandler(Object* _start) {
    for (Object* o = _start; o; o = o->parent())
        for (auto& c : o->components())
            if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get()))
                return o;
    return nullptr;
}

// Calls _f on every enabled component of _o that implements I; true when there was one.
template <typename I, typename F>
bool Execute(Object* _o, F&& _f) {
    if (!_o || _o->IsDestroyed())
        return false;
    // Gathered before the first call, because a handler that adds a component would otherwise
    // disturb the loop over the component list.
    std::vector<I*> handlers;
    for (auto& c : _o->components())
        if (c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<I*>(c.get()))
                handlers.push_back(h);
    // A handler may disable or destroy the others; those still count as called for this event.
    for (I* h : handlers) _f(*h);
    return !handlers.empty();
}

// Finds the closest shared ancestor, counting each object as its own. For a panel and a button
// inside it the result is the panel, so moving between the two neither exits nor re-enters the
// panel.
Object* CommonRoot(Object* _a, Object* _b) {
    for (Object* x = _a; x; x = x->parent())
        for (Object* y = _b; y; y = y->parent())
            if (x == y)
                return x;
    return nullptr;
}

}  // namespace

// Without a root canvas the position stays in screen pixels.
Vec2 PointerEvent::CanvasPosition(const Object& _o) const {
    Canvas* c = Canvas::RootCanvasOf(_o);
    return c ? c->ScreenToCanvas(position) : position;
}

EventSystem* EventSystem::Current(World& _world) {
    auto& v = _world.Local<EnabledSystems>().list;
    return v.empty() ? nullptr : v.back();
}

EventSystem* EventSystem::Current() {
    return World::HasCurrent() ? Current(World::Current()) : nullptr;
}

void EventSystem::OnEnable() {
    object().world().Local<EnabledSystems>().list.push_back(this);
    inputSub = Subscription(object().world().inputPhase,
                            object().world().inputPhase.Subscribe([this](double) { ProcessQueue(); }));
}

void EventSystem::OnDisable() {
    std::erase(object().world().Local<EnabledSystems>().list, this);
    inputSub.Reset();
}

void EventSystem::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    _ctx.Read(_p, "dragThreshold", dragThreshold);
    _ctx.Read(_p, "doubleClickTime", doubleClickTime);
}

// Draw order runs back to front, so the loop goes backwards to meet the front canvas first. A
// canvas that contains the point but has no graphic there lets the search go on behind it.
Graphic* EventSystem::RaycastGraphicAt(Vec2 _p) const {
    if (!World::HasCurrent())
        return nullptr;
    auto canvases = Canvas::InDrawOrder(gameObject() ? object().world() : World::Current());
    for (size_t i = canvases.size(); i-- > 0;) {
        Canvas* c = canvases[i];
        if (!c->ContainsScreenPoint(_p))
            continue;
        if (Graphic* g = c->Raycast(c->ScreenToCanvas(_p)))
            return g;
    }
    return nullptr;
}

Object* EventSystem::RaycastAt(Vec2 _p) const {
    Graphic* g = RaycastGraphicAt(_p);
    return g ? g->gameObject() : nullptr;
}

Object* EventSystem::InteractiveHit(Vec2 _p) const {
    Object* hit = RaycastAt(_p);
    return hit && InputReceiver::AllowsInteraction(*hit) ? hit : nullptr;
}

bool EventSystem::IsPointerOverGameObject() const {
    return hasPos && RaycastAt(lastPos) != nullptr;
}

Vec2 EventSystem::ScreenPointOf(Object* _o) const {
    if (!_o)
        return {-1, -1};
    Canvas* c = Canvas::RootCanvasOf(*_o);
    if (!c)
        return {-1, -1};
    c->Refresh();
    return c->CanvasToScreen(_o->WorldRect().center());
}

// Takes a snapshot. PointerUp uses one event for up, click and end drag, so all three see the
// state as it was at release. The scroll delta and drag threshold flag are left for the callers to
// handle.
PointerEvent EventSystem::MakeEvent() const {
    PointerEvent e;
    e.position = lastPos;
    e.delta = lastDelta;
    e.pressPosition = pressPos;
    e.clickCount = clickCount;
    e.dragging = dragging;
    e.pointerEnter = enterObj.get();
    e.pointerPress = pressObj.get();
    e.pointerDrag = dragObj.get();
    e.rawPointerPress = rawPressObj.get();
    return e;
}

void EventSystem::UpdateHover(Object* _new) {
    Object* old = enterObj.get();
    // When both are null there may still be entries in hovered: the entered object was destroyed
    // while its ancestors live on, and those are still owed an exit.
    if (old == _new && (old || hovered.empty()))
        return;
    PointerEvent e = MakeEvent();
    if (!_new || !old) {
        // Leaving everything (or coming back from nowhere): exit all that was entered.
        for (auto it = hovered.rbegin(); it != hovered.rend(); ++it)
            if (Object* h = it->get())
                Execute<IPointerExitHandler>(h, [&](auto& _h) { _h.OnPointerExit(e); });
        hovered.clear();
        enterObj.Reset();
        if (!_new)
            return;
    }
    Object* common = old ? CommonRoot(old, _new) : nullptr;
    for (Object* t = old; t && t != common; t = t->parent()) {
        Execute<IPointerExitHandler>(t, [&](auto& _h) { _h.OnPointerExit(e); });
        // References to destroyed objects are dropped in the same sweep.
        std::erase_if(hovered, [t](const ObjectRef& _r) { return _r.get() == t || !_r; });
    }
    enterObj.Set(_new);
    // The event was made while the old object was entered, so exit handlers see the old target and
    // enter handlers the new one.
    e.pointerEnter = _new;
    // The path is collected before any enter handler runs, so a handler that moves objects in the
    // tree cannot alter who is entered.
    std::vector<Object*> entered;
    for (Object* t = _new; t && t != common; t = t->parent()) entered.push_back(t);
    for (Object* t : entered) {
        Execute<IPointerEnterHandler>(t, [&](auto& _h) { _h.OnPointerEnter(e); });
        hovered.push_back(t);
    }
}

void EventSystem::MoveTo(Vec2 _p) {
    // The first position has no predecessor; subtracting the initial (-1, -1) would report a false
    // jump.
    lastDelta = hasPos ? _p - lastPos : Vec2{0, 0};
    lastPos = _p;
    hasPos = true;
    movedThisFrame = true;
    UpdateHover(InteractiveHit(_p));
    if (!pressed)
        return;
    Object* drag = dragObj.get();
    if (drag && !dragging) {
        Vec2 d = _p - pressPos;
        // Distance is measured straight from the press point, not along the path: with a threshold
        // of 10, a press at (100, 100) becomes a drag at (106, 108).
        if (!useDragThreshold || std::sqrt(d.x * d.x + d.y * d.y) >= dragThreshold) {
            dragging = true;
            PointerEvent e = MakeEvent();
            Execute<IBeginDragHandler>(drag, [&](auto& _h) { _h.OnBeginDrag(e); });
            // A drag taken by another object (a scroll view under a button) cancels the press.
            Object* press = pressObj.get();
            // Clearing the press and click targets here keeps PointerUp from sending a second up
            // or a click. When the pressed object is itself the drag handler, the press is kept
            // and a click may still follow the drag.
            if (press && press != drag) {
                Execute<IPointerUpHandler>(press, [&](auto& _h) { _h.OnPointerUp(e); });
                pressObj.Reset();
                clickObj.Reset();
                eligibleForClick = false;
            }
        }
    }
    // Looked up again because a begin-drag handler may have destroyed the object. The movement
    // that begins a drag also delivers its first OnDrag.
    if (dragging && (drag = dragObj.get())) {
        PointerEvent e = MakeEvent();
        Execute<IDragHandler>(drag, [&](auto& _h) { _h.OnDrag(e); });
    }
}

void EventSystem::PointerMove(Vec2 _p) {
    MoveTo(_p);
}

void EventSystem::PointerDown(Vec2 _p) {
    if (pressed)
        PointerUp(lastPos);  // a lost release: finish the old press first
    if (!hasPos || !(_p == lastPos))
        MoveTo(_p);
    Object* hit = InteractiveHit(_p);
    pressed = true;
    dragging = false;
    eligibleForClick = true;
    pressPos = _p;
    lastDelta = {0, 0};
    rawPressObj.Set(hit);

    // Pressing elsewhere than on the selected widget deselects it (the pressed widget may then
    // select itself in its down handler).
    Object* selectable = FindHandler<ISelectHandler>(hit);
    // Compares the nearest selectable ancestor, so pressing a label inside the selected widget
    // keeps the selection, while pressing empty space clears it.
    if (selected.get() && selectable != selected.get())
        SetSelectedGameObject(nullptr);

    Object* click = FindHandler<IPointerClickHandler>(hit);
    double now = gameObject() ? object().world().time() : 0;
    // Time runs from press to press, but lastClickObj is set only by a delivered click. With 0.3
    // seconds, completed clicks on one object pressed at 1.0, 1.2 and 1.4 count 1, 2 and 3.
    if (click && click == lastClickObj.get() && now - lastClickTime < doubleClickTime)
        ++clickCount;
    else
        clickCount = 1;
    lastClickTime = now;

    Object* down = FindHandler<IPointerDownHandler>(hit);
    // A click-only button becomes the press target too. Without this fallback, a drag taken by a
    // scroll view above it would find no press to cancel and the click would still fire.
    pressObj.Set(down ? down : click);
    clickObj.Set(click);
    Object* drag = FindHandler<IDragHandler>(hit);
    dragObj.Set(drag);
    PointerEvent e = MakeEvent();
    // Reset for each press, since an earlier drag handler may have turned it off. The handler
    // answers by writing to the event, hence the copy back after the call.
    useDragThreshold = true;
    if (drag) {
        Execute<IInitializePotentialDragHandler>(drag, [&](auto& _h) { _h.OnInitializePotentialDrag(e); });
        useDragThreshold = e.useDragThreshold;
    }
    if (down)
        Execute<IPointerDownHandler>(down, [&](auto& _h) { _h.OnPointerDown(e); });
}

void EventSystem::PointerUp(Vec2 _p) {
    // A release at a new position first counts as movement, so a running drag receives its final
    // position before it ends.
    if (!(_p == lastPos) || !hasPos)
        MoveTo(_p);
    if (!pressed)
        return;
    PointerEvent e = MakeEvent();
    if (Object* press = pressObj.get())
        Execute<IPointerUpHandler>(press, [&](auto& _h) { _h.OnPointerUp(e); });
    Object* click = clickObj.get();
    // The release is raycast again and must resolve to the same click handler. Pressing a button's
    // label and releasing on its icon therefore clicks, while releasing outside the button does
    // not.
    if (eligibleForClick && click && FindHandler<IPointerClickHandler>(InteractiveHit(_p)) == click) {
        lastClickObj.Set(click);
        Execute<IPointerClickHandler>(click, [&](auto& _h) { _h.OnPointerClick(e); });
    }
    if (dragging)
        if (Object* drag = dragObj.get())
            Execute<IEndDragHandler>(drag, [&](auto& _h) { _h.OnEndDrag(e); });
    // Cleared last, so handlers called during the release still see isPointerPressed() as true.
    ResetPress();
}

void EventSystem::ResetPress() {
    pressed = dragging = eligibleForClick = false;
    pressObj.Reset();
    rawPressObj.Reset();
    clickObj.Reset();
    dragObj.Reset();
}

void EventSystem::Scroll(Vec2 _p, float _delta) {
    if (!hasPos || !(_p == lastPos))
        MoveTo(_p);
    PointerEvent e = MakeEvent();
    e.scrollDelta = {0, _delta};
    Object* target = FindHandler<IScrollHandler>(InteractiveHit(_p));
    // With no scroll handler under the pointer the target is null and Execute does nothing.
    Execute<IScrollHandler>(target, [&](auto& _h) { _h.OnScroll(e); });
}

void EventSystem::Tap(Vec2 _p) {
    PointerMove(_p);
    PointerDown(_p);
    PointerUp(_p);
}

bool EventSystem::Click(Object* _o) {
    Vec2 p = ScreenPointOf(_o);
    // The (-1, -1) of ScreenPointOf marks a missing canvas; a centre with both coordinates
    // negative is refused in the same way.
    if (p.x < 0 && p.y < 0)
        return false;
    Tap(p);
    return true;
}

void EventSystem::TypeText(const std::string& _text) {
    if (Object* s = selected.get())
        Execute<IKeyboardHandler>(s, [&](auto& _h) { _h.OnTextInput(_text); });
}

void EventSystem::Key(const std::string& _name) {
    Object* s = selected.get();
    // Being called counts as taking the key: a handler has no way to pass it on. keyPressed is
    // raised only when nothing is selected or the selection has no enabled keyboard handler.
    bool taken = s && Execute<IKeyboardHandler>(s, [&](auto& _h) { _h.OnKey(_name); });
    if (!taken)
        keyPressed.Raise(_name);
}

void EventSystem::SetSelectedGameObject(Object* _o) {
    // Select and deselect handlers may call back into this method; a nested change is dropped so
    // that each change finishes first. During OnDeselect the old object is still current, during
    // OnSelect the new one is.
    if (selectionGuard) {
        Log::Warning("Selection changed while the selection was changing: \"{}\" ignored",
                     _o ? _o->Path() : "none");
        return;
    }
    Object* old = selected.get();
    if (old == _o)
        return;
    selectionGuard = true;
    if (old)
        Execute<IDeselectHandler>(old, [](auto& _h) { _h.OnDeselect(); });
    selected.Set(_o);
    if (_o)
        Execute<ISelectHandler>(_o, [](auto& _h) { _h.OnSelect(); });
    selectionGuard = false;
}

// Mixes what can alter the target of a still pointer into one number, so that an unchanged screen
// costs no raycast. Floats enter by their bits, two to a 64-bit word.
uint64_t EventSystem::ScreenKey() const {
    World& w = object().world();
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t _v) {
        h ^= _v;
        h *= 1099511628211ull;
    };
    mix(w.lastChangeStamp());
    mix(w.treeVersionNow());
    mix(std::bit_cast<uint32_t>(lastPos.x) | uint64_t(std::bit_cast<uint32_t>(lastPos.y)) << 32);
    // Canvases move on screen with the window and the cameras, which no tree records.
    for (Canvas* c : Canvas::InDrawOrder(w)) {
        Rect r = c->PixelRect();
        mix(std::bit_cast<uint32_t>(r.x) | uint64_t(std::bit_cast<uint32_t>(r.y)) << 32);
        mix(std::bit_cast<uint32_t>(r.width) | uint64_t(std::bit_cast<uint32_t>(r.height)) << 32);
        mix(std::bit_cast<uint32_t>(c->ScaleFactor()));
    }
    return h | 1;  // never the 0 of "not looked yet"
}

void EventSystem::ProcessQueue() {
    // A system that is not current leaves the queue untouched for the one that is.
    if (!gameObject() || Current(object().world()) != this)
        return;
    movedThisFrame = false;
    for (auto& ev : InputQueue::TakeAll(object().world())) {
        switch (ev.kind) {
            case InputEvent::Kind::PointerMove:
                PointerMove(ev.position);
                break;
            case InputEvent::Kind::PointerDown:
                PointerDown(ev.position);
                break;
            case InputEvent::Kind::PointerUp:
                PointerUp(ev.position);
                break;
            case InputEvent::Kind::Scroll:
                Scroll(ev.position, ev.scroll);
                break;
            case InputEvent::Kind::Text:
                TypeText(ev.text);
                break;
            case InputEvent::Kind::Key:
                Key(ev.text);
                break;
        }
    }
    // Widgets move and appear under a still pointer: what it is over is looked at again on every
    // frame in which the screen may have changed.
    if (hasPos && !movedThisFrame) {
        uint64_t key = ScreenKey();
        if (key != hoverKey) {
            // Stored before the hover handlers run, so changes they make to the world alter the
            // next key and cause another look.
            hoverKey = key;
            UpdateHover(InteractiveHit(lastPos));
        }
    }
    // A press whose object went away ends without a click.
    if (pressed && !pressObj && !dragObj && !clickObj)
        ResetPress();
}

}  // namespace fb
