#pragma once
// Bilinear resampling of RGBA pictures and the power-of-two sizes old GL needs.

#include <functional>
#include <optional>
#include <utility>

#include "platform/image/RgbaImage.h"

namespace orbitraid {

// The smallest power of two that is at least `side` (side >= 1).
int RoundUpToPowerOfTwo(int side);

// The texture size for a width x height picture: both sides rounded up to
// powers of two, then both halved together (a side of 1 stays 1) for as long
// as `accepted` refuses the size. None when even 1 x 1 is refused.
std::optional<std::pair<int, int>> FitPowerOfTwoSize(int width, int height,
                                                     const std::function<bool(int, int)>& accepted);

// Resamples `source` to width x height (both >= 1) with bilinear filtering.
// Pixel centres are aligned: output pixel i samples the source at
// (i + 0.5) * sourceSize / targetSize - 0.5, clamped to the picture, so a
// reduction by exactly two averages each 2 x 2 block and an enlargement keeps
// the corner pixels. Each channel is filtered on its own (straight alpha).
// The same size gives an exact copy.
RgbaImage ResampleBilinear(const RgbaImage& source, int width, int height);

}  // namespace orbitraid
