#include "platform/sdl/WindowEvents.h"

#include <SDL.h>

#include "platform/device/Log.h"
#include "platform/ui/InputQueue.h"

namespace fb {

bool InitVideo() {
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
                InputQueue::Push({InputEvent::Kind::Key, pointer, 0, SDL_GetKeyName(e.key.keysym.sym)});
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
    SDL_WaitEventTimeout(nullptr, _ms);
}

}  // namespace fb
