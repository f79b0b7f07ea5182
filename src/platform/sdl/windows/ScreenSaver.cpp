#include "platform/sdl/ScreenSaver.h"

#include <SDL.h>

namespace orbitraid {

// On Windows SDL does all of it: while the screen saver is held off, its
// window refuses the system's requests to start the screen saver or to
// switch the monitor off, and it tells the system the display is in use.
void HoldOffScreenSaver() { SDL_DisableScreenSaver(); }

void AllowScreenSaver(SDL_Window* /*window*/) { SDL_EnableScreenSaver(); }

}  // namespace orbitraid
