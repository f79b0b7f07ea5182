#pragma once
// What the end-to-end tests measure on a picture of the game window: where
// pixels of a class lie, how far the globe reaches, which groups of pixels
// appeared between two pictures.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Palette.h"
#include "Region.h"
#include "globe/Projection.h"

namespace orbitraid::e2e {

// The window's middle, where the globe's centre is drawn.
inline constexpr int MIDDLE_X = static_cast<int>(GLOBE_CENTRE_X);
inline constexpr int MIDDLE_Y = static_cast<int>(GLOBE_CENTRE_Y);

struct Centroid {
    long count = 0;
    long sumX = 0;
    long sumY = 0;
    void Add(int x, int y) { ++count, sumX += x, sumY += y; }
    int X() const { return count == 0 ? -1 : static_cast<int>(sumX / count); }
    int Y() const { return count == 0 ? -1 : static_cast<int>(sumY / count); }
    // "N X Y", "0 -1 -1" when there are none.
    std::string Text() const;
};

// Pixels of the class in the region, and their mean position.
Centroid CentroidOf(const RgbaImage& picture, const Palette& palette, PixelClass wanted, const Region& region);

// The class most pixels of the square of side 2 half + 1 around (x, y) have,
// and that share in percent.
std::pair<PixelClass, int> MostCommonClass(const RgbaImage& picture, const Palette& palette, int x, int y, int half);

// The first and last pixel of the globe along the middle row or column (text
// and background do not count); -1, -1 when the line misses the globe.
std::pair<int, int> GlobeSpan(const RgbaImage& picture, bool alongRow);

// Whether two colours differ by more than filtering noise.
bool VisiblyDiffers(Rgba a, Rgba b);
// How many pixels of the region differ visibly between two pictures of the
// same size.
long CountDiffering(const RgbaImage& first, const RgbaImage& second, const Region& region);

// Groups of touching pixels (diagonals count) of the class in `shot` that
// show something else in `other` (all of them without `other`), left to right.
std::vector<Centroid> NewBlobs(const RgbaImage& shot, const std::optional<RgbaImage>& other, PixelClass wanted,
                               const Region& region, const Palette& palette);

// The region clamped to the picture.
Region Clamped(const Region& region, const RgbaImage& picture);

}  // namespace orbitraid::e2e
