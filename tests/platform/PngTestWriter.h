#pragma once
// Builds PNG files in memory with libpng's writer, so the decoder tests can
// cover every colour type, depth, palette and interlace without fixtures.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orbitraid::testing {

struct PngPicture {
    int width = 0;
    int height = 0;
    int bitDepth = 8;
    int colorType = 0;  // PNG_COLOR_TYPE_*
    bool interlaced = false;
    // Raw samples, row by row, pixel by pixel, channel by channel (palette
    // indices for palette pictures), each within the bit depth.
    std::vector<std::uint16_t> samples;
    std::vector<std::array<std::uint8_t, 3>> palette;
    std::vector<std::uint8_t> paletteAlpha;                 // tRNS of a palette picture
    std::optional<std::array<std::uint16_t, 3>> keyColour;  // tRNS of grey (first value) or RGB
};

int ChannelCount(int colorType);

// The encoded file. Throws std::runtime_error if libpng refuses the picture.
std::vector<std::uint8_t> EncodePng(const PngPicture& picture);

// A tiny valid 8-bit RGBA PNG (width x height, all one colour).
std::vector<std::uint8_t> SolidRgbaPng(int width, int height, std::array<std::uint8_t, 4> colour);

// Writes bytes to a file, replacing it.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace orbitraid::testing
