#pragma once
// Small helpers shared by the localisation tests.
#include <algorithm>
#include <string>

#include "platform/device/Log.h"

namespace fb::langtest {

// True when the log holds exactly this error line.
inline bool LoggedError(const std::string& _line) {
    const std::string entry = "error: " + _line;
    const auto& h = Log::History();
    return std::find(h.begin(), h.end(), entry) != h.end();
}

inline size_t ErrorCount() {
    const auto& h = Log::History();
    return static_cast<size_t>(
        std::count_if(h.begin(), h.end(), [](const std::string& _l) { return _l.rfind("error: ", 0) == 0; }));
}

}  // namespace fb::langtest
