#pragma once
// Putting the window's client area, not the window manager's frame around
// it, at the place the game asks for.

struct SDL_Window;

namespace orbitraid {

// A window manager puts its frame where the window asked to be, which pushes
// the client area right and down by the frame's border and title bar. Once
// the frame is known this moves the window back so that the client area's
// top-left corner is at (left, top) on the screen. Without a frame (a bare
// X server, a window manager that draws none) nothing moves.
void PlaceClientArea(SDL_Window* window, int left, int top);

}  // namespace orbitraid
