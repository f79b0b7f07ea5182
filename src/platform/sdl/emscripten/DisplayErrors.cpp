#include "platform/sdl/DisplayErrors.h"

namespace orbitraid {

// The browser reports a canvas without WebGL through SDL's own results; it
// has no display connection to report errors on.
void EndProcessOnDisplayError(int /*status*/) {}

DisplayRefusals::DisplayRefusals() = default;

DisplayRefusals::~DisplayRefusals() = default;

std::string DisplayRefusals::First(SDL_Window* /*window*/) const { return ""; }

}  // namespace orbitraid
