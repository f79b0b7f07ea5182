/*
 * Checks VirtualKeyCode, which turns an SDL scancode and the keycode the active layout puts on it
 * into the number the game knows the key by. Tables of KeyCase rows all go through one helper,
 * ExpectCodes, which compares the result with the code each row expects. A last test sweeps the
 * scancodes against a handful of keycodes and checks only the range and the number of keys that
 * get a code, so a wrong code inside the range shows up only if a table row covers it. The tests
 * share nothing but constant tables and can run in any order.
 */
#include <gtest/gtest.h>

#include "platform/KeyCodes.h"
#include "platform/sdl/KeyMap.h"

namespace orbitraid {
namespace {

// Both inputs are needed because neither decides alone: the AZERTY row for the US 1 key reports
// SDLK_AMPERSAND yet must still give VK_1, while the US Q key with SDLK_a must give 65, not 81.
struct KeyCase {
    // Used only in the failure message, to tell which row went wrong.
    const char* name;
    SDL_Scancode scancode;
    SDL_Keycode keycode;  // what the active layout puts on the key
    // 0 means the key has no code.
    int code;
};

// A US keyboard.
const KeyCase US_KEYS[] = {
    {"Return", SDL_SCANCODE_RETURN, SDLK_RETURN, VK_RETURN},
    {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, VK_RETURN},
    {"Escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, VK_ESCAPE},
    {"left", SDL_SCANCODE_LEFT, SDLK_LEFT, VK_LEFT},
    {"up", SDL_SCANCODE_UP, SDLK_UP, VK_UP},
    {"right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, VK_RIGHT},
    {"down", SDL_SCANCODE_DOWN, SDLK_DOWN, VK_DOWN},
    {"0", SDL_SCANCODE_0, SDLK_0, 48},
    {"1", SDL_SCANCODE_1, SDLK_1, VK_1},
    {"2", SDL_SCANCODE_2, SDLK_2, VK_2},
    {"3", SDL_SCANCODE_3, SDLK_3, VK_3},
    {"9", SDL_SCANCODE_9, SDLK_9, 57},
    {"A", SDL_SCANCODE_A, SDLK_a, 65},
    {"Z", SDL_SCANCODE_Z, SDLK_z, 90},
    {"keypad 0", SDL_SCANCODE_KP_0, SDLK_KP_0, 96},
    {"keypad 1", SDL_SCANCODE_KP_1, SDLK_KP_1, 97},
    {"keypad 9", SDL_SCANCODE_KP_9, SDLK_KP_9, 105},
    {"keypad *", SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, 106},
    {"keypad +", SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, 107},
    {"keypad -", SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, 109},
    {"keypad .", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, 110},
    {"keypad /", SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, 111},
    {"F1", SDL_SCANCODE_F1, SDLK_F1, 112},
    {"F12", SDL_SCANCODE_F12, SDLK_F12, 123},
    {"F13", SDL_SCANCODE_F13, SDLK_F13, 124},
    {"F24", SDL_SCANCODE_F24, SDLK_F24, 135},
    {"space", SDL_SCANCODE_SPACE, SDLK_SPACE, 32},
    {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, 9},
    {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 8},
    {"Insert", SDL_SCANCODE_INSERT, SDLK_INSERT, 45},
    {"Delete", SDL_SCANCODE_DELETE, SDLK_DELETE, 46},
    {"Home", SDL_SCANCODE_HOME, SDLK_HOME, 36},
    {"End", SDL_SCANCODE_END, SDLK_END, 35},
    {"Page Up", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 33},
    {"Page Down", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 34},
    {"Caps Lock", SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, 20},
    {"Num Lock", SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, 144},
    {"Scroll Lock", SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, 145},
    {"Pause", SDL_SCANCODE_PAUSE, SDLK_PAUSE, 19},
    {"Print Screen", SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, 44},
    {";", SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, 186},
    {"=", SDL_SCANCODE_EQUALS, SDLK_EQUALS, 187},
    {",", SDL_SCANCODE_COMMA, SDLK_COMMA, 188},
    {"-", SDL_SCANCODE_MINUS, SDLK_MINUS, 189},
    {".", SDL_SCANCODE_PERIOD, SDLK_PERIOD, 190},
    {"/", SDL_SCANCODE_SLASH, SDLK_SLASH, 191},
    {"`", SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, 192},
    {"[", SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, 219},
    {"\\", SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH, 220},
    {"]", SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET, 221},
    {"'", SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, 222},
    {"left Shift", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 160},
    {"right Shift", SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, 161},
    {"left Control", SDL_SCANCODE_LCTRL, SDLK_LCTRL, 162},
    {"right Control", SDL_SCANCODE_RCTRL, SDLK_RCTRL, 163},
    {"left Alt", SDL_SCANCODE_LALT, SDLK_LALT, 164},
    {"right Alt", SDL_SCANCODE_RALT, SDLK_RALT, 165},
    {"left Windows", SDL_SCANCODE_LGUI, SDLK_LGUI, 91},
    {"menu", SDL_SCANCODE_APPLICATION, SDLK_APPLICATION, 93},
};

// Letters and punctuation follow the layout; digits and everything else
// stay where they are.
const KeyCase OTHER_LAYOUTS[] = {
    {"AZERTY A on the US Q key", SDL_SCANCODE_Q, SDLK_a, 65},
    {"AZERTY Q on the US A key", SDL_SCANCODE_A, SDLK_q, 81},
    {"AZERTY M on the US ; key", SDL_SCANCODE_SEMICOLON, SDLK_m, 77},
    {"AZERTY , on the US M key", SDL_SCANCODE_M, SDLK_COMMA, 188},
    {"AZERTY & on the US 1 key", SDL_SCANCODE_1, SDLK_AMPERSAND, VK_1},
    {"AZERTY ! on the US / key", SDL_SCANCODE_SLASH, SDLK_EXCLAIM, 191},
    {"Cyrillic letter on the US F key", SDL_SCANCODE_F, 0x430, 70},
    {"German Z on the US Y key", SDL_SCANCODE_Y, SDLK_z, 90},
    {"ISO key beside left Shift", SDL_SCANCODE_NONUSBACKSLASH, SDLK_LESS, 226},
};

// The last row passes SDL_NUM_SCANCODES, which is a count and so one past the highest index: a
// lookup by scancode has to check its bound before it reads.
const KeyCase UNNAMED_KEYS[] = {
    {"unknown", SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN, 0},
    {"keypad memory add", SDL_SCANCODE_KP_MEMADD, SDLK_KP_MEMADD, 0},
    {"brightness up", SDL_SCANCODE_BRIGHTNESSUP, SDLK_BRIGHTNESSUP, 0},
    {"past the table", SDL_NUM_SCANCODES, SDLK_UNKNOWN, 0},
};

// Takes a half-open range so that tables of different lengths can share it. EXPECT rather than
// ASSERT lets the loop go on after a wrong row, so one run lists them all.
void ExpectCodes(const KeyCase* begin, const KeyCase* end) {
    for (const KeyCase* c = begin; c != end; ++c) {
        EXPECT_EQ(VirtualKeyCode(c->scancode, c->keycode), c->code) << c->name;
    }
}

TEST(KeyMapTest, UsKeyboard) { ExpectCodes(std::begin(US_KEYS), std::end(US_KEYS)); }

// Here scancode and keycode disagree. Where the keycode is no letter or punctuation mark with a
// code of its own, the position decides: 0x430 on the F key falls back to 70, and the exclamation
// mark on the US / key to 191.
TEST(KeyMapTest, OtherLayouts) { ExpectCodes(std::begin(OTHER_LAYOUTS), std::end(OTHER_LAYOUTS)); }

TEST(KeyMapTest, KeysWithoutACode) { ExpectCodes(std::begin(UNNAMED_KEYS), std::end(UNNAMED_KEYS)); }

// Whatever a key and layout report, the game only ever sees 0 or 1..255.
TEST(KeyMapTest, EveryKeyMapsIntoTheCodeRange) {
    // No keycode, a letter, a punctuation mark, a digit and a letter outside the Latin alphabet.
    // Many of the pairs match no real keyboard; the range must hold for them too.
    const SDL_Keycode layouts[] = {SDLK_UNKNOWN, SDLK_a, SDLK_COMMA, SDLK_1, 0x430};
    int named = 0;
    // Counts in plain int, so numbers that SDL gives no name to are tried as well.
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        for (const SDL_Keycode keycode : layouts) {
            const int code = VirtualKeyCode(static_cast<SDL_Scancode>(scancode), keycode);
            ASSERT_TRUE(code == 0 || (code >= KEY_CODE_MIN && code <= KEY_CODE_MAX))
                << "scancode " << scancode << " gives " << code;
        }
        // Outside the inner loop, so a scancode counts at most once. SDLK_UNKNOWN gives no help
        // from the layout: this counts the keys whose position alone yields a code.
        named += VirtualKeyCode(static_cast<SDL_Scancode>(scancode), SDLK_UNKNOWN) != 0;
    }
    // Without this a function that returned 0 for everything would pass the range check above. A
    // lower bound, not an exact count, leaves room for more keys to be mapped.
    EXPECT_GT(named, 140);  // the whole keyboard, not just the game's keys
}

}  // namespace
}  // namespace orbitraid
