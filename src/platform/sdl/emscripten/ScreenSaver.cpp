#include "platform/sdl/ScreenSaver.h"

namespace orbitraid {

// A page cannot hold the screen saver off without asking the player, and a
// player in the middle of a match is moving the pointer or pressing keys.
void HoldOffScreenSaver() {}

void AllowScreenSaver(SDL_Window* /*window*/) {}

}  // namespace orbitraid
