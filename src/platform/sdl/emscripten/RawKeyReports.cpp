#include "platform/sdl/RawKeyReports.h"

namespace orbitraid {

// SDL passes on no raw messages from the browser, and the browser's own key
// events say nothing of keys held while the page had no focus; SDL's key
// events are all there is.
RawKeyReport ReadRawKeyReport(const SDL_SysWMmsg& /*message*/) { return {}; }

}  // namespace orbitraid
