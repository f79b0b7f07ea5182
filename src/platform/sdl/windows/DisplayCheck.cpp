#include "platform/sdl/DisplayCheck.h"

#include <cstdlib>

namespace orbitraid {

namespace {
constexpr const char* WINDOWS_DRIVER = "windows";

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }
}  // namespace

DisplayEnvironment CurrentDisplayEnvironment() {
    DisplayEnvironment environment;
    environment.requestedDriver = std::getenv("SDL_VIDEODRIVER");
    return environment;
}

// A Windows session always has a desktop to show windows on.
std::optional<std::string> MissingDisplay(const DisplayEnvironment& /*environment*/) { return std::nullopt; }

std::string DriversToTry(const DisplayEnvironment& environment) {
    return IsSet(environment.requestedDriver) ? environment.requestedDriver : WINDOWS_DRIVER;
}

int NamedScreen(const DisplayEnvironment& /*environment*/) { return 0; }

}  // namespace orbitraid
