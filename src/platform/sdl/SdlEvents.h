#pragma once
// How SDL events change what the game sees of its input. Kept apart from the
// window so the rules can be checked with made-up events.

#include <SDL.h>

#include <bitset>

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

class EventTranslator {
public:
    // Applies the event to `input` (keys, buttons, wheel, pointer, and the
    // forgetting that comes with a change of activation) and reports what
    // else the window has to do about it.
    WindowSignal Apply(const SDL_Event& event, InputState& input);

    // The window system's own report that comes before the SDL events it
    // causes (SDL_SYSWMEVENT).
    void ApplyRaw(const RawKeyReport& report);

private:
    // What the latest raw report says of the key presses SDL makes of it.
    enum class PressOrigin {
        AsReported,  // a new press, or no raw report to go by: as SDL has it
        HeldKey,  // a press of a key the window system has down already: an auto-repeat
        CatchUp,  // SDL bringing its keyboard up to date, not the player pressing
    };

    void ApplyKey(const SDL_KeyboardEvent& key, InputState& input);
    bool HeldAcrossTheSwitch(const SDL_KeyboardEvent& key);
    WindowSignal ApplyWindowEvent(const SDL_WindowEvent& window, InputState& input);

    // SDL forgets every key when the focus goes, so keys still held when it
    // comes back arrive as new presses: the modifiers at once (SDL checks
    // them), the others with the keyboard's next auto-repeat. Without a
    // window manager a key's auto-repeats may reach the window even while
    // another window has the focus, and those too come as new presses. The
    // game counts all of them as up until they are released and pressed
    // again, whenever their events are read.
    std::bitset<SDL_NUM_SCANCODES> heldAcrossSwitch_;
    // Hardware codes of the keys the window system reported held when the
    // focus came back, less those released since (X11; Windows marks the
    // presses themselves instead).
    std::bitset<256> heldKeycodes_;
    PressOrigin pressOrigin_ = PressOrigin::AsReported;
    bool active_ = true;  // between a focus loss and its return, false
};

// The game's button number (1 left, 2 right, 3 middle) of an SDL button;
// 0 for the side buttons, which the game has no number for.
int ButtonCode(Uint8 sdlButton);

// Notches of one wheel event, away from the user counting up, whatever the
// system's "natural scrolling" setting.
int WheelNotches(const SDL_MouseWheelEvent& wheel);

}  // namespace orbitraid
