#include "platform/sdl/SdlEvents.h"

#include "platform/sdl/KeyMap.h"

namespace orbitraid {

namespace {

void ApplyButton(const SDL_MouseButtonEvent& button, InputState& input) {
    const int code = ButtonCode(button.button);
    if (code == 0) return;
    if (button.type == SDL_MOUSEBUTTONDOWN) {
        input.ButtonDown(code);
    } else {
        input.ButtonUp(code);
    }
}

// Scancode 0 is SDL's unknown key, and the upper bound keeps set, reset and test on the bitset
// from throwing out_of_range.
bool ValidScancode(SDL_Scancode scancode) { return scancode > 0 && scancode < SDL_NUM_SCANCODES; }

}  // namespace

WindowSignal EventTranslator::Apply(const SDL_Event& event, InputState& input) {
    switch (event.type) {
        case SDL_QUIT:
            return WindowSignal::CloseRequested;
        case SDL_WINDOWEVENT:
            return ApplyWindowEvent(event.window, input);
        case SDL_SYSWMEVENT:
            if (event.syswm.msg != nullptr) ApplyRaw(ReadRawKeyReport(*event.syswm.msg));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            ApplyKey(event.key, input);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            ApplyButton(event.button, input);
            break;
        case SDL_MOUSEWHEEL:
            input.WheelMoved(WheelNotches(event.wheel));
            break;
        case SDL_MOUSEMOTION:
            input.PointerMoved(event.motion.x, event.motion.y);
            break;
        default:
            break;
    }
    return WindowSignal::None;
}

void EventTranslator::ApplyRaw(const RawKeyReport& report) {
    // Each raw message comes just before the SDL events it causes, so what it
    // says of presses holds only until the next one.
    pressOrigin_ = PressOrigin::AsReported;
    if (report.keycode >= heldKeycodes_.size()) return;
    switch (report.kind) {
        case RawKeyReport::Kind::KeyboardState:
            heldKeycodes_ = report.heldKeycodes;
            // SDL compares the keyboard with what it knows right after this
            // report, and after the focus arrives, and presses the held
            // modifiers it had forgotten.
            pressOrigin_ = PressOrigin::CatchUp;
            break;
        case RawKeyReport::Kind::FocusArrived:
            pressOrigin_ = PressOrigin::CatchUp;
            break;
        case RawKeyReport::Kind::Press:
            // A press Windows marks as of a key already down is an
            // auto-repeat: of a key SDL forgot with the focus, or one SDL
            // reports as a repeat anyway, which counts for nothing either way.
            if (report.alreadyDown || heldKeycodes_.test(report.keycode)) pressOrigin_ = PressOrigin::HeldKey;
            break;
        case RawKeyReport::Kind::Release:
            heldKeycodes_.reset(report.keycode);
            break;
        case RawKeyReport::Kind::Other:
            break;
    }
}

void EventTranslator::ApplyKey(const SDL_KeyboardEvent& key, InputState& input) {
    // Asked before the key is translated, so that the mark is used up and a release recorded even
    // for keys without a code.
    if (HeldAcrossTheSwitch(key)) return;
    const int code = VirtualKeyCode(key.keysym.scancode, key.keysym.sym);
    if (code == 0) return;
    if (key.type == SDL_KEYDOWN) {
        input.KeyDown(code, key.repeat != 0);
    } else {
        input.KeyUp(code);
    }
}

bool EventTranslator::HeldAcrossTheSwitch(const SDL_KeyboardEvent& key) {
    const PressOrigin origin = pressOrigin_;
    // A raw press is about the one key event after it; SDL's catching up may
    // bring several.
    if (origin != PressOrigin::CatchUp) pressOrigin_ = PressOrigin::AsReported;
    const SDL_Scancode scancode = key.keysym.scancode;
    if (!ValidScancode(scancode)) return false;
    if (key.type == SDL_KEYUP) {
        heldAcrossSwitch_.reset(scancode);
        return false;
    }
    // While the window is inactive every press is of a key that will still
    // be held, or released unseen, when the focus comes back.
    if (!active_ || origin != PressOrigin::AsReported) heldAcrossSwitch_.set(scancode);
    return heldAcrossSwitch_.test(scancode);
}

WindowSignal EventTranslator::ApplyWindowEvent(const SDL_WindowEvent& window, InputState& input) {
    switch (window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            return WindowSignal::CloseRequested;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Keys marked while the window was inactive stay marked: they
            // are still held, and SDL releases those that are not.
            input.ActivationChanged();
            active_ = true;
            return WindowSignal::FocusGained;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // SDL has released every key just before.
            input.ActivationChanged();
            active_ = false;
            heldAcrossSwitch_.reset();
            heldKeycodes_.reset();
            return WindowSignal::FocusLost;
        default:
            return WindowSignal::None;
    }
}

int ButtonCode(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 1;
        case SDL_BUTTON_RIGHT:
            return 2;
        case SDL_BUTTON_MIDDLE:
            return 3;
        default:
            return 0;
    }
}

int WheelNotches(const SDL_MouseWheelEvent& wheel) {
    // A flipped event with y = -1 counts as +1.
    return wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
}

}  // namespace orbitraid
