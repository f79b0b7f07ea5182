#include "platform/sdl/DisplayLoss.h"

namespace orbitraid {

// Windows has no display connection that can break under a running program.
void EndProcessOnDisplayLoss(int /*status*/) {}

}  // namespace orbitraid
