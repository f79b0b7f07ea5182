#pragma once
// What happens when the connection to the display breaks under a running
// program (the X server ends, a remote session drops). Left alone, Xlib
// prints a line of its own and ends the process with status 1, which a caller
// could not tell from a report of bad data.

namespace orbitraid {

// From now on, a lost connection to the display prints one line saying so
// and ends the process at once with `status`. Call it once the video system
// has started; where there is no connection to lose (no X11), it does nothing.
void EndProcessOnDisplayLoss(int status);

}  // namespace orbitraid
