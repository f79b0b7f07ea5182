/*
 * Sorts each key into one of two groups by its scancode. Keys outside the character group are
 * answered straight from a position table. Character keys are first looked up by the character the
 * layout gives them, and by their US position only if that finds nothing. The lists are expanded
 * at compile time into arrays indexed by scancode, so a lookup is a single read, and 0 means "no
 * code" throughout.
 */
#include "platform/sdl/KeyMap.h"

#include <array>
#include <cstdint>

namespace orbitraid {

namespace {

// One entry of the lists below. The code must lie in 1..255: the tables store it in a byte, and 0
// is taken for a missing entry.
struct ScancodeKey {
    SDL_Scancode scancode;
    int code;
};

// Keys known by where they are on the keyboard.
constexpr ScancodeKey POSITION_KEYS[] = {
    {SDL_SCANCODE_BACKSPACE, 8},   {SDL_SCANCODE_TAB, 9},
    {SDL_SCANCODE_CLEAR, 12},      {SDL_SCANCODE_KP_CLEAR, 12},
    {SDL_SCANCODE_RETURN, 13},     {SDL_SCANCODE_RETURN2, 13},
    {SDL_SCANCODE_KP_ENTER, 13},   {SDL_SCANCODE_PAUSE, 19},
    {SDL_SCANCODE_CAPSLOCK, 20},   {SDL_SCANCODE_LANG1, 21},
    {SDL_SCANCODE_LANG2, 25},      {SDL_SCANCODE_ESCAPE, 27},
    {SDL_SCANCODE_SPACE, 32},      {SDL_SCANCODE_PAGEUP, 33},
    {SDL_SCANCODE_PRIOR, 33},      {SDL_SCANCODE_PAGEDOWN, 34},
    {SDL_SCANCODE_END, 35},        {SDL_SCANCODE_HOME, 36},
    {SDL_SCANCODE_LEFT, 37},       {SDL_SCANCODE_UP, 38},
    {SDL_SCANCODE_RIGHT, 39},      {SDL_SCANCODE_DOWN, 40},
    {SDL_SCANCODE_SELECT, 41},     {SDL_SCANCODE_EXECUTE, 43},
    {SDL_SCANCODE_PRINTSCREEN, 44}, {SDL_SCANCODE_INSERT, 45},
    {SDL_SCANCODE_DELETE, 46},     {SDL_SCANCODE_HELP, 47},
    {SDL_SCANCODE_0, 48},          {SDL_SCANCODE_1, 49},
    {SDL_SCANCODE_2, 50},          {SDL_SCANCODE_3, 51},
    {SDL_SCANCODE_4, 52},          {SDL_SCANCODE_5, 53},
    {SDL_SCANCODE_6, 54},          {SDL_SCANCODE_7, 55},
    {SDL_SCANCODE_8, 56},          {SDL_SCANCODE_9, 57},
    {SDL_SCANCODE_LGUI, 91},       {SDL_SCANCODE_RGUI, 92},
    {SDL_SCANCODE_APPLICATION, 93}, {SDL_SCANCODE_MENU, 93},
    {SDL_SCANCODE_SLEEP, 95},      {SDL_SCANCODE_KP_0, 96},
    {SDL_SCANCODE_KP_1, 97},       {SDL_SCANCODE_KP_2, 98},
    {SDL_SCANCODE_KP_3, 99},       {SDL_SCANCODE_KP_4, 100},
    {SDL_SCANCODE_KP_5, 101},      {SDL_SCANCODE_KP_6, 102},
    {SDL_SCANCODE_KP_7, 103},      {SDL_SCANCODE_KP_8, 104},
    {SDL_SCANCODE_KP_9, 105},      {SDL_SCANCODE_KP_MULTIPLY, 106},
    {SDL_SCANCODE_KP_PLUS, 107},   {SDL_SCANCODE_KP_COMMA, 108},
    {SDL_SCANCODE_SEPARATOR, 108}, {SDL_SCANCODE_KP_MINUS, 109},
    {SDL_SCANCODE_KP_PERIOD, 110}, {SDL_SCANCODE_KP_DECIMAL, 110},
    {SDL_SCANCODE_KP_DIVIDE, 111}, {SDL_SCANCODE_F1, 112},
    {SDL_SCANCODE_F2, 113},        {SDL_SCANCODE_F3, 114},
    {SDL_SCANCODE_F4, 115},        {SDL_SCANCODE_F5, 116},
    {SDL_SCANCODE_F6, 117},        {SDL_SCANCODE_F7, 118},
    {SDL_SCANCODE_F8, 119},        {SDL_SCANCODE_F9, 120},
    {SDL_SCANCODE_F10, 121},       {SDL_SCANCODE_F11, 122},
    {SDL_SCANCODE_F12, 123},       {SDL_SCANCODE_F13, 124},
    {SDL_SCANCODE_F14, 125},       {SDL_SCANCODE_F15, 126},
    {SDL_SCANCODE_F16, 127},       {SDL_SCANCODE_F17, 128},
    {SDL_SCANCODE_F18, 129},       {SDL_SCANCODE_F19, 130},
    {SDL_SCANCODE_F20, 131},       {SDL_SCANCODE_F21, 132},
    {SDL_SCANCODE_F22, 133},       {SDL_SCANCODE_F23, 134},
    {SDL_SCANCODE_F24, 135},       {SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {SDL_SCANCODE_SCROLLLOCK, 145}, {SDL_SCANCODE_KP_EQUALS, 146},
    {SDL_SCANCODE_LSHIFT, 160},    {SDL_SCANCODE_RSHIFT, 161},
    {SDL_SCANCODE_LCTRL, 162},     {SDL_SCANCODE_RCTRL, 163},
    {SDL_SCANCODE_LALT, 164},      {SDL_SCANCODE_RALT, 165},
    {SDL_SCANCODE_MODE, 165},      {SDL_SCANCODE_AC_BACK, 166},
    {SDL_SCANCODE_AC_FORWARD, 167}, {SDL_SCANCODE_AC_REFRESH, 168},
    {SDL_SCANCODE_AC_STOP, 169},   {SDL_SCANCODE_AC_SEARCH, 170},
    {SDL_SCANCODE_AC_BOOKMARKS, 171}, {SDL_SCANCODE_AC_HOME, 172},
    {SDL_SCANCODE_MUTE, 173},      {SDL_SCANCODE_AUDIOMUTE, 173},
    {SDL_SCANCODE_VOLUMEDOWN, 174}, {SDL_SCANCODE_VOLUMEUP, 175},
    {SDL_SCANCODE_AUDIONEXT, 176}, {SDL_SCANCODE_AUDIOPREV, 177},
    {SDL_SCANCODE_AUDIOSTOP, 178}, {SDL_SCANCODE_AUDIOPLAY, 179},
    {SDL_SCANCODE_MAIL, 180},      {SDL_SCANCODE_MEDIASELECT, 181},
    {SDL_SCANCODE_COMPUTER, 182},  {SDL_SCANCODE_CALCULATOR, 183},
    {SDL_SCANCODE_CRSEL, 247},     {SDL_SCANCODE_EXSEL, 248},
};

// Letter and punctuation keys at their US position, used when the layout
// gives them no character the game can name.
constexpr ScancodeKey US_CHARACTER_KEYS[] = {
    {SDL_SCANCODE_SEMICOLON, 186},    {SDL_SCANCODE_EQUALS, 187},
    {SDL_SCANCODE_COMMA, 188},        {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_PERIOD, 190},       {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_GRAVE, 192},        {SDL_SCANCODE_LEFTBRACKET, 219},
    {SDL_SCANCODE_BACKSLASH, 220},    {SDL_SCANCODE_NONUSHASH, 220},
    {SDL_SCANCODE_RIGHTBRACKET, 221}, {SDL_SCANCODE_APOSTROPHE, 222},
    {SDL_SCANCODE_NONUSBACKSLASH, 226},
};

// The punctuation a layout can put on a character key, with the code
// Windows gives the key that carries it on a US keyboard.
struct CharacterKey {
    // Compared directly with SDL's keycode, which for a printable key is the value of its
    // unshifted character.
    char character;
    int code;
};
constexpr CharacterKey PUNCTUATION[] = {
    {';', 186}, {'=', 187}, {',', 188}, {'-', 189},  {'.', 190}, {'/', 191},
    {'`', 192}, {'[', 219}, {'\\', 220}, {']', 221}, {'\'', 222},
};

using ScancodeTable = std::array<std::uint8_t, SDL_NUM_SCANCODES>;

// Several scancodes may share one code, as Return and keypad Enter share 13. If a scancode were
// listed twice, the later entry would win.
template <std::size_t N>
constexpr ScancodeTable BuildTable(const ScancodeKey (&keys)[N]) {
    // Zeroed first, so every scancode missing from the list reads as 0.
    ScancodeTable table{};
    for (const ScancodeKey& key : keys) table[key.scancode] = static_cast<std::uint8_t>(key.code);
    return table;
}

// Being constexpr, a scancode outside the table would stop the build instead of writing past the
// array.
constexpr ScancodeTable POSITION_TABLE = BuildTable(POSITION_KEYS);
constexpr ScancodeTable US_CHARACTER_TABLE = BuildTable(US_CHARACTER_KEYS);

// SDL numbers the scancodes A to Z without gaps, which makes this range test and the subtraction
// in CodeOfUsPosition valid.
bool IsLetterScancode(SDL_Scancode scancode) {
    return scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z;
}

// Decides which group a key belongs to. A scancode added to US_CHARACTER_KEYS starts to follow the
// layout, and any entry it has in POSITION_KEYS is no longer reached. Digits are not in this
// group, so SDL_SCANCODE_1 gives 49 even on a layout that puts '&' there.
bool IsCharacterKey(SDL_Scancode scancode) {
    return IsLetterScancode(scancode) || US_CHARACTER_TABLE[scancode] != 0;
}

// The code of the character the layout puts on the key; 0 if it has none
// the game can name.
int CodeOfCharacter(SDL_Keycode keycode) {
    // SDL's letter keycodes are the lower-case ASCII values, while the virtual-key codes of
    // letters equal the capitals: SDLK_c gives 'A' + 2, which is 67.
    if (keycode >= SDLK_a && keycode <= SDLK_z) return 'A' + (keycode - SDLK_a);
    for (const CharacterKey& key : PUNCTUATION) {
        if (keycode == key.character) return key.code;
    }
    // Reached for accented and non-Latin letters, and for a key SDL reports with no keycode at
    // all.
    return 0;
}

// Meant for character keys only: any other scancode gives 0 here, even if POSITION_TABLE has a
// code for it.
int CodeOfUsPosition(SDL_Scancode scancode) {
    if (IsLetterScancode(scancode)) return 'A' + (scancode - SDL_SCANCODE_A);
    return US_CHARACTER_TABLE[scancode];
}

}  // namespace

// On AZERTY the key at the US Q position reports SDLK_a and gives 65, and the one at the US
// semicolon position reports SDLK_m and gives 77. On a Russian layout the Q position reports a
// Cyrillic letter, which has no code, so the key falls back to 'Q', 81.
int VirtualKeyCode(SDL_Scancode scancode, SDL_Keycode keycode) {
    // Has to come first, since the scancode indexes the tables below without any further check.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
    // The keycode is ignored for these keys, so the layout cannot change them. A key that is not
    // listed gives 0.
    if (!IsCharacterKey(scancode)) return POSITION_TABLE[scancode];
    // The layout goes before the position. The other way round, the US position would answer for
    // every character key and the layout would never count.
    if (const int code = CodeOfCharacter(keycode); code != 0) return code;
    // Not 0 for any key that gets this far: it is either a letter or has an entry in the US table.
    // A German ö at the semicolon position gives 186.
    return CodeOfUsPosition(scancode);
}

}  // namespace orbitraid
