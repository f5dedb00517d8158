/*
 * Keeps the screen size, the keep-awake wish and an optional fixed time as process-wide values,
 * with no locking around them.
 */
#include "platform/device/Device.h"

#include <ctime>
#include <optional>

namespace fb {
namespace {
int screenW = 1920, screenH = 1080;
bool keepAwake = false;
std::optional<LocalDateTime> fixedNow;
}  // namespace

int Device::ScreenWidth() {
    return screenW;
}
int Device::ScreenHeight() {
    return screenH;
}
void Device::SetScreenSize(int _w, int _h) {
    screenW = _w;
    screenH = _h;
}

LocalDateTime Device::Now() {
    if (fixedNow)
        return *fixedNow;
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void Device::SetFixedNow(const LocalDateTime* _now) {
    // Copied, so the caller's object need not outlive the call.
    if (_now)
        fixedNow = *_now;
    else
        fixedNow.reset();
}

void Device::SetKeepScreenAwake(bool _on) {
    keepAwake = _on;
}
bool Device::KeepScreenAwake() {
    return keepAwake;
}

}  // namespace fb
