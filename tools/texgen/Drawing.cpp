/*
 * Paints shapes into an RgbaImage by visiting pixels and overwriting those that belong to the
 * shape, with hard edges and no smoothing. Rings and convex polygons scan the whole picture and
 * test pixel centres, while rectangles clip their bounds first. Blend alone mixes colours, and it
 * drops source pixels that land outside the target.
 */
#include "Drawing.h"

#include <algorithm>
#include <cmath>

namespace orbitraid::texgen {

namespace {

// Positive, negative or zero depending on the side of the edge a -> b that p lies on.
double Side(std::pair<double, double> a, std::pair<double, double> b, double px, double py) {
    return (b.first - a.first) * (py - a.second) - (b.second - a.second) * (px - a.first);
}

// Inside means that no two edges see the point on opposite sides, so either corner order works. A
// point on an edge line gives 0 and counts for neither side.
bool InsideConvex(const std::vector<std::pair<double, double>>& corners, double px, double py) {
    bool anyPositive = false;
    bool anyNegative = false;
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const double s = Side(corners[k], corners[(k + 1) % corners.size()], px, py);
        anyPositive = anyPositive || s > 0;
        anyNegative = anyNegative || s < 0;
    }
    return !(anyPositive && anyNegative);
}

// Adding 127 rounds to nearest: under 0, over 1 and alpha 128 give (128 + 127) / 255 = 1, where
// plain division would give 0.
std::uint8_t Mix(int under, int over, int alpha) {
    return static_cast<std::uint8_t>((under * (255 - alpha) + over * alpha + 127) / 255);
}

}  // namespace

void FillRect(RgbaImage& image, int x0, int y0, int x1, int y1, Rgba colour) {
    for (int y = std::max(y0, 0); y < std::min(y1, image.height); ++y) {
        for (int x = std::max(x0, 0); x < std::min(x1, image.width); ++x) image.At(x, y) = colour;
    }
}

void FillRing(RgbaImage& image, double cx, double cy, double inner, double outer, Rgba colour) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d >= inner && d < outer) image.At(x, y) = colour;
        }
    }
}

void FillConvex(RgbaImage& image, const std::vector<std::pair<double, double>>& corners, Rgba colour) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (InsideConvex(corners, x + 0.5, y + 0.5)) image.At(x, y) = colour;
        }
    }
}

void Blend(RgbaImage& target, const RgbaImage& source, int x, int y) {
    for (int sy = 0; sy < source.height; ++sy) {
        for (int sx = 0; sx < source.width; ++sx) {
            if (!target.Contains(x + sx, y + sy)) continue;
            const Rgba over = source.At(sx, sy);
            Rgba& under = target.At(x + sx, y + sy);
            // Keeping the larger alpha means that an opaque target stays opaque under a
            // translucent source.
            under = {Mix(under.r, over.r, over.a), Mix(under.g, over.g, over.a), Mix(under.b, over.b, over.a),
                     std::max(under.a, over.a)};
        }
    }
}

}  // namespace orbitraid::texgen
