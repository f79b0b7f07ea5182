#pragma once
// A picture of one match: both sides' population (top) and capital (bottom)
// over the play frames, the human in blue and the computer in red, written
// as a PNG by the image library (platform/image/PngEncoder.h).

#include <string>
#include <vector>

#include "MatchRunner.h"
#include "platform/image/RgbaImage.h"

namespace orbitraid::sim {

inline constexpr int CHART_WIDTH = 720;
inline constexpr int CHART_HEIGHT = 480;

// Draws the chart of the samples (one per play frame) for a match with that
// caption, opaque. Works for any number of samples, none included.
RgbaImage DrawChart(const std::vector<Sample>& samples, const std::string& caption);

}  // namespace orbitraid::sim
