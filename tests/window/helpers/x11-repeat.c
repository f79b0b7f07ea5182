/* Prints the X server's keyboard auto-repeat settings as "DELAY INTERVAL" in
 * milliseconds: how long a key must be held before it repeats, and how often
 * it repeats after that. A test that holds a key past the auto-repeat delay
 * asks the server rather than assuming its defaults.
 * usage: orbitraid-x11-repeat */
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <stdio.h>

int main(int argc, char** argv) {
    (void)argc;
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    unsigned delay = 0, interval = 0;
    if (!XkbGetAutoRepeatRate(display, XkbUseCoreKbd, &delay, &interval)) {
        fprintf(stderr, "%s: the display does not tell its auto-repeat rate\n", argv[0]);
        return 1;
    }
    printf("%u %u\n", delay, interval);
    XCloseDisplay(display);
    return 0;
}
