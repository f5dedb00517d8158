/*
 * Translates SDL's pending events into InputQueue entries and a small result that the caller reads
 * after each pump. Pointer, wheel, text and key events go to the queue in the order SDL delivers
 * them, while quit, resize and expose only set flags, so several in one pump merge into one. Video
 * must be up first: until then pumping and waiting return at once.
 */
#include "platform/sdl/WindowEvents.h"

#include <SDL.h>

#include <string>

#include "platform/device/Log.h"
#include "platform/ui/InputQueue.h"

namespace fb {
namespace {

// The key's name, with "Ctrl+" before a one-character key held with Ctrl ("Ctrl+F") and "Shift+"
// before a function key held with Shift ("Shift+F3"). Other keys keep their plain names, so that
// text fields still see "Left" or "Backspace" whatever modifier is held.
std::string KeyName(const SDL_Keysym& _k) {
    std::string name = SDL_GetKeyName(_k.sym);
    // The digit test tells "F3" from the letter key "F", which is too short, and from longer names
    // starting with F.
    const bool function = name.size() >= 2 && name[0] == 'F' && name[1] >= '1' && name[1] <= '9';
    if ((_k.mod & KMOD_CTRL) && name.size() == 1)
        return "Ctrl+" + name;
    if ((_k.mod & KMOD_SHIFT) && function)
        return "Shift+" + name;
    return name;
}

}  // namespace

bool InitVideo() {
    // Returning early keeps repeated calls from raising SDL's reference count for the subsystem.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("Video unavailable: {}", SDL_GetError());
        return false;
    }
    return true;
}

WindowEventResult PumpWindowEvents(float _sx, float _sy) {
    WindowEventResult r;
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return r;
    // Kept between calls because wheel, text and key events are queued with the last known pointer
    // position, which is (0, 0) until the mouse first moves or clicks.
    static Vec2 pointer{0, 0};
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                r.quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED)
                    r.resized = true;
                else if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                         e.window.event == SDL_WINDOWEVENT_RESTORED)
                    r.exposed = true;
                break;
            case SDL_MOUSEMOTION:
                // Window coordinates are scaled to the caller's: with _sx = 2, x = 100 becomes
                // 200.
                pointer = {float(e.motion.x) * _sx, float(e.motion.y) * _sy};
                InputQueue::Push({InputEvent::Kind::PointerMove, pointer, 0, {}});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches arrive as the primary button too (SDL's touch-to-mouse events).
                if (e.button.button != SDL_BUTTON_LEFT)
                    break;
                pointer = {float(e.button.x) * _sx, float(e.button.y) * _sy};
                InputQueue::Push({e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown
                                                                : InputEvent::Kind::PointerUp,
                                  pointer,
                                  0,
                                  {}});
                break;
            case SDL_MOUSEWHEEL: {
                float dy = e.wheel.preciseY;
                // A flipped wheel reports the opposite sign, so 1.5 becomes -1.5; purely
                // horizontal scrolling leaves dy at 0 and queues nothing.
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                    dy = -dy;
                if (dy != 0)
                    InputQueue::Push({InputEvent::Kind::Scroll, pointer, dy, {}});
                break;
            }
            case SDL_TEXTINPUT:
                InputQueue::Push({InputEvent::Kind::Text, pointer, 0, e.text.text});
                break;
            case SDL_KEYDOWN:
                // Auto-repeat is not filtered, so a held key queues an entry for each repeat.
                InputQueue::Push({InputEvent::Kind::Key, pointer, 0, KeyName(e.key.keysym)});
                break;
            default:
                break;
        }
    }
    return r;
}

void WaitForWindowEvent(int _ms) {
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    // With a null event SDL leaves what arrived in its queue, so the next PumpWindowEvents still
    // sees it.
    SDL_WaitEventTimeout(nullptr, _ms);
}

}  // namespace fb
