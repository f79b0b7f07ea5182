// The game's icon as the build draws it at every size of the icon theme,
// read back by the game's decoder: round on a transparent square, the
// player's gold land facing the viewer amid sea and free land, the rocket in
// the lower-right quarter; and the sizes and maps the tool refuses.

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "Icon.h"
#include "MapText.h"
#include "Textures.h"
#include "platform/image/PngDecoder.h"

namespace orbitraid {
namespace {

enum class Kind { Clear, Gold, Sea, Grass, Hull, Nose, Other };

// Broad colour classes, loose enough for the shading and the mixing of
// neighbouring texels at small sizes.
Kind KindOf(const Rgba& p) {
    const int r = p.r, g = p.g, b = p.b;
    if (p.a == 0) return Kind::Clear;
    if (p.a < 255) return Kind::Other;  // the disc's anti-aliased edge
    if (r > 150 && g > 100 && b < 90 && r > g) return Kind::Gold;
    if (r > 200 && g > 200 && b > 200) return Kind::Hull;
    if (r > 150 && g < 90 && b < 90) return Kind::Nose;
    if (b > r + 40 && b > g) return Kind::Sea;
    if (g > r + 30 && g > b + 30) return Kind::Grass;
    return Kind::Other;
}

struct Census {
    std::map<Kind, int> whole;
    std::map<Kind, int> lowerRight;
};

Census Count(const RgbaImage& icon) {
    Census census;
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            const Kind kind = KindOf(icon.At(x, y));
            ++census.whole[kind];
            if (x >= icon.width / 2 && y >= icon.height / 2) ++census.lowerRight[kind];
        }
    }
    return census;
}

class BuiltIcon : public ::testing::TestWithParam<int> {
protected:
    RgbaImage Icon() const {
        const std::string size = std::to_string(GetParam());
        return DecodePngFile(std::string(ORBITRAID_ICON_DIR "/") + size + "x" + size + "/apps/orbitraid.png");
    }
};

TEST_P(BuiltIcon, IsADiscOnATransparentSquare) {
    const RgbaImage icon = Icon();
    const int size = GetParam();
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    // Round: beyond the circle that touches the square's sides it is clear
    // (the rocket may reach out there in the lower-right half).
    const double half = size / 2.0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size - y; ++x) {
            const double dx = x + 0.5 - half, dy = y + 0.5 - half;
            if (dx * dx + dy * dy > (half + 0.5) * (half + 0.5)) {
                EXPECT_EQ(icon.At(x, y).a, 0) << "(" << x << ", " << y << ") outside the disc";
            }
        }
    }
    // The globe fills the square: everything within a third of the side
    // from the middle is opaque.
    const double solid = size / 3.0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double dx = x + 0.5 - half, dy = y + 0.5 - half;
            if (dx * dx + dy * dy < solid * solid) {
                ASSERT_EQ(icon.At(x, y).a, 255) << "(" << x << ", " << y << ") inside the disc";
            }
        }
    }
}

// Shares of the whole square, as measured on the drawing: gold 11 to 13 %,
// sea 12 (at 16 pixels) to 27 %, free land 12 to 17 %, hull and nose 2 and
// 3 %.
TEST_P(BuiltIcon, ShowsTheGoldLandAmidSeaAndLandAndTheRocketLowerRight) {
    const RgbaImage icon = Icon();
    const Census census = Count(icon);
    const int pixels = icon.width * icon.height;
    auto share = [&](const std::map<Kind, int>& counts, Kind kind) {
        const auto it = counts.find(kind);
        return it == counts.end() ? 0.0 : static_cast<double>(it->second) / pixels;
    };
    EXPECT_GE(share(census.whole, Kind::Gold), 0.08);
    EXPECT_GE(share(census.whole, Kind::Sea), 0.10);
    EXPECT_GE(share(census.whole, Kind::Grass), 0.10);
    EXPECT_GE(share(census.lowerRight, Kind::Hull), 0.01);
    EXPECT_GE(share(census.lowerRight, Kind::Nose), 0.02);
}

INSTANTIATE_TEST_SUITE_P(EverySize, BuiltIcon, ::testing::Values(16, 22, 24, 32, 48, 64, 128, 256),
                         [](const ::testing::TestParamInfo<int>& size) { return std::to_string(size.param) + "px"; });

TEST(MakeIcon, RefusesSizesOutsideItsRangeAndMapsOfTheWrongLength) {
    const auto textures = texgen::MakeGameTextures();
    const auto map = mapconv::ReadMapText(ORBITRAID_ASSETS_DIR "/map.txt");
    EXPECT_THROW(texgen::MakeIcon(textures, map, texgen::ICON_SIZE_MIN - 1), std::invalid_argument);
    EXPECT_THROW(texgen::MakeIcon(textures, map, texgen::ICON_SIZE_MAX + 1), std::invalid_argument);
    EXPECT_EQ(texgen::MakeIcon(textures, map, texgen::ICON_SIZE_MIN).width, texgen::ICON_SIZE_MIN);
    auto shortMap = map;
    shortMap.pop_back();
    EXPECT_THROW(texgen::MakeIcon(textures, shortMap, 32), std::invalid_argument);
}

}  // namespace
}  // namespace orbitraid
