#pragma once
// Telling whether there is a screen to open the game's window on, and which
// of SDL's video drivers may show it. On Linux the environment names the
// displays (linux/DisplayCheck.cpp); Windows always has its desktop, shown
// by SDL's "windows" driver (windows/DisplayCheck.cpp), the browser its page's
// canvas (emscripten/DisplayCheck.cpp; both through OneDisplay.h).

#include <optional>
#include <string>

namespace orbitraid {

// What the environment says about displays: DISPLAY, WAYLAND_DISPLAY and
// SDL_VIDEODRIVER (an explicit choice of SDL video driver), each null when
// unset.
struct DisplayEnvironment {
    const char* x11Display = nullptr;
    const char* waylandDisplay = nullptr;
    const char* requestedDriver = nullptr;
};

DisplayEnvironment CurrentDisplayEnvironment();

// Why no window can be shown; none when a display is named or a driver was
// chosen explicitly.
std::optional<std::string> MissingDisplay(const DisplayEnvironment& environment);

// The SDL video drivers to try, as SDL's comma-separated list: those of the
// displays the environment names. Left to itself SDL would go on to drivers
// that show nothing to a person (its off-screen one) and to others that only
// fill the terminal with complaints. An explicit SDL_VIDEODRIVER still wins.
std::string DriversToTry(const DisplayEnvironment& environment);

// The screen of its X server that the environment's X display names: 2 for
// "host:1.2", 0 when it names none (":1"), and always 0 on Windows and in
// the browser.
int NamedScreen(const DisplayEnvironment& environment);

}  // namespace orbitraid
