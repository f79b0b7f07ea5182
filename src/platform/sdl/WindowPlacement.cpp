#include "platform/sdl/WindowPlacement.h"

#include <SDL.h>

namespace orbitraid {

void PlaceClientArea(SDL_Window* window, int left, int top) {
    // The window is mapped by now, and a window manager sets its frame's
    // size before it maps a window: pumping lets SDL read the frame and the
    // place the client area ended up at.
    SDL_PumpEvents();
    int x = left;
    int y = top;
    SDL_GetWindowPosition(window, &x, &y);
    // SDL moves a framed window by the frame's size, so asking for the
    // client area's place puts the client area there.
    if (x != left || y != top) SDL_SetWindowPosition(window, left, top);
}

}  // namespace orbitraid
