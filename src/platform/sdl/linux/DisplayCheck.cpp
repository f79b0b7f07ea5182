/*
 * Reads the display variables from the environment, reports when none of them is set, and picks
 * the SDL video drivers to try.
 */
#include "platform/sdl/DisplayCheck.h"

#include <cstdlib>

namespace orbitraid {

namespace {
// A variable set to nothing counts as unset.
bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }
}  // namespace

DisplayEnvironment CurrentDisplayEnvironment() {
    return DisplayEnvironment{std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                              std::getenv("SDL_VIDEODRIVER")};
}

std::optional<std::string> MissingDisplay(const DisplayEnvironment& environment) {
    if (IsSet(environment.x11Display) || IsSet(environment.waylandDisplay) ||
        IsSet(environment.requestedDriver)) {
        return std::nullopt;
    }
    return "neither DISPLAY nor WAYLAND_DISPLAY is set";
}

// An explicit request wins outright; otherwise X11 goes first, so both displays set give
// "x11,wayland".
std::string DriversToTry(const DisplayEnvironment& environment) {
    if (IsSet(environment.requestedDriver)) return environment.requestedDriver;
    std::string drivers;
    if (IsSet(environment.x11Display)) drivers = "x11";
    if (IsSet(environment.waylandDisplay)) drivers += drivers.empty() ? "wayland" : ",wayland";
    return drivers;
}

}  // namespace orbitraid
