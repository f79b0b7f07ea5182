#include "platform/sdl/DisplayCheck.h"

#include "platform/sdl/OneDisplay.h"

namespace orbitraid {

DisplayEnvironment CurrentDisplayEnvironment() { return RequestedDriverEnvironment(); }

// The page's canvas is always there to draw on.
std::optional<std::string> MissingDisplay(const DisplayEnvironment& /*environment*/) { return std::nullopt; }

std::string DriversToTry(const DisplayEnvironment& environment) {
    return RequestedDriverOr(environment, "emscripten");
}

// The page has the one canvas, on no X server.
int NamedScreen(const DisplayEnvironment& /*environment*/) { return 0; }

}  // namespace orbitraid
