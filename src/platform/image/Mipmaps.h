#pragma once
// Mipmap chains: the texture loader's, and the same levels for the tools and
// tests that need to know what GL samples from.

#include <functional>
#include <vector>

#include "platform/image/RgbaImage.h"

namespace orbitraid {

// The next level down: both sides halved (a side of 1 stays 1), each pixel
// the mean of a 2 x 2 block, every channel rounded to the nearest. A side of
// 1 is averaged along the other side only. Meant for sides that are powers
// of two, as the loader makes them; an odd side leaves out its last row or
// column.
RgbaImage HalveImage(const RgbaImage& level);

// `base` followed by each level halved from the one before, ending with the
// 1 x 1 level: 1 + log2(max(width, height)) levels for power-of-two sides.
std::vector<RgbaImage> BuildMipmapChain(RgbaImage base);

// Receives each level of a texture in turn: its number (0 for the full size)
// and its pixels, which are only lent for the call.
using TextureLevelUser = std::function<void(int level, const RgbaImage& image)>;

// Everything between a decoded picture and the upload, one level at a time:
// the picture resampled to width x height (taken over as it is when it
// already has that size), then its chain. At most two levels are held at
// once, so loading a large picture costs little more than the picture.
void ForEachTextureLevel(RgbaImage picture, int width, int height, const TextureLevelUser& use);

}  // namespace orbitraid
