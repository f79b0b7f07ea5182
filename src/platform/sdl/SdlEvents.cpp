/*
 * Translates SDL events into changes of an InputState and a signal for the window's owner, while
 * hiding key presses left over from before the window had focus. ApplyRaw sees the window system's
 * report first and may mark the coming press as held; ApplyKey then uses up that mark through
 * HeldAcrossTheSwitch before deciding whether the game hears of the press. Two sets carry this
 * state between events: one by hardware keycode, fed by raw reports, and one by SDL scancode,
 * which does the actual hiding. Losing focus empties both.
 */
#include "platform/sdl/SdlEvents.h"

#include <utility>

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

std::vector<SDL_Scancode> SdlHeldKeys() {
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    std::vector<SDL_Scancode> held;
    for (int scancode = 0; scancode < count; ++scancode) {
        if (state[scancode] != 0) held.push_back(static_cast<SDL_Scancode>(scancode));
    }
    return held;
}

EventTranslator::EventTranslator(HeldKeys heldKeys) : heldKeys_(std::move(heldKeys)) {}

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
    // Each raw message comes just before the SDL events it causes, so a
    // press's mark only ever applies to the key event right after it.
    nextPressIsHeld_ = false;
    // A keycode of 256 or more would make test and reset below throw; the old mark has already
    // been cleared by then.
    if (report.keycode >= heldKeycodes_.size()) return;
    switch (report.kind) {
        case RawKeyReport::Kind::KeyboardState:
            heldKeycodes_ = report.heldKeycodes;
            break;
        case RawKeyReport::Kind::Press:
            // A press Windows marks as of a key already down is an
            // auto-repeat: of a key SDL forgot with the focus, or one SDL
            // reports as a repeat anyway, which counts for nothing either way.
            nextPressIsHeld_ = report.alreadyDown || heldKeycodes_.test(report.keycode);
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

// Says whether this event is a press to be hidden. Once a marked press sets the key's bit, its
// repeats stay hidden until a release or a focus change clears it; the release itself returns
// false and so goes on to the input.
bool EventTranslator::HeldAcrossTheSwitch(const SDL_KeyboardEvent& key) {
    const SDL_Scancode scancode = key.keysym.scancode;
    const bool heldPress = key.type == SDL_KEYDOWN && nextPressIsHeld_;
    nextPressIsHeld_ = false;
    if (!ValidScancode(scancode)) return false;
    if (key.type == SDL_KEYUP) {
        heldAcrossSwitch_.reset(scancode);
        return false;
    }
    if (heldPress) heldAcrossSwitch_.set(scancode);
    return heldAcrossSwitch_.test(scancode);
}

WindowSignal EventTranslator::ApplyWindowEvent(const SDL_WindowEvent& window, InputState& input) {
    switch (window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            return WindowSignal::CloseRequested;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            input.ActivationChanged();
            // The set is rebuilt from the keys down now. heldKeycodes_ stays as it is, since a raw
            // keyboard state may already have filled it.
            heldAcrossSwitch_.reset();
            for (const SDL_Scancode scancode : heldKeys_()) {
                if (ValidScancode(scancode)) heldAcrossSwitch_.set(scancode);
            }
            return WindowSignal::FocusGained;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            input.ActivationChanged();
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
