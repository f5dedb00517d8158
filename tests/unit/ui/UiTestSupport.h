#pragma once
// A world with a root canvas (scaler, event system) for interface tests, and small builders.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/PlatformComponents.h"
#include "platform/device/Device.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/resources/ResourceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvent.h"

namespace fb::test {

// Mounts the interface fixtures in the current world (each world starts with the default roots).
inline void UseUiFixtures() {
    auto& roots = ResourceStore::Roots();
    if (std::find(roots.begin(), roots.end(), FATEBOOK_TEST_DATA "/ui") == roots.end())
        ResourceStore::AddRoot(FATEBOOK_TEST_DATA "/ui");
}

struct UiScene {
    World world;
    Object* canvasObj = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    EventSystem* events = nullptr;

    explicit UiScene(int _w = 1920, int _h = 1080, float _match = 0) {
        RegisterPlatformComponents();
        UseUiFixtures();
        Device::SetScreenSize(_w, _h);
        canvasObj = Object::Create("Canvas");
        canvas = canvasObj->AddComponent<Canvas>();
        scaler = canvasObj->AddComponent<CanvasScaler>();
        scaler->matchWidthOrHeight = _match;
        events = Object::Create("EventSystem", canvasObj)->AddComponent<EventSystem>();
        canvas->Refresh();
    }

    // A child placed by its bottom-left corner in the parent's rectangle, in canvas units.
    static Object* Place(const std::string& _name, Object* _parent, Rect _r) {
        Object* o = Object::Create(_name, _parent);
        o->rect.SetAnchors({0, 0}, {0, 0});
        o->rect.SetPivot({0, 0});
        o->rect.SetAnchoredPosition({_r.x, _r.y});
        o->rect.SetSizeDelta({_r.width, _r.height});
        return o;
    }
    Image* AddImage(const std::string& _name, Rect _r, Object* _parent = nullptr) {
        Object* o = Place(_name, _parent ? _parent : canvasObj, _r);
        return o->AddComponent<Image>();
    }
    // Screen pixels of a canvas point.
    Vec2 Screen(Vec2 _canvas) const { return canvas->CanvasToScreen(_canvas); }
};

// Records the pointer events it receives as "name:event".
struct Recorder : Component,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler {
    std::vector<std::string>* log = nullptr;
    explicit Recorder(std::vector<std::string>* _log) : log(_log) {}
    void Note(const char* _what) { log->push_back(object().name + ":" + _what); }
    void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
    void OnPointerExit(const PointerEvent&) override { Note("exit"); }
    void OnPointerDown(const PointerEvent&) override { Note("down"); }
    void OnPointerUp(const PointerEvent&) override { Note("up"); }
    void OnPointerClick(const PointerEvent&) override { Note("click"); }
};

}  // namespace fb::test
