#include "platform/sdl/DisplayErrors.h"

namespace orbitraid {

// Windows reports a refused window or context through SDL's own results.
void EndProcessOnDisplayError(int /*status*/) {}

DisplayRefusals::DisplayRefusals() = default;

DisplayRefusals::~DisplayRefusals() = default;

std::string DisplayRefusals::First(SDL_Window* /*window*/) const { return ""; }

}  // namespace orbitraid
