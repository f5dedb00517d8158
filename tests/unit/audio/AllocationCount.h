#pragma once
// Counts the heap allocations that one thread makes, for tests of code that must not allocate
// (the audio thread). The test program takes malloc and its kin over and hands every call on to the
// C library, counting those made while the calling thread has counting on. Not under the
// sanitizers, which own malloc themselves: there available() is false.
#include <cstdint>

namespace fb::audiotest {

struct AllocationCount {
    static bool available();
    // The calling thread's allocations from Start until Stop.
    static void Start();
    static int64_t Stop();
};

}  // namespace fb::audiotest
