// Power-of-two sizes and bilinear resampling of RGBA pictures.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/image/Resample.h"

namespace orbitraid {
namespace {

// A picture whose four channels carry unrelated values, so a channel mixed
// up with another or an axis swapped shows at once.
RgbaImage FromRows(const std::vector<std::vector<Rgba>>& rows) {
    RgbaImage image(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) image.At(x, y) = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    return image;
}

TEST(PowerOfTwo, RoundsEverySideUp) {
    const struct {
        int side;
        int expected;
    } cases[] = {{1, 1}, {2, 2}, {3, 4}, {5, 8}, {64, 64}, {65, 128}, {100, 128}, {257, 512}, {8191, 8192}, {8192, 8192}};
    for (const auto& c : cases) EXPECT_EQ(RoundUpToPowerOfTwo(c.side), c.expected) << "side " << c.side;
}

TEST(PowerOfTwo, HalvesBothSidesUntilTheSizeIsAccepted) {
    const auto upTo = [](int limit) { return [limit](int w, int h) { return w <= limit && h <= limit; }; };
    const struct {
        int width;
        int height;
        std::function<bool(int, int)> accepted;
        std::optional<std::pair<int, int>> expected;
    } cases[] = {
        {300, 100, upTo(1024), std::pair{512, 128}},
        {300, 100, upTo(256), std::pair{256, 64}},
        {1000, 3, upTo(128), std::pair{128, 1}},  // the short side stops at 1
        {2, 2, [](int, int) { return false; }, std::nullopt},
        {1, 1, [](int w, int h) { return w * h == 1; }, std::pair{1, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitPowerOfTwoSize(c.width, c.height, c.accepted), c.expected) << c.width << " x " << c.height;
    }
}

TEST(Resample, TheSameSizeIsAnExactCopy) {
    const RgbaImage source = FromRows({{{1, 2, 3, 4}, {250, 251, 252, 253}, {9, 8, 7, 6}}});
    const RgbaImage copy = ResampleBilinear(source, 3, 1);
    EXPECT_EQ(copy.width, 3);
    EXPECT_EQ(copy.height, 1);
    EXPECT_EQ(copy.pixels, source.pixels);
}

TEST(Resample, EnlargingKeepsTheCornersAndBlendsTheInside) {
    // 2 x 2 to 4 x 4: output pixel 1 samples the source at 0.25, pixel 3 is
    // clamped to the last source pixel.
    const Rgba a{0, 200, 10, 255}, b{160, 100, 20, 0}, c{64, 0, 30, 128}, d{255, 50, 41, 64};
    const RgbaImage big = ResampleBilinear(FromRows({{a, b}, {c, d}}), 4, 4);
    ASSERT_EQ(big.width, 4);
    ASSERT_EQ(big.height, 4);
    EXPECT_EQ(big.At(0, 0), a);
    EXPECT_EQ(big.At(3, 0), b);
    EXPECT_EQ(big.At(0, 3), c);
    EXPECT_EQ(big.At(3, 3), d);
    // (1, 1): weights 9/16 a, 3/16 b, 3/16 c, 1/16 d, rounded to nearest.
    EXPECT_EQ(big.At(1, 1), (Rgba{58, 134, 18, 171}));
    // (2, 1): 3/16 a, 9/16 b, 1/16 c, 3/16 d.
    EXPECT_EQ(big.At(2, 1), (Rgba{142, 103, 23, 68}));
}

TEST(Resample, ANonPowerOfTwoRampStaysARampAlongItsAxis) {
    // 3 x 5 to 4 x 8: across, the columns sample 0 (clamped), 0.625, 1.375, 2
    // (clamped); every row of the source is the same, so down nothing changes.
    std::vector<std::vector<Rgba>> rows(5, {{0, 255, 7, 255}, {100, 155, 7, 255}, {200, 55, 7, 255}});
    const RgbaImage wide = ResampleBilinear(FromRows(rows), 4, 8);
    ASSERT_EQ(wide.width, 4);
    ASSERT_EQ(wide.height, 8);
    const Rgba expected[] = {{0, 255, 7, 255}, {63, 193, 7, 255}, {138, 118, 7, 255}, {200, 55, 7, 255}};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(wide.At(x, y), expected[x]) << "at " << x << "," << y;
}

TEST(Resample, HalvingAveragesEachTwoByTwoBlockWithRoundingToNearest) {
    const RgbaImage source = FromRows({
        {{10, 0, 0, 255}, {20, 0, 1, 255}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {{30, 1, 0, 255}, {41, 0, 0, 255}, {0, 0, 0, 0}, {0, 0, 0, 255}},
    });
    const RgbaImage half = ResampleBilinear(source, 2, 1);
    EXPECT_EQ(half.At(0, 0), (Rgba{25, 0, 0, 255}));  // 25.25, 0.25, 0.25 round down
    EXPECT_EQ(half.At(1, 0), (Rgba{0, 0, 0, 64}));     // 63.75 rounds up
}

TEST(Resample, ShrinkingToOnePixelFromAnOddSideTakesTheMiddle) {
    // 3 to 1: the single output pixel samples the source's middle pixel exactly.
    const RgbaImage source = FromRows({{{0, 0, 0, 0}, {90, 80, 70, 60}, {255, 255, 255, 255}}});
    EXPECT_EQ(ResampleBilinear(source, 1, 1).At(0, 0), (Rgba{90, 80, 70, 60}));
}

}  // namespace
}  // namespace orbitraid
