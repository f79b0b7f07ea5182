#include "platform/sdl/RawKeyReports.h"

// Brings <windows.h> with it.
#include <SDL_syswm.h>

namespace orbitraid {

namespace {
// Bit 30 of a key message's lParam: the key was down before this message.
constexpr LPARAM PREVIOUS_KEY_STATE = LPARAM{1} << 30;
constexpr WPARAM VIRTUAL_KEY_MASK = 0xFF;
}  // namespace

// SDL forgets every key when the window loses the focus, and Windows does not
// say which keys are held when it comes back; but each key message tells
// whether the key was already down, so the first auto-repeat of a key held
// across the switch is known for what it is.
RawKeyReport ReadRawKeyReport(const SDL_SysWMmsg& message) {
    RawKeyReport report;
    if (message.subsystem != SDL_SYSWM_WINDOWS) return report;
    switch (message.msg.win.msg) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            report.kind = RawKeyReport::Kind::Press;
            report.alreadyDown = (message.msg.win.lParam & PREVIOUS_KEY_STATE) != 0;
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            report.kind = RawKeyReport::Kind::Release;
            break;
        default:
            return report;
    }
    report.keycode = static_cast<unsigned>(message.msg.win.wParam & VIRTUAL_KEY_MASK);
    return report;
}

}  // namespace orbitraid
