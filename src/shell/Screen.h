#pragma once
// What the game asks of its window and what it writes where: the window and
// its pace, the background colour, the title and result words, and the four
// text lines of play with the fixed texts of the status line.

namespace orbitraid {

// OpenWindow's arguments: a 320 x 240 window (depth 0: not full screen)
// paced at 60 frames per second, with a back buffer and no other buffer.
inline constexpr int WINDOW_WIDTH = 320;
inline constexpr int WINDOW_HEIGHT = 240;
inline constexpr int WINDOW_DEPTH = 0;
inline constexpr int FRAME_RATE = 60;
// PresentFrame's argument: keep the schedule of FRAME_RATE frames a second.
inline constexpr int PRESENT_PACED = -1;

// The clear colour is (red, 0, BACKGROUND_BLUE, 0), where red is 0 except
// while the computer's launch alert tints the background.
inline constexpr float BACKGROUND_BLUE = 0.2f;

inline constexpr const char* TITLE_TEXT = "ORBITRAID - Push Return to start";
inline constexpr int TITLE_X = 30;
inline constexpr int TITLE_Y = 110;
// The title screen's globe turns by this many degrees of longitude a frame.
inline constexpr int TITLE_SPIN = 1;

inline constexpr const char* WINNER_TEXT = "Winner";
inline constexpr const char* LOOSER_TEXT = "Looser";
inline constexpr int RESULT_X = 120;
inline constexpr int RESULT_Y = 110;

// The four lines of play, top-left corners in window pixels. The capital
// line starts 12 pixels under the population line, so their 16-pixel rows
// overlap a little.
inline constexpr int POPULATION_LINE_X = 0;  // "Population: " population "/" peak
inline constexpr int POPULATION_LINE_Y = 0;
inline constexpr int CAPITAL_LINE_X = 0;  // "Capital: " capital "$"
inline constexpr int CAPITAL_LINE_Y = 12;
inline constexpr int POINTER_LINE_X = 270;  // column "/" row of the tile under the pointer
inline constexpr int POINTER_LINE_Y = 0;
inline constexpr int STATUS_LINE_X = 0;
inline constexpr int STATUS_LINE_Y = 222;

inline constexpr const char* POPULATION_LABEL = "Population: ";
inline constexpr const char* CAPITAL_LABEL = "Capital: ";
inline constexpr const char* CAPITAL_UNIT = "$";

// What the status line says.
inline constexpr const char* NO_OIL_TEXT = "No Oil found";
inline constexpr const char* OIL_FOUND_PREFIX = "Oil has been fond at (";  // col "/" row ")"
inline constexpr const char* LOADED_SUFFIX = "% loaded";                   // after the whole percentage
inline constexpr const char* ROCKET_LAUNCHED_TEXT = "Rocket launched";

}  // namespace orbitraid
