// Mipmap chains: level count, sizes of non-square pictures, and averaging.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/image/Mipmaps.h"

namespace orbitraid {
namespace {

// Every level ForEachTextureLevel hands out, kept.
std::vector<RgbaImage> KeptLevels(const RgbaImage& picture, int width, int height) {
    std::vector<RgbaImage> levels;
    // The level number is dropped, so the order in the vector is the order of the calls. Each
    // level is copied, which lets a test look at all of them once the walk is over.
    ForEachTextureLevel(picture, width, height, [&levels](int, const RgbaImage& level) { levels.push_back(level); });
    return levels;
}

// A side that reaches 1 stays there while the other goes on halving, so the longer side sets the
// number of levels: 16 x 4 needs five, with 4 x 1 and 2 x 1 before the end.
TEST(MipmapChain, HalvesBothSidesDownToOneByOne) {
    const struct {
        int width;
        int height;
        std::vector<std::pair<int, int>> sizes;
    } cases[] = {
        {1, 1, {{1, 1}}},
        {8, 8, {{8, 8}, {4, 4}, {2, 2}, {1, 1}}},
        {16, 4, {{16, 4}, {8, 2}, {4, 1}, {2, 1}, {1, 1}}},
        {1, 8, {{1, 8}, {1, 4}, {1, 2}, {1, 1}}},
        {2, 64, {{2, 64}, {1, 32}, {1, 16}, {1, 8}, {1, 4}, {1, 2}, {1, 1}}},
    };
    for (const auto& c : cases) {
        const auto chain = BuildMipmapChain(RgbaImage(c.width, c.height));
        std::vector<std::pair<int, int>> sizes;
        for (const RgbaImage& level : chain) {
            sizes.emplace_back(level.width, level.height);
            // One entry for each pixel, with no padding at the end of rows.
            EXPECT_EQ(level.pixels.size(), static_cast<std::size_t>(level.width * level.height));
        }
        EXPECT_EQ(sizes, c.sizes) << c.width << " x " << c.height;
    }
}

TEST(MipmapChain, EachLevelAveragesTheOneAbove) {
    // Four 2 x 2 quadrants of different colours: level 1 is the quadrant
    // colours, level 2 their mean.
    const Rgba quadrant[2][2] = {{{0, 40, 255, 255}, {100, 40, 0, 255}},
                                             {{200, 80, 0, 0}, {101, 120, 1, 2}}};
    RgbaImage base(4, 4);
    // Dividing by 2 gives each aligned 2 x 2 block a single colour, so its mean is exact and level
    // 1 needs no rounding. An average that reached across a block's edge would mix two quadrants
    // and fail.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) base.At(x, y) = quadrant[y / 2][x / 2];
    const auto chain = BuildMipmapChain(base);
    // ASSERT, because the lines below index up to chain[2].
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[0].pixels, base.pixels);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(chain[1].At(x, y), quadrant[y][x]) << "at " << x << "," << y;
    // 100.25, 70, 64, 128
    EXPECT_EQ(chain[2].At(0, 0), (Rgba{100, 70, 64, 128}));
}

TEST(MipmapChain, ASideOfOneAveragesOnlyAlongTheOther) {
    RgbaImage strip(4, 1);
    const Rgba values[] = {{0, 10, 0, 255}, {50, 10, 0, 255}, {200, 10, 255, 0}, {255, 11, 255, 0}};
    for (int x = 0; x < 4; ++x) strip.At(x, 0) = values[x];
    const auto chain = BuildMipmapChain(strip);
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[1].At(0, 0), (Rgba{25, 10, 0, 255}));
    EXPECT_EQ(chain[1].At(1, 0), (Rgba{228, 11, 255, 0}));  // 227.5 and 10.5 round up
    // Red is 25 and 228, mean 126.5, so 127; averaging the four base pixels directly would give
    // 505 / 4 = 126.25, so 126. Green tells the two apart as well: 10.5 becomes 11, where the base
    // would give 10.
    EXPECT_EQ(chain[2].At(0, 0), (Rgba{127, 11, 128, 128}));  // from the rounded level above
}

TEST(TextureLevels, ResizeThePictureFirstThenBuildItsChain) {
    RgbaImage picture = RgbaImage(3, 5, {30, 60, 90, 120});
    // Two opposite corners differ from the fill and from each other, so a flipped picture or a
    // lost edge shows.
    picture.At(0, 0) = {255, 0, 0, 255};
    picture.At(2, 4) = {0, 0, 255, 0};
    const auto levels = KeptLevels(picture, 4, 8);
    // 4 x 8, 2 x 4, 1 x 2 and 1 x 1: the chain follows the size asked for, not the picture's 3 x
    // 5.
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_EQ(levels[0].width, 4);
    EXPECT_EQ(levels[0].height, 8);
    // Enlarging clamps the outermost samples to the picture's edge, so the corner colours come
    // through unblended.
    EXPECT_EQ(levels[0].At(0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(levels[0].At(3, 7), (Rgba{0, 0, 255, 0}));
    EXPECT_EQ(levels[3].width, 1);
    EXPECT_EQ(levels[3].height, 1);
}

TEST(TextureLevels, APictureAlreadyOfTheSizeIsUploadedUntouched) {
    RgbaImage picture = RgbaImage(2, 2, {1, 2, 3, 4});
    picture.At(1, 1) = {200, 201, 202, 203};
    const auto levels = KeptLevels(picture, 2, 2);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].pixels, picture.pixels);
    // Red is (1 + 1 + 1 + 200) / 4 = 50.75, rounded up to 51.
    EXPECT_EQ(levels[1].At(0, 0), (Rgba{51, 52, 53, 54}));  // 50.75 .. 53.75
}

// The loader uploads each level as it comes; a picture that already has the
// texture's size becomes level 0 itself, without a full-size copy.
TEST(TextureLevels, AreHandedOutInTurnAndAPictureOfTheSizeIsTakenOver) {
    RgbaImage picture = RgbaImage(4, 2, {8, 16, 24, 32});
    picture.At(3, 1) = {250, 0, 0, 255};
    // Must be taken before the move below. Moving a vector hands over its buffer, so the same
    // address at level 0 means that no pixels were copied.
    const Rgba* const original = picture.pixels.data();
    std::vector<int> numbers;
    std::vector<std::pair<int, int>> sizes;
    const Rgba* levelZero = nullptr;
    // The std::move matters: KeptLevels passes a const picture, whose buffer cannot be taken over.
    ForEachTextureLevel(std::move(picture), 4, 2, [&](int level, const RgbaImage& image) {
        numbers.push_back(level);
        sizes.emplace_back(image.width, image.height);
        if (level == 0) {
            // Only the address is kept, to be compared after the walk; the pixels are checked
            // here, while the level is at hand.
            levelZero = image.pixels.data();
            EXPECT_EQ(image.At(3, 1), (Rgba{250, 0, 0, 255}));
        }
    });
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{4, 2}, {2, 1}, {1, 1}}));
    EXPECT_EQ(levelZero, original);
}

}  // namespace
}  // namespace orbitraid
