#pragma once
// What every harness shares: the entry point libFuzzer calls, quiet logging, and a loud stop for a
// broken invariant (a crash is what the fuzzer and the replay report).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/device/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size);

namespace fb::fuzz {

// The readers log every fault they meet; printing those lines would cost most of each run.
// FATEBOOK_FUZZ_LOG=1 prints them, to see why an input was refused.
inline void QuietLog() {
    static const bool done = [] {
        const char* want = std::getenv("FATEBOOK_FUZZ_LOG");
        Log::SetPrintLevel(want && *want == '1' ? LogLevel::Info : LogLevel::Off);
        return true;
    }();
    (void)done;
}

inline std::string_view Text(const uint8_t* _data, size_t _size) {
    return {reinterpret_cast<const char*>(_data), _size};
}

[[noreturn]] inline void Broken(const char* _what) {
    std::fprintf(stderr, "invariant broken: %s\n", _what);
    std::abort();
}

#define FUZZ_CHECK(cond)               \
    do {                               \
        if (!(cond))                   \
            ::fb::fuzz::Broken(#cond); \
    } while (false)

}  // namespace fb::fuzz
