#pragma once
// Bilinear resampling of RGBA pictures and the power-of-two sizes old GL needs.

#include "platform/image/RgbaImage.h"

namespace orbitraid {

// The smallest power of two that is at least `side` (side >= 1).
int RoundUpToPowerOfTwo(int side);

// Resamples `source` to width x height (both >= 1) with bilinear filtering.
// Pixel centres are aligned: output pixel i samples the source at
// (i + 0.5) * sourceSize / targetSize - 0.5, clamped to the picture, so a
// reduction by exactly two averages each 2 x 2 block and an enlargement keeps
// the corner pixels. Each channel is filtered on its own (straight alpha).
// The same size gives an exact copy.
RgbaImage ResampleBilinear(const RgbaImage& source, int width, int height);

}  // namespace orbitraid
