#pragma once
// Holding the screen saver off while the game's window is active, and letting
// it start again while the player is in another program.

struct SDL_Window;

namespace orbitraid {

void HoldOffScreenSaver();

// SDL's own call is not enough on an X display without a session bus (a
// plain window manager, a virtual display): SDL 2.26 then never takes back
// the X screen saver suspension it asked for, so the Linux version does it
// directly. On Windows SDL's own calls do it all.
void AllowScreenSaver(SDL_Window* window);

}  // namespace orbitraid
