#pragma once
// Device services: screen size, local date and time, keep-awake.
#include <string>

namespace fb {

struct LocalDateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

class Device {
public:
    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int _w, int _h);  // set by the renderer when the window changes size
    static LocalDateTime Now();
    // Tests fix the clock so that dated records are stable.
    static void SetFixedNow(const LocalDateTime* _now);
    static void SetKeepScreenAwake(bool _on);
    static bool KeepScreenAwake();
    // Hands the memory freed since to the system. The renderer calls it after freeing or making a
    // picture's pixels (megabytes each, decoded on one thread and freed on another), which the C
    // library would otherwise keep resident in its heaps for later use.
    static void ReturnFreedMemory();
};

}  // namespace fb
