#include <algorithm>
#include <cmath>
#include <vector>

#include "Textures.h"

namespace orbitraid::texgen {
namespace {

constexpr Rgba OUTLINE{16, 16, 24};
constexpr Rgba HULL{244, 244, 240};
constexpr Rgba NOSE{228, 36, 36};
constexpr Rgba FLAME{255, 204, 40};
constexpr Rgba PORTHOLE{40, 90, 170};
constexpr Rgba RING{255, 255, 255};

// Transparent texels carry the outline's colour: the mipmap levels average
// them with the shape's edge, which then fades into a dark rim rather than
// into some unrelated colour.
constexpr Rgba CLEAR = WithAlpha(OUTLINE, 0);

// Paints every transparent texel within `reach` (chessboard distance) of an
// opaque one, so the shape gets a dark rim that shows on light and dark tiles.
void AddOutline(RgbaImage& image, int reach) {
    const RgbaImage shape = image;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (shape.At(x, y).a != 0) continue;
            bool near = false;
            for (int dy = -reach; dy <= reach && !near; ++dy) {
                for (int dx = -reach; dx <= reach && !near; ++dx) {
                    near = shape.Contains(x + dx, y + dy) && shape.At(x + dx, y + dy).a != 0;
                }
            }
            if (near) image.At(x, y) = OUTLINE;
        }
    }
}

// Clears the texels outside a quarter circle in each corner.
void RoundCorners(RgbaImage& image, double radius) {
    const double far = image.width - radius;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const double dx = std::max({radius - (x + 0.5), (x + 0.5) - far, 0.0});
            const double dy = std::max({radius - (y + 0.5), (y + 0.5) - far, 0.0});
            if (std::hypot(dx, dy) > radius) image.At(x, y) = CLEAR;
        }
    }
}

}  // namespace

// The nose points at row 0. A marker puts texture row 0 on its leading edge
// (the edge between corners 0 and 1, which lie at heading -45 and +45), so the
// rocket flies nose first whatever its heading. The texture's columns run
// from the rocket's right side to its left, a mirror image; the design is
// symmetric so that does not show.
RgbaImage MakeRocketTexture() {
    RgbaImage image(TEXTURE_SIZE, TEXTURE_SIZE, CLEAR);
    FillConvex(image, {{10, 14}, {22, 14}, {31, 26}, {31, 30}, {1, 30}, {1, 26}}, NOSE);
    FillConvex(image, {{11, 26}, {21, 26}, {16, 32}}, FLAME);
    FillRect(image, 10, 8, 22, 27, HULL);
    FillConvex(image, {{16, 0}, {22, 9}, {10, 9}}, NOSE);
    FillRing(image, 16, 15, 0, 2.6, PORTHOLE);
    AddOutline(image, 1);
    return image;
}

// A square frame rather than a ring: it fills the marker's square and leaves
// the tile's own texture showing through the middle. White corners and black
// sides, each as wide as one texel of the 4 x 4 mipmap level, so that the
// frame keeps both a bright and a dark part however far it is shrunk: the
// white shows on the dark tiles, the black on the light ones.
RgbaImage MakeSelectionTexture() {
    constexpr int FRAME = TEXTURE_SIZE / 4;
    RgbaImage image(TEXTURE_SIZE, TEXTURE_SIZE, OUTLINE);
    FillRect(image, FRAME, FRAME, TEXTURE_SIZE - FRAME, TEXTURE_SIZE - FRAME, CLEAR);
    for (const int x : {0, TEXTURE_SIZE - FRAME}) {
        for (const int y : {0, TEXTURE_SIZE - FRAME}) FillRect(image, x, y, x + FRAME, y + FRAME, RING);
    }
    RoundCorners(image, 5);
    return image;
}

}  // namespace orbitraid::texgen
