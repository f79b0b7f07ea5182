/* Prints the colour of one pixel of a window as "R G B" (0..255 each), read
 * straight from the X server, so a test can tell what the window shows.
 * usage: orbitraid-x11-pixel WINDOW_ID X Y */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>

/* The 8-bit value of one colour channel of a TrueColor pixel. */
static unsigned Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    unsigned shift = 0;
    while (((mask >> shift) & 1UL) == 0) ++shift;
    const unsigned long value = (pixel & mask) >> shift;
    const unsigned long maximum = mask >> shift;
    return (unsigned)((value * 255UL + maximum / 2) / maximum);
}

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: %s WINDOW_ID X Y\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    const Window window = (Window)strtoul(argv[1], NULL, 0);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return 1;
    XImage* image = XGetImage(display, window, atoi(argv[2]), atoi(argv[3]), 1, 1, AllPlanes, ZPixmap);
    if (image == NULL) {
        fprintf(stderr, "%s: cannot read the pixel\n", argv[0]);
        return 1;
    }
    const unsigned long pixel = XGetPixel(image, 0, 0);
    const Visual* visual = attributes.visual;
    printf("%u %u %u\n", Channel(pixel, visual->red_mask), Channel(pixel, visual->green_mask),
           Channel(pixel, visual->blue_mask));
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
