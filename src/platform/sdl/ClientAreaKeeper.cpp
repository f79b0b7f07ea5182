#include "platform/sdl/ClientAreaKeeper.h"

#include <SDL.h>

namespace orbitraid {

void ClientAreaKeeper::AfterMessage(SDL_Window* window) {
    if (placing_ && window != nullptr) Place(window);
}

void ClientAreaKeeper::Place(SDL_Window* window) {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) {
        placing_ = false;  // the system cannot tell; SDL placed the window as asked
        return;
    }
    if (top == 0 && left == 0 && bottom == 0 && right == 0) return;  // not framed yet
    placing_ = false;
    // SDL moves a framed window by the frame's size, so asking for the
    // client area's place puts the client area there. The place SDL last
    // heard of may be older than the frame, so the move is asked for even
    // when it reads right; a window already there does not move.
    SDL_SetWindowPosition(window, left_, top_);
}

void ClientAreaKeeper::SizeChanged(SDL_Window* window) const {
    if (!sizing_ || window == nullptr) return;
    // A window manager may tell a window its new size before it tells it
    // that it is maximized: either comes first.
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) != 0) SDL_RestoreWindow(window);
    if (!HasItsSize(window)) SDL_SetWindowSize(window, width_, height_);
}

bool ClientAreaKeeper::HasItsSize(SDL_Window* window) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return width == width_ && height == height_;
}

}  // namespace orbitraid
