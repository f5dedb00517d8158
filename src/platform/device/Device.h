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
};

}  // namespace fb
