#pragma once
// A picture of one match: both sides' population (top) and capital (bottom)
// over the play frames, the human in blue and the computer in red, written
// as a PNG.

#include <string>
#include <vector>

#include "MatchRunner.h"

namespace orbitraid::sim {

inline constexpr int CHART_WIDTH = 720;
inline constexpr int CHART_HEIGHT = 480;

struct ChartImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // rows top to bottom, 3 bytes per pixel
};

// Draws the chart of the samples (one per play frame) for a match with that
// caption. Works for any number of samples, none included.
ChartImage DrawChart(const std::vector<Sample>& samples, const std::string& caption);

// Writes an 8-bit RGB PNG; std::runtime_error naming the file when it
// cannot be written.
void WritePng(const std::string& path, const ChartImage& image);

}  // namespace orbitraid::sim
