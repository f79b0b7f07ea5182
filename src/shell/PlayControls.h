#pragma once
#include <optional>
#include <string>

#include "globe/TGridPos.h"
#include "platform/Platform.h"
#include "players/TPlayer.h"
#include "shell/Screen.h"
#include "shell/TMatch.h"

namespace orbitraid {

// The human's side of a play frame: the red alert tint and its alarm, the
// keyboard and mouse with the cues of what they do, and the four text lines.

// Degrees an arrow key turns the globe per frame while it is held.
inline constexpr int ARROW_TURN = 2;

// The red share of the background for a side's launch alert. Negative values
// are left as they are: GL clamps them to no red at all.
float AlertRed(int launchTimer);
// Sets the clear colour for the next frame from the computer's launch alert.
void ApplyAlertTint(const TPlayer& computerPlayer);
// Sounds the alarm as loud as the background is red: it swells and fades with
// each pulse, and is silent between pulses and once the alert is over.
void SoundAlarm(Platform& platform, const TPlayer& computerPlayer);

// A building's charge as a whole percentage of a full silo, "53% loaded".
std::string ChargeText(int charge);
// What the status line says after prospecting.
std::string ProspectText(const std::optional<TGridPos>& found);

// One frame of the human's input, in the order the game reads it: arrows,
// keys 1, 2, 3, left button, right button, wheel. wheelBase is the wheel
// position the globe was last zoomed for and outlives the match. A building
// placed, a prospect's outcome and a rocket fired are each heard; what is
// refused is silent.
void HandlePlayInput(Platform& platform, TMatch& match, int& wheelBase);

// Population, capital, the tile under the pointer and the status message.
void DrawStatusLines(Platform& platform, const TMatch& match);

}  // namespace orbitraid
