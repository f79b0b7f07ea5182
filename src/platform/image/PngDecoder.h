#pragma once
// PNG decoding with libpng into 8-bit RGBA. No GL here, so the decoder can be
// tested and fuzzed on its own. It drives libpng's full interface: the
// simplified one cannot be given the size limits below, and it takes 16-bit
// samples for linear light and converts them.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Platform.h"
#include "platform/image/RgbaImage.h"

namespace orbitraid {

// The largest width or height a PNG may declare. The game's textures are
// 32 x 32 and drawn in a 320 x 240 window, where even a fully zoomed globe
// cell never shows more than a few hundred texels across; 1024 leaves ample
// room for finer art. A picture at the limit decodes to 4 MiB of RGBA, so
// the loader's memory stays small whatever the files declare (8192 x 8192
// would be 256 MiB before resampling and mipmaps).
constexpr int MAX_IMAGE_SIDE = 1024;

// The largest PNG file the loader reads. A picture of 1024 x 1024 pixels at
// 16 bits per channel with no compression at all is about 8 MiB; anything
// over four times that is not a texture.
constexpr std::uint64_t MAX_PNG_FILE_BYTES = std::uint64_t{32} << 20;

// Decodes a whole PNG held in memory: every colour type, bit depths 1 to 16,
// palettes, tRNS transparency and Adam7 interlacing. Grey becomes equal red,
// green and blue; 16-bit samples are scaled to 8 bits; a picture without
// transparency gets alpha 255. No gamma correction is applied: samples come
// out as the file stores them.
// Throws AssetError(name, reason) for anything that is not a complete, valid
// PNG within MAX_IMAGE_SIDE, and std::bad_alloc when memory runs out, which
// is no fault of the file.
RgbaImage DecodePng(const std::uint8_t* data, std::size_t size, const std::string& name);

// Reads the file and decodes it. Only a regular file is read (see
// DataFile.h); its first bytes must be the PNG signature before anything
// more is read, and it may not hold more than MAX_PNG_FILE_BYTES. Every
// refusal is an AssetError naming the path.
RgbaImage DecodePngFile(const std::string& path);

}  // namespace orbitraid
