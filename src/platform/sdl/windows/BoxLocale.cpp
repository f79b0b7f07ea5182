#include "platform/sdl/BoxLocale.h"

namespace orbitraid {

// Windows' message box takes the text as UTF-16, which SDL converts from
// UTF-8 whatever the system's code page.
std::string PrepareBoxText(const std::string& text) { return text; }

}  // namespace orbitraid
