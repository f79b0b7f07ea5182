#pragma once
// What the window system itself says about the keyboard, read from the raw
// messages SDL passes on: enough to tell a key that was already held when the
// window got the focus back from one pressed since. X11 says which keys are
// physically down when the focus arrives and names each press and release by
// hardware code (linux/RawKeyReports.cpp); Windows marks each press of a key
// that was already down (windows/RawKeyReports.cpp). On X11 each key event of
// SDL's comes right after the raw message it was made from, so a press that
// follows the focus's arrival or a report of the keyboard is SDL's own
// catching up with keys held all along.

#include <SDL.h>

#include <bitset>

namespace orbitraid {

struct RawKeyReport {
    enum class Kind {
        Other,          // not about the keyboard, or from another window system
        KeyboardState,  // the keys held right now; sent after the focus arrives
        FocusArrived,   // the window got the keyboard focus (X11)
        Press,
        Release,
    };
    Kind kind = Kind::Other;
    unsigned keycode = 0;          // for Press and Release: the system's code of the key
    bool alreadyDown = false;      // for Press: the system says the key was down before it
    std::bitset<256> heldKeycodes;  // for KeyboardState
};

RawKeyReport ReadRawKeyReport(const SDL_SysWMmsg& message);

}  // namespace orbitraid
