#include "platform/sdl/DisplayCheck.h"

#include "platform/sdl/OneDisplay.h"

namespace orbitraid {

DisplayEnvironment CurrentDisplayEnvironment() { return RequestedDriverEnvironment(); }

// A Windows session always has a desktop to show windows on.
std::optional<std::string> MissingDisplay(const DisplayEnvironment& /*environment*/) { return std::nullopt; }

std::string DriversToTry(const DisplayEnvironment& environment) { return RequestedDriverOr(environment, "windows"); }

int NamedScreen(const DisplayEnvironment& /*environment*/) { return 0; }

}  // namespace orbitraid
