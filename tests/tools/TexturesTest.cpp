// The eight textures committed in assets/, read by the game's own decoder,
// and checked for what a player needs to tell them apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "Textures.h"
#include "globe/GameTextures.h"
#include "platform/image/PngDecoder.h"

namespace orbitraid {
namespace {

const std::vector<std::string> TILE_FILES(TERRAIN_TEXTURE_FILES.begin(), TERRAIN_TEXTURE_FILES.end());
const std::vector<std::string> MARKER_FILES = {ROCKET_TEXTURE_FILE, SELECTION_TEXTURE_FILE};

struct Colour {
    double r = 0, g = 0, b = 0;
    double Luminance() const { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }
};

double Distance(const Colour& a, const Colour& b) { return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b); }

Colour Average(const RgbaImage& p, int x0, int y0, int size) {
    Colour sum;
    for (int y = y0; y < y0 + size; ++y) {
        for (int x = x0; x < x0 + size; ++x) {
            sum.r += p.At(x, y).r;
            sum.g += p.At(x, y).g;
            sum.b += p.At(x, y).b;
        }
    }
    const double n = size * size;
    return {sum.r / n, sum.g / n, sum.b / n};
}

// Luminance of the 8 x 8 mipmap level: what a cell of about 8 pixels shows.
std::vector<double> LevelOf8(const RgbaImage& p) {
    const int block = p.width / 8;
    std::vector<double> level;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) level.push_back(Average(p, x * block, y * block, block).Luminance());
    }
    return level;
}

double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
    const double meanA = std::accumulate(a.begin(), a.end(), 0.0) / a.size();
    const double meanB = std::accumulate(b.begin(), b.end(), 0.0) / b.size();
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t k = 0; k < a.size(); ++k) {
        ab += (a[k] - meanA) * (b[k] - meanB);
        aa += (a[k] - meanA) * (a[k] - meanA);
        bb += (b[k] - meanB) * (b[k] - meanB);
    }
    return ab / std::sqrt(aa * bb);
}

int OpaqueWidth(const RgbaImage& p, int y) {
    int count = 0;
    for (int x = 0; x < p.width; ++x) count += p.At(x, y).a != 0;
    return count;
}

class CommittedTextures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        pictures_ = new std::map<std::string, RgbaImage>;
        for (const auto& list : {TILE_FILES, MARKER_FILES}) {
            for (const auto& name : list) (*pictures_)[name] = DecodePngFile(std::string(ORBITRAID_ASSETS_DIR "/") + name);
        }
    }
    static void TearDownTestSuite() {
        delete pictures_;
        pictures_ = nullptr;
    }
    static const RgbaImage& Picture(const std::string& name) { return pictures_->at(name); }

    static std::map<std::string, RgbaImage>* pictures_;
};

std::map<std::string, RgbaImage>* CommittedTextures::pictures_ = nullptr;

TEST_F(CommittedTextures, HavePowerOfTwoSidesWithAnEightByEightLevel) {
    for (const auto& [name, picture] : *pictures_) {
        EXPECT_EQ(picture.width, picture.height) << name;
        EXPECT_GE(picture.width, 8) << name;
        EXPECT_EQ(picture.width & (picture.width - 1), 0) << name << " is " << picture.width << " wide";
    }
}

TEST_F(CommittedTextures, TilesAreOpaque) {
    for (const auto& name : TILE_FILES) {
        const auto& p = Picture(name);
        int seeThrough = 0;
        for (const Rgba& texel : p.pixels) seeThrough += texel.a != 255;
        EXPECT_EQ(seeThrough, 0) << name;
    }
}

TEST_F(CommittedTextures, MarkersAreTransparentAroundTheirShape) {
    for (const auto& name : MARKER_FILES) {
        const auto& p = Picture(name);
        for (const auto& [x, y] : {std::pair{0, 0}, {p.width - 1, 0}, {0, p.height - 1}, {p.width - 1, p.height - 1}}) {
            EXPECT_EQ(p.At(x, y).a, 0) << name << " corner (" << x << ", " << y << ")";
        }
        int clear = 0;
        for (const Rgba& texel : p.pixels) clear += texel.a == 0;
        const int texels = p.width * p.height;
        EXPECT_GE(clear, texels / 5) << name << " hardly lets the tile show";
        EXPECT_LE(clear, texels * 3 / 4) << name << " is too slight to see";
    }
}

TEST_F(CommittedTextures, TileAveragesDifferInColourAndBrightness) {
    std::vector<Colour> averages;
    for (const auto& name : TILE_FILES) averages.push_back(Average(Picture(name), 0, 0, Picture(name).width));
    for (std::size_t a = 0; a < averages.size(); ++a) {
        for (std::size_t b = a + 1; b < averages.size(); ++b) {
            EXPECT_GE(Distance(averages[a], averages[b]), 40) << TILE_FILES[a] << " vs " << TILE_FILES[b];
            EXPECT_GE(std::abs(averages[a].Luminance() - averages[b].Luminance()), 20)
                << TILE_FILES[a] << " vs " << TILE_FILES[b];
        }
    }
}

// Territories and buildings are told apart by their pattern too, so it has
// to be there still when a cell is only 8 pixels wide.
TEST_F(CommittedTextures, PatternsSurviveTheEightByEightLevel) {
    for (const int code : {TILE_SIDE0, TILE_SIDE1, TILE_WELL, TILE_SILO}) {
        const std::string name = TILE_FILES[static_cast<std::size_t>(code)];
        const auto level = LevelOf8(Picture(name));
        const auto [low, high] = std::minmax_element(level.begin(), level.end());
        EXPECT_GE(*high - *low, 40) << name;
    }
}

// The two territories must not be one pattern in two colours: a player who
// cannot tell gold from crimson still sees stripes against a grid.
TEST_F(CommittedTextures, TerritoriesDifferInPattern) {
    const double correlation = Correlation(LevelOf8(Picture(TILE_FILES[TILE_SIDE0])), LevelOf8(Picture(TILE_FILES[TILE_SIDE1])));
    EXPECT_LT(std::abs(correlation), 0.5);
}

// Markers put texture row 0 on their leading edge and mirror the columns, so
// the rocket's nose must be at row 0 and its shape symmetric.
TEST_F(CommittedTextures, RocketPointsAtTheTopRowAndIsSymmetric) {
    const auto& p = Picture(ROCKET_TEXTURE_FILE);
    int top = 0;
    while (top < p.height && OpaqueWidth(p, top) == 0) ++top;
    ASSERT_LT(top, p.height / 4) << "the rocket starts too far down";
    EXPECT_LE(OpaqueWidth(p, top), p.width / 8);
    int widest = 0;
    for (int y = 1; y < p.height; ++y) {
        if (OpaqueWidth(p, y) > OpaqueWidth(p, widest)) widest = y;
    }
    EXPECT_GE(widest, p.height / 2) << "the rocket is widest at row " << widest;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width / 2; ++x) {
            EXPECT_EQ(p.At(x, y).a, p.At(p.width - 1 - x, y).a) << "texel (" << x << ", " << y << ")";
        }
    }
}

// The committed files are what the generator makes now: a design change
// that was not rebuilt into assets/ (orbitraid-textures) fails here.
TEST_F(CommittedTextures, AreTheGeneratorsOutput) {
    for (const auto& texture : texgen::MakeGameTextures()) {
        const auto& committed = Picture(texture.fileName);
        ASSERT_EQ(committed.width, texture.image.width) << texture.fileName;
        ASSERT_EQ(committed.height, texture.image.height) << texture.fileName;
        const auto differing = std::mismatch(committed.pixels.begin(), committed.pixels.end(), texture.image.pixels.begin());
        EXPECT_TRUE(differing.first == committed.pixels.end())
            << texture.fileName << " differs from texel " << (differing.first - committed.pixels.begin()) << " on";
    }
}

}  // namespace
}  // namespace orbitraid
