#include "platform/sdl/BoxLocale.h"

namespace orbitraid {

// The page shows the box's text as the browser's own, Unicode, text.
std::string PrepareBoxText(const std::string& text) { return text; }

}  // namespace orbitraid
