/*
 * Sorts the X11 event carried by an SDL system message into a key press, a key release, a focus
 * arrival or a full set of held keys.
 */
#include "platform/sdl/RawKeyReports.h"

// The X11 headers come last: their macros (None, KeyPress, ...) would clash
// with names in the headers above.
#include <SDL_syswm.h>

namespace orbitraid {

namespace {

std::bitset<256> HeldKeycodes(const XKeymapEvent& keymap) {
    std::bitset<256> held;
    for (int byte = 0; byte < 32; ++byte) {
        for (int bit = 0; bit < 8; ++bit) {
            // X packs the keycodes eight to a byte, lowest bit first: bit 6 of byte 4 is keycode
            // 38.
            if ((keymap.key_vector[byte] >> bit) & 1) held.set(static_cast<std::size_t>(byte * 8 + bit));
        }
    }
    return held;
}

}  // namespace

RawKeyReport ReadRawKeyReport(const SDL_SysWMmsg& message) {
    RawKeyReport report;
    // The message's union holds an X11 event only under this subsystem, so it must be checked
    // before msg.x11 is read.
    if (message.subsystem != SDL_SYSWM_X11) return report;
    const XEvent& event = message.msg.x11.event;
    switch (event.type) {
        case KeymapNotify:
            report.kind = RawKeyReport::Kind::KeyboardState;
            report.heldKeycodes = HeldKeycodes(event.xkeymap);
            break;
        case FocusIn:
            report.kind = RawKeyReport::Kind::FocusArrived;
            break;
        case KeyPress:
            report.kind = RawKeyReport::Kind::Press;
            report.keycode = event.xkey.keycode;
            break;
        case KeyRelease:
            report.kind = RawKeyReport::Kind::Release;
            report.keycode = event.xkey.keycode;
            break;
        // Other events return the report as constructed.
        default:
            break;
    }
    return report;
}

}  // namespace orbitraid
