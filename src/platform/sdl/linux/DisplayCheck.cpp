#include "platform/sdl/DisplayCheck.h"

#include <cstdlib>
#include <string_view>

namespace orbitraid {

namespace {
// Far more than any X server has; a longer number is not a screen's.
constexpr int MAX_SCREEN = 255;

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

// An X display name is [protocol/][host]:number[.screen]; the host may hold
// colons of its own (an IPv6 address), the number and screen never do.
int NamedScreen(const DisplayEnvironment& environment) {
    if (!IsSet(environment.x11Display)) return 0;
    const std::string_view name = environment.x11Display;
    const std::string_view afterColon = name.substr(name.rfind(':') + 1);
    const auto dot = afterColon.find('.');
    if (dot == std::string_view::npos) return 0;
    int screen = 0;
    for (const char digit : afterColon.substr(dot + 1)) {
        if (digit < '0' || digit > '9') return 0;
        screen = screen * 10 + (digit - '0');
        if (screen > MAX_SCREEN) return 0;
    }
    return screen;
}

}  // namespace orbitraid
