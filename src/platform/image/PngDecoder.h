#pragma once
// PNG decoding with libpng into 8-bit RGBA. No GL here, so the decoder can be
// tested and fuzzed on its own.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Platform.h"
#include "platform/image/RgbaImage.h"

namespace orbitraid {

// The largest width or height a PNG may declare. The game's textures are a
// few hundred pixels; 8192 x 8192 RGBA is already 256 MiB, and a file that
// claims more is far more likely damaged or hostile than a real picture.
constexpr int MAX_IMAGE_SIDE = 8192;

// Decodes a whole PNG held in memory: every colour type, bit depths 1 to 16,
// palettes, tRNS transparency and Adam7 interlacing. Grey becomes equal red,
// green and blue; 16-bit samples are scaled to 8 bits; a picture without
// transparency gets alpha 255. No gamma correction is applied: samples come
// out as the file stores them.
// Throws AssetError(name, reason) for anything that is not a complete, valid
// PNG within MAX_IMAGE_SIDE.
RgbaImage DecodePng(const std::uint8_t* data, std::size_t size, const std::string& name);

// Reads the file and decodes it; a missing, unreadable or empty file also
// gives AssetError naming the path.
RgbaImage DecodePngFile(const std::string& path);

}  // namespace orbitraid
