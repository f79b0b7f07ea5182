#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>

#include "Textures.h"
#include "globe/Tiles.h"

namespace orbitraid::texgen {
namespace {

// Free land: a meadow with scattered tufts, the plainest of the six.
constexpr Rgba GRASS{96, 160, 64};
constexpr Rgba GRASS_DARK{70, 128, 46};
constexpr Rgba GRASS_LIGHT{124, 182, 84};
// Sea and other blocked ground: deep blue with short staggered wave crests.
constexpr Rgba SEA{20, 48, 116};
constexpr Rgba SEA_CREST{78, 124, 190};
constexpr Rgba SEA_TROUGH{14, 38, 98};
// The human's territory: bright gold, diagonal stripes.
constexpr Rgba GOLD_LIGHT{250, 212, 84};
constexpr Rgba GOLD_DARK{206, 152, 40};
// The computer's territory: crimson, crossed by a dark grid.
constexpr Rgba CRIMSON{238, 86, 90};
constexpr Rgba CRIMSON_DARK{140, 28, 40};
// Buildings stand on a plot with a dark kerb.
constexpr Rgba KERB{44, 40, 38};
constexpr Rgba PAD_EDGE{92, 92, 96};
constexpr Rgba OCHRE{228, 188, 112};
constexpr Rgba DERRICK{30, 26, 26};
constexpr Rgba CONCRETE{228, 228, 222};
constexpr Rgba CONCRETE_SEAM{206, 206, 200};
constexpr Rgba SHAFT{48, 50, 60};
constexpr Rgba WARHEAD{226, 40, 36};

constexpr int KERB_WIDTH = 2;

std::uint32_t Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

void DrawLine(RgbaImage& image, double x0, double y0, double x1, double y1, double width, Rgba colour) {
    const double length = std::hypot(x1 - x0, y1 - y0);
    const double nx = -(y1 - y0) / length * width / 2;
    const double ny = (x1 - x0) / length * width / 2;
    FillConvex(image, {{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, colour);
}

RgbaImage FreeLand() {
    RgbaImage image(TEXTURE_SIZE, TEXTURE_SIZE, GRASS);
    for (int y = 0; y < TEXTURE_SIZE; ++y) {
        for (int x = 0; x < TEXTURE_SIZE; ++x) {
            const std::uint32_t h = Hash(x, y, 1) % 10;
            if (h == 0) image.At(x, y) = GRASS_DARK;
            if (h == 1) image.At(x, y) = GRASS_LIGHT;
        }
    }
    // Small tufts: a dark stroke with a light tip, spread over the tile.
    for (int k = 0; k < 7; ++k) {
        const int x = static_cast<int>(Hash(k, 0, 2) % (TEXTURE_SIZE - 2));
        const int y = static_cast<int>(Hash(k, 1, 2) % (TEXTURE_SIZE - 2));
        FillRect(image, x, y + 1, x + 3, y + 2, GRASS_DARK);
        image.At(x + 1, y) = GRASS_LIGHT;
    }
    return image;
}

RgbaImage Sea() {
    RgbaImage image(TEXTURE_SIZE, TEXTURE_SIZE, SEA);
    // Short crests, staggered from row to row: whole-width wave lines would
    // join from cell to cell into stripes running round the globe.
    const struct {
        int x, y;
    } crests[] = {{2, 5}, {18, 13}, {8, 21}, {24, 29}};
    constexpr int CREST_LENGTH = 10;
    for (const auto& crest : crests) {
        for (int dx = 0; dx < CREST_LENGTH; ++dx) {
            const int x = (crest.x + dx) % TEXTURE_SIZE;
            const double phase = std::numbers::pi * dx / (CREST_LENGTH - 1);
            const int y = crest.y - static_cast<int>(std::lround(1.5 * std::sin(phase)));
            image.At(x, y) = SEA_CREST;
            image.At(x, y + 1) = SEA_CREST;
            image.At(x, y + 2) = SEA_TROUGH;
        }
    }
    return image;
}

RgbaImage HumanTerritory() {
    RgbaImage image(TEXTURE_SIZE, TEXTURE_SIZE);
    for (int y = 0; y < TEXTURE_SIZE; ++y) {
        for (int x = 0; x < TEXTURE_SIZE; ++x) image.At(x, y) = (x + y) % 16 < 8 ? GOLD_LIGHT : GOLD_DARK;
    }
    return image;
}

RgbaImage ComputerTerritory() {
    RgbaImage image(TEXTURE_SIZE, TEXTURE_SIZE, CRIMSON);
    for (int y = 0; y < TEXTURE_SIZE; ++y) {
        for (int x = 0; x < TEXTURE_SIZE; ++x) {
            if (x % 16 >= 4 && x % 16 < 8) image.At(x, y) = CRIMSON_DARK;
            if (y % 16 >= 4 && y % 16 < 8) image.At(x, y) = CRIMSON_DARK;
        }
    }
    return image;
}

RgbaImage Plot(Rgba ground, Rgba edge) {
    RgbaImage image(TEXTURE_SIZE, TEXTURE_SIZE, edge);
    FillRect(image, KERB_WIDTH, KERB_WIDTH, TEXTURE_SIZE - KERB_WIDTH, TEXTURE_SIZE - KERB_WIDTH, ground);
    return image;
}

// An oil derrick: a tall dark A-frame with cross braces over a base bar.
RgbaImage Well() {
    RgbaImage image = Plot(OCHRE, KERB);
    DrawLine(image, 9, 28, 15, 5, 3.2, DERRICK);
    DrawLine(image, 23, 28, 17, 5, 3.2, DERRICK);
    DrawLine(image, 12, 14, 20, 14, 2.5, DERRICK);
    DrawLine(image, 10, 21, 22, 21, 2.5, DERRICK);
    DrawLine(image, 12, 14, 22, 21, 2.0, DERRICK);
    FillRect(image, 13, 3, 19, 7, DERRICK);
    FillRect(image, 5, 26, 27, 29, DERRICK);
    return image;
}

// A silo seen from above: a dark shaft in a concrete pad, the warhead inside.
RgbaImage Silo() {
    RgbaImage image = Plot(CONCRETE, PAD_EDGE);
    for (const int seam : {10, 22}) {
        FillRect(image, KERB_WIDTH, seam, TEXTURE_SIZE - KERB_WIDTH, seam + 1, CONCRETE_SEAM);
        FillRect(image, seam, KERB_WIDTH, seam + 1, TEXTURE_SIZE - KERB_WIDTH, CONCRETE_SEAM);
    }
    FillRing(image, 16, 16, 0, 8, SHAFT);
    FillRing(image, 16, 16, 0, 4, WARHEAD);
    return image;
}

}  // namespace

RgbaImage MakeTileTexture(int code) {
    switch (code) {
        case TILE_FREE: return FreeLand();
        case TILE_BLOCKED: return Sea();
        case TILE_SIDE0: return HumanTerritory();
        case TILE_SIDE1: return ComputerTerritory();
        case TILE_WELL: return Well();
        case TILE_SILO: return Silo();
        default: throw std::invalid_argument("no tile texture for code " + std::to_string(code));
    }
}

}  // namespace orbitraid::texgen
