#pragma once
// Translating SDL's key reports into the Windows virtual-key codes (1..255)
// the game is written against.

#include <SDL.h>

namespace orbitraid {

// The virtual-key code of the key SDL reports, or 0 for a key without one.
//
// Keys that sit in the same place on every keyboard (function keys, digits of
// the main row, keypad, cursor block, modifiers) are known by their physical
// position, the scancode. Letters and punctuation follow the active layout, as
// they do on Windows: the key labelled A is 'A' on a QWERTY and on an AZERTY
// keyboard alike. A layout whose keys produce no Latin letter (Cyrillic,
// Greek) falls back to the key's US position.
//
// The numeric keypad always gives its own codes (96..105 and the operators),
// whether Num Lock is on or not, so that the two sets of digits never mix.
int VirtualKeyCode(SDL_Scancode scancode, SDL_Keycode keycode);

}  // namespace orbitraid
