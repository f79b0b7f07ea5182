#pragma once
// Mipmap chains for the texture loader.

#include <vector>

#include "platform/image/RgbaImage.h"

namespace orbitraid {

// The next level down: both sides halved (a side of 1 stays 1), resampled
// bilinearly.
RgbaImage HalveImage(const RgbaImage& level);

// `base` followed by each level halved from the one before, ending with the
// 1 x 1 level: 1 + log2(max(width, height)) levels for power-of-two sides.
std::vector<RgbaImage> BuildMipmapChain(RgbaImage base);

// Everything between a decoded picture and the upload: the picture resampled
// to width x height (untouched when it already has that size) and its chain.
std::vector<RgbaImage> BuildTextureLevels(const RgbaImage& picture, int width, int height);

}  // namespace orbitraid
