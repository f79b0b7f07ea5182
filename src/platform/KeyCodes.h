#pragma once
// The Windows virtual-key codes the game itself reads. The platform maps the
// whole keyboard onto the 1..255 range; these are only the names game code uses.

namespace orbitraid {

inline constexpr int VK_RETURN = 13;
inline constexpr int VK_ESCAPE = 27;
inline constexpr int VK_LEFT = 37;
inline constexpr int VK_UP = 38;
inline constexpr int VK_RIGHT = 39;
inline constexpr int VK_DOWN = 40;
inline constexpr int VK_1 = 49;
inline constexpr int VK_2 = 50;
inline constexpr int VK_3 = 51;
inline constexpr int VK_M = 77;  // mutes and unmutes the sound

inline constexpr int KEY_CODE_MIN = 1;
inline constexpr int KEY_CODE_MAX = 255;

inline constexpr int BUTTON_LEFT = 1;
inline constexpr int BUTTON_RIGHT = 2;
inline constexpr int BUTTON_MIDDLE = 3;

}  // namespace orbitraid
