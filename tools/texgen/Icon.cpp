/*
 * Renders the icon by casting a grid of samples through each pixel, laying the rocket over the
 * globe and averaging the results. The constructor copies the map, adds the buildings and fixes
 * one mipmap level for each of the two pictures, after which painting only reads that state.
 * Samples stay premultiplied until Pixel has summed them, so transparent ones add no colour to the
 * edges. MakeIcon checks the icon size and the map size before any of this starts.
 */
#include "Icon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "Raster.h"
#include "globe/Tiles.h"

namespace orbitraid::texgen {
namespace {

constexpr int SUPERSAMPLING = 4;  // samples per pixel along each side

// The globe's rotation that puts the player's start land near the middle.
constexpr double ROT_LON = 36;
constexpr double ROT_COLAT = 24;

// Sizes as shares of the icon's side. The rim is the game's dark blue.
constexpr double GLOBE_RADIUS = 0.43;
constexpr double RIM_WIDTH = 0.035;
constexpr double ROCKET_LENGTH = 0.42;
constexpr double ROCKET_X = 0.73;  // the rocket's middle
constexpr double ROCKET_Y = 0.71;
constexpr double ROCKET_HEADING = 40;  // degrees clockwise from straight up

// Premultiplied colour, 0..1 in every channel.
using Sample = std::array<double, 4>;

// Takes channels in 0..255, as MipChain::Sample returns them, with colour not yet multiplied by
// alpha.
Sample Premultiplied(const std::array<double, 4>& colour) {
    const double alpha = colour[3] / 255.0;
    return {colour[0] / 255.0 * alpha, colour[1] / 255.0 * alpha, colour[2] / 255.0 * alpha, alpha};
}

// The lower colour shows through by the share the upper one leaves open. This short form holds
// only for premultiplied input.
Sample Over(const Sample& above, const Sample& below) {
    Sample out{};
    for (int c = 0; c < 4; ++c) out[c] = above[c] + below[c] * (1 - above[3]);
    return out;
}

double Degrees(double radians) { return radians * 180 / std::numbers::pi; }

class IconPainter {
public:
    IconPainter(const std::vector<NamedTexture>& textures, const Codes& map, int size)
        : codes_(map), size_(size), radius_(GLOBE_RADIUS * size) {
        for (const auto& texture : textures) textures_.emplace_back(texture.image);
        // Works on the painter's own copy, so the caller's map stays as it was. The other two
        // centres lie at most 3 columns and 2 rows from this one, which keeps the buildings on one
        // patch of land.
        Build(codes_, {8, 10}, TILE_SIDE0, TILE_SIDE0);
        Build(codes_, {11, 12}, TILE_WELL, TILE_SIDE0);
        Build(codes_, {6, 8}, TILE_SILO, TILE_SIDE0);
        // Tile width in samples at the middle of the globe, where the surface faces the viewer:
        // radius times the cell's angle in radians. Tiles near the rim are narrower but use the
        // same level.
        const double samplesPerTile = radius_ * SUPERSAMPLING * CELL_ANGLE * std::numbers::pi / 180;
        globeDetail_ = std::log2(TEXTURE_SIZE / samplesPerTile);
        // At size 100 the rocket spans 42 pixels, or 168 samples. Once the samples outnumber the
        // texels the level is negative, and MipChain::Sample interpolates in the full-size
        // picture.
        rocketDetail_ = std::log2(TEXTURE_SIZE / (ROCKET_LENGTH * size * SUPERSAMPLING));
    }

    RgbaImage Paint() const {
        RgbaImage icon(size_, size_, WithAlpha(SPACE, 0));
        for (int y = 0; y < size_; ++y) {
            for (int x = 0; x < size_; ++x) icon.At(x, y) = Pixel(x, y);
        }
        return icon;
    }

private:
    Rgba Pixel(int x, int y) const {
        Sample sum{};
        for (int k = 0; k < SUPERSAMPLING * SUPERSAMPLING; ++k) {
            // Samples sit at the centres of a 4 x 4 subgrid: k = 0 is at (0.125, 0.125) and k = 5
            // at (0.375, 0.375).
            const double sx = x + (k % SUPERSAMPLING + 0.5) / SUPERSAMPLING;
            const double sy = y + (k / SUPERSAMPLING + 0.5) / SUPERSAMPLING;
            const Sample s = Over(Rocket(sx, sy), Globe(sx, sy));
            for (int c = 0; c < 4; ++c) sum[c] += s[c];
        }
        const double alpha = sum[3] / (SUPERSAMPLING * SUPERSAMPLING);
        // Returning here also avoids dividing by a zero sum below.
        if (alpha <= 0) return WithAlpha(SPACE, 0);
        auto channel = [&](int c) {
            // Dividing by the summed alpha undoes the premultiplication. If white covers 8 of 16
            // samples, the channel is 8 / 8 = 1, stored as 255, and alpha is 0.5, stored as 128.
            return static_cast<std::uint8_t>(std::lround(255 * std::min(sum[c] / sum[3], 1.0)));
        };
        return {channel(0), channel(1), channel(2), static_cast<std::uint8_t>(std::lround(255 * alpha))};
    }

    // The title screen's picture of the globe, inverted: the point of the
    // sphere under (x, y), the lattice cell the game draws there and the
    // place within the cell's texture. Lit from the top left so it looks round.
    Sample Globe(double x, double y) const {
        const double nx = (x - size_ / 2.0) / radius_;
        const double ny = (y - size_ / 2.0) / radius_;
        const double distance = std::hypot(nx, ny);
        // The rim ends at 0.43 + 0.035 = 0.465 of the side from the middle, so it fits inside the
        // square.
        if (distance >= 1 + RIM_WIDTH * size_ / radius_) return {};
        if (distance >= 1) return Premultiplied({double(SPACE.r), double(SPACE.g), double(SPACE.b), 255});
        // Screen y grows downwards, so the top of the disc gives 0 degrees, the middle 90 and the
        // bottom 180.
        const double colat = Degrees(std::acos(-ny));
        // Half-width of the disc at this height. The lower bound keeps the division below finite
        // at the poles, and the clamp keeps rounding from pushing acos out of its range.
        const double across = std::sqrt(std::max(1 - ny * ny, 1e-12));
        const double lon = Degrees(std::acos(std::clamp(-nx / across, -1.0, 1.0)));
        // Adding 360 keeps fmod's argument positive: lon 10 gives 10 - 36 + 360 = 334, not -26.
        const double a = std::fmod(lon - ROT_LON + 360, 360) / CELL_ANGLE;
        const double b = std::fmod(colat - ROT_COLAT + 360, 360) / CELL_ANGLE;
        const int i = static_cast<int>(a);
        const int j = static_cast<int>(b);
        const int code = CodeAt(codes_, LatticeToTile(i, j));
        // The tile code is the texture's index, so the textures must come in tile code order. The
        // fractions of a and b are the place within the cell.
        Sample colour = Premultiplied(textures_[code].Sample(a - i, b - j, globeDetail_));
        const double facing = std::sqrt(std::max(1 - nx * nx - ny * ny, 0.0));
        // Brightness runs from 0.55 on the side turned away to a cap of 1. The loop below leaves
        // alpha alone, so shading never makes the globe translucent.
        const double light = std::min(1.0, 0.55 + 0.6 * std::max(0.0, -0.45 * nx - 0.5 * ny + 0.74 * facing));
        for (int c = 0; c < 3; ++c) colour[c] *= light;
        return colour;
    }

    // The rocket texture, nose first along its heading.
    Sample Rocket(double x, double y) const {
        const double length = ROCKET_LENGTH * size_;
        const double dx = x - ROCKET_X * size_;
        const double dy = y - ROCKET_Y * size_;
        const double heading = ROCKET_HEADING * std::numbers::pi / 180;
        // Turns the offset into the rocket's own axes. The nose, half a length ahead, gets v = 0,
        // the texture's top row.
        const double along = dx * std::sin(heading) - dy * std::cos(heading);
        const double side = dx * std::cos(heading) + dy * std::sin(heading);
        const double u = 0.5 + side / length;
        const double v = 0.5 - along / length;
        if (u < 0 || u >= 1 || v < 0 || v >= 1) return {};
        return Premultiplied(textures_[ROCKET_TEXTURE].Sample(u, v, rocketDetail_));
    }

    Codes codes_;
    std::vector<MipChain> textures_;
    int size_;
    double radius_;
    double globeDetail_ = 0;
    double rocketDetail_ = 0;
};

}  // namespace

RgbaImage MakeIcon(const std::vector<NamedTexture>& textures, const Codes& map, int size) {
    if (size < ICON_SIZE_MIN || size > ICON_SIZE_MAX) {
        throw std::invalid_argument("no icon of " + std::to_string(size) + " pixels: sizes run from " +
                                    std::to_string(ICON_SIZE_MIN) + " to " + std::to_string(ICON_SIZE_MAX));
    }
    // CodeAt indexes without checking, so the map must cover the whole grid.
    if (map.size() != static_cast<std::size_t>(GRID_COLUMNS * GRID_ROWS)) {
        throw std::invalid_argument("the map has " + std::to_string(map.size()) + " tiles, not " +
                                    std::to_string(GRID_COLUMNS * GRID_ROWS));
    }
    return IconPainter(textures, map, size).Paint();
}

}  // namespace orbitraid::texgen
