/* Measures how often a window's picture is redrawn, from outside the program
 * that draws it: the X server reports each change of the window's contents
 * (or of a window inside it) through the DAMAGE extension, and the time
 * between two reports is a frame interval as the screen sees it. Works the
 * same for a native program and for one under Wine.
 *
 * usage: orbitraid-x11-frames WINDOW_ID SECONDS
 * prints one line: intervals N median MS p1 MS p99 MS near PERCENT
 * (near: intervals within 1.5 ms of 1/60 s). */
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/select.h>
#include <time.h>

#define MAX_FRAMES 100000

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

/* Watches the window and every window inside it. */
static void watch_tree(Display* display, Window window) {
    XDamageCreate(display, window, XDamageReportNonEmpty);
    Window root, parent, *children = NULL;
    unsigned count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return;
    for (unsigned i = 0; i < count; ++i) watch_tree(display, children[i]);
    if (children != NULL) XFree(children);
}

static int by_value(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s WINDOW_ID SECONDS\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    int damage_event = 0, damage_error = 0;
    if (!XDamageQueryExtension(display, &damage_event, &damage_error)) {
        fprintf(stderr, "%s: the X server has no DAMAGE extension\n", argv[0]);
        return 1;
    }
    watch_tree(display, (Window)strtoul(argv[1], NULL, 0));
    XSync(display, False);

    static double intervals[MAX_FRAMES];
    int frames = 0;
    double last = -1.0;
    const double end = now_ms() + atof(argv[2]) * 1000.0;
    const int fd = ConnectionNumber(display);
    while (now_ms() < end && frames < MAX_FRAMES) {
        if (XPending(display) == 0) {
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(fd, &readable);
            struct timeval wait = {0, 10000};
            select(fd + 1, &readable, NULL, NULL, &wait);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != damage_event + XDamageNotify) continue;
        const XDamageNotifyEvent* damage = (const XDamageNotifyEvent*)&event;
        XDamageSubtract(display, damage->damage, None, None);
        const double at = now_ms();
        /* One frame can damage the window and its inner window at once. */
        if (last >= 0.0 && at - last < 1.0) continue;
        if (last >= 0.0) intervals[frames++] = at - last;
        last = at;
    }
    if (frames == 0) {
        printf("intervals 0\n");
        return 1;
    }
    qsort(intervals, (size_t)frames, sizeof intervals[0], by_value);
    int near = 0;
    for (int i = 0; i < frames; ++i) near += intervals[i] >= 1000.0 / 60 - 1.5 && intervals[i] <= 1000.0 / 60 + 1.5;
    printf("intervals %d median %.2f p1 %.2f p99 %.2f near %.1f\n", frames, intervals[frames / 2],
           intervals[frames / 100], intervals[frames - 1 - frames / 100], 100.0 * near / frames);
    return 0;
}
