/* Watches the X screen for a program's first picture: prints the milliseconds, counted from the
 * CLOCK_MONOTONIC instant given (the launch), at which the screen first shows something other than
 * black ("first"), and at which it last changed before staying still for SETTLE_MS ("settled").
 * Usage: xpoll START_NS TIMEOUT_MS SETTLE_MS */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static int64_t now_ns(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (int64_t)t.tv_sec * 1000000000LL + t.tv_nsec;
}

/* A coarse fingerprint of the screen: a grid of sampled pixels, enough to see a picture appear or a
 * fade move. Only the grid's rows are fetched: a whole 1920x1080 screen every 2 ms (8 MB a time)
 * would keep the X server busy and delay the very pictures being timed. */
static uint64_t fingerprint(Display* d, Window root, int w, int h, int* lit) {
    uint64_t f = 1469598103934665603ULL;
    *lit = 0;
    for (int y = h / 32; y < h; y += h / 16) {
        XImage* img = XGetImage(d, root, 0, y, (unsigned)w, 1, AllPlanes, ZPixmap);
        if (!img)
            return 0;
        for (int x = w / 32; x < w; x += w / 16) {
            unsigned long p = XGetPixel(img, x, 0) & 0xffffff;
            if (((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff) > 24)
                *lit = 1;
            f = (f ^ p) * 1099511628211ULL;
        }
        XDestroyImage(img);
    }
    return f;
}

int main(int argc, char** argv) {
    if (argc < 4)
        return 2;
    int64_t start = atoll(argv[1]), timeout = atoll(argv[2]) * 1000000LL, settle = atoll(argv[3]) * 1000000LL;
    Display* d = XOpenDisplay(NULL);
    if (!d)
        return 2;
    Window root = DefaultRootWindow(d);
    XWindowAttributes a;
    XGetWindowAttributes(d, root, &a);
    int64_t first = -1, changed = now_ns();
    uint64_t last = 0;
    for (;;) {
        int lit;
        uint64_t f = fingerprint(d, root, a.width, a.height, &lit);
        int64_t t = now_ns();
        if (lit && first < 0)
            first = t;
        if (f != last) {
            last = f;
            changed = t;
        }
        if (first >= 0 && t - changed >= settle)
            break;
        if (t - start > timeout)
            break;
        struct timespec nap = {0, 2000000};
        nanosleep(&nap, NULL);
    }
    printf("first %.1f settled %.1f\n", first < 0 ? -1.0 : (first - start) / 1e6, (changed - start) / 1e6);
    XCloseDisplay(d);
    return 0;
}
