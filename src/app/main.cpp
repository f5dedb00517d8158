#include <malloc.h>

#include "app/App.h"

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Pictures, their textures and decoding buffers come and go in blocks of megabytes, often made on
    // one thread and freed on another. glibc would raise its mmap threshold once the first such block
    // is freed and serve the later ones from its heaps, which keep them resident long after they are
    // freed (peak memory holds them all): with a fixed threshold each one goes back when it is freed.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    fb::AppOptions options;
    if (auto status = fb::ParseCommandLine(argc, argv, options))
        return *status;
    return fb::RunApp(options);
}
