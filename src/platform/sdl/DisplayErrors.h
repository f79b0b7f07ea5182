#pragma once
// Errors the display reports for a request it refused. Left alone, Xlib
// prints a few lines of its own and ends the process with status 1, which a
// caller could not tell from a report of bad data. A display that refuses
// the OpenGL context (a GL driver that cannot start, too little memory for
// it) answers with such an error.

#include <string>

struct SDL_Window;

namespace orbitraid {

// From now on, an error the display reports prints one line naming it and
// ends the process at once with `status`, except while a DisplayRefusals
// keeps them. Call it once the video system has started and before the
// window opens; where there is no X11, it does nothing.
void EndProcessOnDisplayError(int status);

// While one lives, the errors the display reports are kept, not fatal: the
// opening of the window and its context, which the display may refuse, is
// then reported like any other window that cannot be had.
class DisplayRefusals {
public:
    DisplayRefusals();
    ~DisplayRefusals();
    DisplayRefusals(const DisplayRefusals&) = delete;
    DisplayRefusals& operator=(const DisplayRefusals&) = delete;

    // The first error the display reported since this began, once it has
    // answered every request sent on `window`'s connection (none: without a
    // window, only what came so far); "" when there was none.
    std::string First(SDL_Window* window) const;
};

}  // namespace orbitraid
