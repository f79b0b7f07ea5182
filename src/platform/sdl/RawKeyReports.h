#pragma once
// What the window system itself says about the keyboard, read from the raw
// messages SDL passes on (X11 only): which keys are physically down when the
// window gains focus, and each key's presses and releases by hardware code.

#include <SDL.h>

#include <bitset>

namespace orbitraid {

struct RawKeyReport {
    enum class Kind {
        Other,          // not about the keyboard, or not from X11
        KeyboardState,  // the keys held right now; sent after the focus arrives
        Press,
        Release,
    };
    Kind kind = Kind::Other;
    unsigned keycode = 0;          // for Press and Release
    std::bitset<256> heldKeycodes;  // for KeyboardState
};

RawKeyReport ReadRawKeyReport(const SDL_SysWMmsg& message);

}  // namespace orbitraid
