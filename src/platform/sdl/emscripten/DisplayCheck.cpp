#include "platform/sdl/DisplayCheck.h"

#include <cstdlib>

namespace orbitraid {

namespace {
constexpr const char* BROWSER_DRIVER = "emscripten";

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }
}  // namespace

DisplayEnvironment CurrentDisplayEnvironment() {
    DisplayEnvironment environment;
    environment.requestedDriver = std::getenv("SDL_VIDEODRIVER");
    return environment;
}

// The page's canvas is always there to draw on.
std::optional<std::string> MissingDisplay(const DisplayEnvironment& /*environment*/) { return std::nullopt; }

std::string DriversToTry(const DisplayEnvironment& environment) {
    return IsSet(environment.requestedDriver) ? environment.requestedDriver : BROWSER_DRIVER;
}

}  // namespace orbitraid
