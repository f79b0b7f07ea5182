#include "platform/core/StandardStreams.h"

namespace orbitraid {

// The game is a windowed program on Windows: it has no console, writing to
// a missing stream simply fails, and there is no SIGPIPE.
void SettleStandardStreams() {}

}  // namespace orbitraid
