#include "platform/sdl/DisplayLoss.h"

namespace orbitraid {

// A page's canvas has no connection to a display that could break.
void EndProcessOnDisplayLoss(int /*status*/) {}

}  // namespace orbitraid
