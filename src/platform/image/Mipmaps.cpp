/*
 * Turns a picture into a texture's chain of levels by halving repeatedly until 1 x 1.
 * ForEachTextureLevel first brings the picture to the requested size, while BuildMipmapChain
 * starts from the base as given. Both go through ForEachLevelFrom, which lends each level to a
 * callback before replacing it, so BuildMipmapChain has to store copies.
 */
#include "platform/image/Mipmaps.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/image/Resample.h"

namespace orbitraid {

namespace {

// The mean of four pixels, each channel rounded to the nearest, halves up.
Rgba Average(const Rgba& p, const Rgba& q, const Rgba& r, const Rgba& s) {
    // The sum is taken in int, where four bytes cannot overflow; adding 2 does the rounding, so 0,
    // 0, 1, 1 gives 4 / 4 = 1.
    const auto mean = [](int a, int b, int c, int d) { return static_cast<std::uint8_t>((a + b + c + d + 2) / 4); };
    return {mean(p.r, q.r, r.r, s.r), mean(p.g, q.g, r.g, s.g), mean(p.b, q.b, r.b, s.b), mean(p.a, q.a, r.a, s.a)};
}

// Hands `level` and every level halved from it, down to 1 x 1, to `use`.
void ForEachLevelFrom(RgbaImage level, int number, const TextureLevelUser& use) {
    for (;; ++number) {
        use(number, level);
        if (level.width == 1 && level.height == 1) return;
        // The smaller level is built before the assignment releases the larger one, so two exist
        // for a moment.
        level = HalveImage(level);
    }
}

}  // namespace

RgbaImage HalveImage(const RgbaImage& level) {
    RgbaImage half(std::max(1, level.width / 2), std::max(1, level.height / 2));
    for (int y = 0; y < half.height; ++y) {
        // The clamp matters for a side of 1: both rows are then row 0, and counting each pixel
        // twice leaves the mean right. A height of 5 gives 2 rows, from rows 0 to 3.
        const int top = std::min(2 * y, level.height - 1);
        const int bottom = std::min(2 * y + 1, level.height - 1);
        for (int x = 0; x < half.width; ++x) {
            const int left = std::min(2 * x, level.width - 1);
            const int right = std::min(2 * x + 1, level.width - 1);
            half.At(x, y) = Average(level.At(left, top), level.At(right, top), level.At(left, bottom),
                                    level.At(right, bottom));
        }
    }
    return half;
}

std::vector<RgbaImage> BuildMipmapChain(RgbaImage base) {
    std::vector<RgbaImage> chain;
    ForEachLevelFrom(std::move(base), 0, [&chain](int, const RgbaImage& level) { chain.push_back(level); });
    return chain;
}

void ForEachTextureLevel(RgbaImage picture, int width, int height, const TextureLevelUser& use) {
    if (picture.width == width && picture.height == height) {
        ForEachLevelFrom(std::move(picture), 0, use);
        return;
    }
    RgbaImage base = ResampleBilinear(picture, width, height);
    picture = RgbaImage{};  // the chain is made without the picture it came from
    ForEachLevelFrom(std::move(base), 0, use);
}

}  // namespace orbitraid
