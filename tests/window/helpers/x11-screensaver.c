/* Prints the X screen saver's state, "on", "off" or "disabled", and the
 * milliseconds since the last input, as the server counts them: "off 1520".
 * With "arm SECONDS" it first sets the saver to start after that many idle
 * seconds.
 * usage: orbitraid-x11-screensaver [arm SECONDS] */
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const char* StateName(int state) {
    switch (state) {
        case ScreenSaverOn: return "on";
        case ScreenSaverOff: return "off";
        default: return "disabled";
    }
}

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    if (argc == 3 && strcmp(argv[1], "arm") == 0) {
        XSetScreenSaver(display, atoi(argv[2]), 0, DontPreferBlanking, AllowExposures);
        XSync(display, False);
    }
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    if (info == NULL || !XScreenSaverQueryInfo(display, DefaultRootWindow(display), info)) {
        fprintf(stderr, "%s: the display has no screen saver extension\n", argv[0]);
        return 1;
    }
    printf("%s %lu\n", StateName(info->state), info->idle);
    XFree(info);
    XCloseDisplay(display);
    return 0;
}
