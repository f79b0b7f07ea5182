#pragma once
// How SDL events change what the game sees of its input. Kept apart from the
// window so the rules can be checked with made-up events.

#include <SDL.h>

#include <bitset>
#include <functional>
#include <vector>

#include "platform/core/InputState.h"
#include "platform/sdl/RawKeyReports.h"

namespace orbitraid {

// What an event means for the window beyond the input state.
enum class WindowSignal {
    None,
    CloseRequested,  // the close box, or the system asking the program to end
    FocusGained,
    FocusLost,
};

// The keys SDL believes are held at this moment.
std::vector<SDL_Scancode> SdlHeldKeys();

class EventTranslator {
public:
    using HeldKeys = std::function<std::vector<SDL_Scancode>()>;

    // `heldKeys` tells which keys SDL has down when the window gains focus.
    explicit EventTranslator(HeldKeys heldKeys = SdlHeldKeys);

    // Applies the event to `input` (keys, buttons, wheel, pointer, and the
    // forgetting that comes with a change of activation) and reports what
    // else the window has to do about it.
    WindowSignal Apply(const SDL_Event& event, InputState& input);

    // The window system's own report that comes before the SDL events it
    // causes (SDL_SYSWMEVENT).
    void ApplyRaw(const RawKeyReport& report);

private:
    void ApplyKey(const SDL_KeyboardEvent& key, InputState& input);
    bool HeldAcrossTheSwitch(const SDL_KeyboardEvent& key);
    WindowSignal ApplyWindowEvent(const SDL_WindowEvent& window, InputState& input);

    HeldKeys heldKeys_;
    // SDL forgets every key when the focus goes, so keys still held when it
    // comes back arrive as new presses: the modifiers at once (SDL checks
    // them), the others with the keyboard's next auto-repeat. The game counts
    // them as up until they are released and pressed again.
    std::bitset<SDL_NUM_SCANCODES> heldAcrossSwitch_;
    // Hardware codes of the keys the window system reported held when the
    // focus came back, less those released since (X11; Windows marks the
    // presses themselves instead).
    std::bitset<256> heldKeycodes_;
    bool nextPressIsHeld_ = false;  // the raw press just reported was of such a key
};

// The game's button number (1 left, 2 right, 3 middle) of an SDL button;
// 0 for the side buttons, which the game has no number for.
int ButtonCode(Uint8 sdlButton);

// Notches of one wheel event, away from the user counting up, whatever the
// system's "natural scrolling" setting.
int WheelNotches(const SDL_MouseWheelEvent& wheel);

}  // namespace orbitraid
