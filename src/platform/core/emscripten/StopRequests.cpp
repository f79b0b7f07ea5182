#include "platform/core/StopRequests.h"

namespace orbitraid {

// A page gets no signals: closing its tab ends it together with the
// message it shows.
void EndProcessOnStopRequest(int /*status*/) {}

}  // namespace orbitraid
