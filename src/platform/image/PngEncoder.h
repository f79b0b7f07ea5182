#pragma once
// Writing PNG files, for the tools and tests that make pictures: the
// textures and icon, the match runner's charts, screenshots. The game itself
// only reads them (PngDecoder.h).

#include <string>

#include "platform/image/RgbaImage.h"

namespace orbitraid {

// Writes the picture as an 8-bit RGBA PNG, transparent pixels with their
// colour kept. Throws std::runtime_error naming the path when the file cannot
// be written.
void EncodePngFile(const RgbaImage& image, const std::string& path);

}  // namespace orbitraid
