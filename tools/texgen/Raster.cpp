/*
 * Draws textured triangles in software, imitating how GL picks and filters mipmap levels. A quad
 * is split into two triangles; each gets one level of detail from its corners, then each covered
 * pixel centre interpolates u and v, samples the MipChain and blends the result into the target.
 * Texture coordinates wrap round, so a sample at the border can read the opposite side. Colours
 * travel as doubles in 0..255, not premultiplied, until BlendPixel rounds them.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>

#include "globe/Tiles.h"

namespace orbitraid::texgen {
namespace {

std::array<double, 4> ToArray(const Rgba& p) { return {double(p.r), double(p.g), double(p.b), double(p.a)}; }

std::array<double, 4> Nearest(const RgbaImage& level, double u, double v) {
    const int x = Wrap(static_cast<int>(std::floor(u * level.width)), level.width);
    const int y = Wrap(static_cast<int>(std::floor(v * level.height)), level.height);
    return ToArray(level.At(x, y));
}

// Texel centres sit at +0.5, hence the shift. On a level 32 wide, u = 0.5 gives fx = 15.5, an even
// mix of columns 15 and 16.
std::array<double, 4> Bilinear(const RgbaImage& level, double u, double v) {
    const double fx = u * level.width - 0.5;
    const double fy = v * level.height - 0.5;
    // floor rather than a plain cast, since u = 0 gives fx = -0.5, which must become column -1 and
    // wrap to the last one.
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const double ax = fx - x0;
    const double ay = fy - y0;
    std::array<double, 4> result{};
    for (int k = 0; k < 4; ++k) {
        const int dx = k % 2;
        const int dy = k / 2;
        const double weight = (dx ? ax : 1 - ax) * (dy ? ay : 1 - ay);
        const auto p = ToArray(level.At(Wrap(x0 + dx, level.width), Wrap(y0 + dy, level.height)));
        for (int c = 0; c < 4; ++c) result[c] += weight * p[c];
    }
    return result;
}

// Twice the signed area of a, b and the point; the sign tells the side of the edge and flips with
// the winding.
double EdgeFunction(const TexturedVertex& a, const TexturedVertex& b, double px, double py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// log2 of the texels crossed per pixel step, from the triangle's affine map.
double LevelOfDetail(const std::array<TexturedVertex, 3>& t, double area, int textureSize) {
    const double dudx = ((t[1].u - t[0].u) * (t[2].y - t[0].y) - (t[2].u - t[0].u) * (t[1].y - t[0].y)) / area;
    const double dudy = ((t[2].u - t[0].u) * (t[1].x - t[0].x) - (t[1].u - t[0].u) * (t[2].x - t[0].x)) / area;
    const double dvdx = ((t[1].v - t[0].v) * (t[2].y - t[0].y) - (t[2].v - t[0].v) * (t[1].y - t[0].y)) / area;
    const double dvdy = ((t[2].v - t[0].v) * (t[1].x - t[0].x) - (t[1].v - t[0].v) * (t[2].x - t[0].x)) / area;
    // The faster-changing screen direction decides. A 32-texel texture across 8 pixels crosses 4
    // texels per pixel, which is level 2.
    const double rho = std::max(std::hypot(dudx, dvdx), std::hypot(dudy, dvdy)) * textureSize;
    // The lower bound avoids the logarithm of 0 when all corners share one texture coordinate.
    return std::log2(std::max(rho, 1e-9));
}

void BlendPixel(Rgba& under, const std::array<double, 4>& over) {
    const double alpha = over[3] / 255.0;
    auto mix = [&](std::uint8_t below, double above) {
        return static_cast<std::uint8_t>(std::lround(below * (1 - alpha) + above * alpha));
    };
    // The result is opaque whatever alpha the pixel had before.
    under = {mix(under.r, over[0]), mix(under.g, over[1]), mix(under.b, over[2]), 255};
}

}  // namespace

MipChain::MipChain(const RgbaImage& image) : levels_(BuildMipmapChain(image)) {}

std::array<double, 4> MipChain::Sample(double u, double v, double lambda) const {
    // Magnified textures are smoothed within the first level; shrunk ones take the nearest texel
    // from two levels and mix those.
    if (lambda <= 0) return Bilinear(levels_.front(), u, v);
    const int last = static_cast<int>(levels_.size()) - 1;
    // lambda 1.25 takes three quarters of level 1 and one quarter of level 2. Past the end, both
    // indices stop at the last level and the weight no longer matters.
    const int lower = std::min(static_cast<int>(std::floor(lambda)), last);
    const int upper = std::min(lower + 1, last);
    const double weight = std::min(lambda - std::floor(lambda), 1.0);
    const auto a = Nearest(levels_[lower], u, v);
    const auto b = Nearest(levels_[upper], u, v);
    std::array<double, 4> result{};
    for (int c = 0; c < 4; ++c) result[c] = a[c] * (1 - weight) + b[c] * weight;
    return result;
}

void DrawTexturedTriangle(RgbaImage& target, const std::array<TexturedVertex, 3>& t, const MipChain& texture) {
    const double area = EdgeFunction(t[0], t[1], t[2].x, t[2].y);
    // A triangle with almost no area covers nothing visible and would make the divisions by area
    // blow up.
    if (std::abs(area) < 1e-9) return;
    const double lambda = LevelOfDetail(t, area, texture.Size());
    // Only the bounding box is scanned, cut to the target so that At stays in range.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({t[0].x, t[1].x, t[2].x}))));
    const int x1 = std::min(target.width - 1, static_cast<int>(std::ceil(std::max({t[0].x, t[1].x, t[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({t[0].y, t[1].y, t[2].y}))));
    const int y1 = std::min(target.height - 1, static_cast<int>(std::ceil(std::max({t[0].y, t[1].y, t[2].y}))));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // Each weight belongs to the corner opposite its edge. Dividing by the signed area
            // makes the weights positive inside for either winding, and they add up to 1.
            const double w0 = EdgeFunction(t[1], t[2], px, py) / area;
            const double w1 = EdgeFunction(t[2], t[0], px, py) / area;
            const double w2 = EdgeFunction(t[0], t[1], px, py) / area;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            const double u = w0 * t[0].u + w1 * t[1].u + w2 * t[2].u;
            const double v = w0 * t[0].v + w1 * t[1].v + w2 * t[2].v;
            BlendPixel(target.At(x, y), texture.Sample(u, v, lambda));
        }
    }
}

void DrawTexturedQuad(RgbaImage& target, const std::array<TexturedVertex, 4>& c, const MipChain& texture) {
    // Both triangles share the diagonal from c[0] to c[2], so the corners must be given in order
    // round the quad.
    DrawTexturedTriangle(target, {c[0], c[1], c[2]}, texture);
    DrawTexturedTriangle(target, {c[0], c[2], c[3]}, texture);
}

RgbaImage Enlarge(const RgbaImage& image, int factor) {
    RgbaImage large(image.width * factor, image.height * factor);
    for (int y = 0; y < large.height; ++y) {
        // Integer division repeats each source pixel as a factor x factor block, without
        // smoothing: at factor 4, columns 0 to 3 all read column 0.
        for (int x = 0; x < large.width; ++x) large.At(x, y) = image.At(x / factor, y / factor);
    }
    return large;
}

}  // namespace orbitraid::texgen
