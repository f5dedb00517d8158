#pragma once
// Input from the window, waiting for the event system: the window layer pushes, the world's event
// system takes everything in the input phase of the next frame, in arrival order. Each world has its
// own queue; the calls without a world use the current one (input with no world running is dropped).
#include <string>
#include <vector>

#include "platform/object/Geometry.h"

namespace fb {

class World;

struct InputEvent {
    enum class Kind { PointerMove, PointerDown, PointerUp, Scroll, Text, Key };
    Kind kind = Kind::PointerMove;
    Vec2 position;     // screen pixels, y down
    float scroll = 0;  // Scroll: vertical wheel delta, > 0 away from the user
    std::string text;  // Text: UTF-8; Key: the key's name
};

class InputQueue {
public:
    static void Push(World& _world, InputEvent _e);
    static std::vector<InputEvent> TakeAll(World& _world);
    static size_t Size(World& _world);

    static void Push(InputEvent _e);
    static std::vector<InputEvent> TakeAll();
    static size_t Size();
    static void Clear();
};

}  // namespace fb
