#include "platform/core/StandardStreams.h"

namespace orbitraid {

// In the page the standard streams are the browser's console, always there,
// and there are no pipes to break.
void SettleStandardStreams() {}

}  // namespace orbitraid
