/*
 * Turns key, button, wheel and pointer events into state that the game reads later. Held flags and
 * hit counts are separate, so a press released before the next read still counts. Codes out of
 * range are ignored by the events and read as zero or not held.
 */
#include "platform/core/InputState.h"

namespace orbitraid {

void InputState::KeyDown(int code, bool autoRepeat) {
    if (!ValidKey(code)) return;
    // After ClearKeys, a key still held comes back through auto-repeat as down but adds no hit.
    if (!autoRepeat && !keyDown_[code]) ++keyHits_[code];
    keyDown_[code] = true;
}

void InputState::KeyUp(int code) {
    if (ValidKey(code)) keyDown_[code] = false;
}

void InputState::ButtonDown(int button) {
    if (!ValidButton(button)) return;
    if (!buttonDown_[button]) ++buttonHits_[button];
    buttonDown_[button] = true;
}

void InputState::ButtonUp(int button) {
    if (ValidButton(button)) buttonDown_[button] = false;
}

void InputState::WheelMoved(int notches) { wheel_ += notches; }

void InputState::PointerMoved(int x, int y) {
    pointerX_ = x;
    pointerY_ = y;
}

void InputState::ActivationChanged() {
    // The pointer position is kept, unlike the wheel total.
    ClearKeys();
    buttonHits_.fill(0);
    buttonDown_.fill(false);
    wheel_ = 0;
}

void InputState::ClearKeys() {
    keyHits_.fill(0);
    keyDown_.fill(false);
}

int InputState::TakeKeyHits(int code) {
    if (!ValidKey(code)) return 0;
    const int hits = keyHits_[code];
    keyHits_[code] = 0;
    return hits;
}

bool InputState::IsKeyDown(int code) const { return ValidKey(code) && keyDown_[code]; }

int InputState::TakeButtonHits(int button) {
    if (!ValidButton(button)) return 0;
    const int hits = buttonHits_[button];
    buttonHits_[button] = 0;
    return hits;
}

int InputState::TakeLowestKeyHit() {
    // Hits on higher codes stay counted for later calls.
    for (int code = 1; code < KEY_CODES; ++code) {
        if (keyHits_[code] > 0) {
            keyHits_[code] = 0;
            return code;
        }
    }
    return 0;
}

}  // namespace orbitraid
