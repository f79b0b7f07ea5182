#pragma once
// Reads a PNG into 8-bit RGBA with libpng, independently of the generator's
// writer, so the tests see the files as the game's loader will.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace orbitraid::testing {

struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // row by row from the top, 4 bytes per texel

    const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// Throws std::runtime_error with libpng's message when the file is not a PNG.
RgbaPicture ReadPng(const std::filesystem::path& path);

}  // namespace orbitraid::testing
