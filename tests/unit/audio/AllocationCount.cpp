/*
 * Replaces the allocation functions for the whole program and passes each request on to glibc.
 * Start and Stop work on thread-local variables that the replacements read, so other threads'
 * allocations are not counted.
 */
#include "AllocationCount.h"

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define FATEBOOK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define FATEBOOK_SANITIZED 1
#endif
#endif

namespace {
// Constant initial values need no set-up at run time, so reading these inside malloc cannot
// allocate in turn.
thread_local bool counting = false;
thread_local int64_t counted = 0;
}  // namespace

#if !defined(FATEBOOK_SANITIZED)
// glibc's own entry points, which its malloc, calloc, ... are.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);

void* malloc(size_t _n) {
    if (counting)
        ++counted;
    return __libc_malloc(_n);
}
void* calloc(size_t _count, size_t _n) {
    if (counting)
        ++counted;
    return __libc_calloc(_count, _n);
}
void* realloc(void* _p, size_t _n) {
    // Counted as one whether the block grows, shrinks or stays in place.
    if (counting)
        ++counted;
    return __libc_realloc(_p, _n);
}
void* aligned_alloc(size_t _alignment, size_t _n) {
    if (counting)
        ++counted;
    return __libc_memalign(_alignment, _n);
}
int posix_memalign(void** _out, size_t _alignment, size_t _n) {
    if (counting)
        ++counted;
    void* p = __libc_memalign(_alignment, _n);
    // posix_memalign reports failure by its return value, and *_out is left untouched then.
    if (!p)
        return 12;  // ENOMEM
    *_out = p;
    return 0;
}
}
#endif

namespace fb::audiotest {

bool AllocationCount::available() {
#if defined(FATEBOOK_SANITIZED)
    return false;
#else
    return true;
#endif
}

void AllocationCount::Start() {
    counted = 0;
    counting = true;
}

int64_t AllocationCount::Stop() {
    counting = false;
    return counted;
}

}  // namespace fb::audiotest
