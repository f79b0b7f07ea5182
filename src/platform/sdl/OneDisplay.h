#pragma once
// DisplayCheck.h for a system that always has its one display, shown by one
// SDL video driver: Windows' desktop, the browser page's canvas.

#include <cstdlib>
#include <string>

#include "platform/sdl/DisplayCheck.h"

namespace orbitraid {

// Only an explicit choice of driver to read.
inline DisplayEnvironment RequestedDriverEnvironment() {
    DisplayEnvironment environment;
    environment.requestedDriver = std::getenv("SDL_VIDEODRIVER");
    return environment;
}

// The driver asked for, or else the system's own.
inline std::string RequestedDriverOr(const DisplayEnvironment& environment, const char* systemDriver) {
    const char* requested = environment.requestedDriver;
    return requested != nullptr && *requested != '\0' ? requested : systemDriver;
}

}  // namespace orbitraid
