#pragma once
// The few drawing operations the texture designs need, on the game's own
// picture type.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/image/RgbaImage.h"

namespace orbitraid::texgen {

// A colour with its alpha replaced; transparent pixels keep a colour so that
// averaging them into mipmap levels does not drag in black or white.
constexpr Rgba WithAlpha(Rgba colour, std::uint8_t alpha) {
    colour.a = alpha;
    return colour;
}

// Clipped to the picture; x1 and y1 are exclusive.
void FillRect(RgbaImage& image, int x0, int y0, int x1, int y1, Rgba colour);
// Pixels whose centre lies within the ring inner <= distance < outer of
// the point (cx, cy), in pixel units (centres sit at +0.5).
void FillRing(RgbaImage& image, double cx, double cy, double inner, double outer, Rgba colour);
// Pixels whose centre lies inside the convex polygon (corners in either order).
void FillConvex(RgbaImage& image, const std::vector<std::pair<double, double>>& corners, Rgba colour);
// Copies `source` into `target` with its top-left corner at (x, y),
// blending by the source alpha.
void Blend(RgbaImage& target, const RgbaImage& source, int x, int y);

}  // namespace orbitraid::texgen
