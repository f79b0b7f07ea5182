// The runner's chart: both sides drawn in their own colours in both panels,
// higher values higher up, and a real PNG file (or an error naming the file).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "Chart.h"

namespace orbitraid::testing {
namespace {

using sim::ChartImage;
using sim::Sample;

struct Rgb {
    int r, g, b;
};

Rgb PixelAt(const ChartImage& image, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
    return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

bool IsBlue(Rgb c) { return c.b > 150 && c.r < 100; }
bool IsRed(Rgb c) { return c.r > 150 && c.b < 100; }

// The topmost row in the column range that holds a pixel of that colour,
// or -1; rows from y0 to y1.
int TopRowOf(const ChartImage& image, bool (*colour)(Rgb), int x0, int x1, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (colour(PixelAt(image, x, y))) return y;
        }
    }
    return -1;
}

TEST(SimChart, DrawsEachSideInItsColourWithTheHigherValueHigherUp) {
    std::vector<Sample> samples;
    for (int frame = 0; frame < 3000; ++frame) {
        // The human's population above the computer's; the computer richer.
        samples.push_back(Sample{{8000, 2000}, {1000, 30000}});
    }
    const ChartImage image = sim::DrawChart(samples, "test");
    ASSERT_EQ(image.rgb.size(), static_cast<std::size_t>(sim::CHART_WIDTH * sim::CHART_HEIGHT * 3));
    const int middle = sim::CHART_HEIGHT / 2;
    const int x0 = sim::CHART_WIDTH / 3;
    const int x1 = 2 * sim::CHART_WIDTH / 3;
    const int humanPopulation = TopRowOf(image, IsBlue, x0, x1, 0, middle);
    const int computerPopulation = TopRowOf(image, IsRed, x0, x1, 0, middle);
    const int humanCapital = TopRowOf(image, IsBlue, x0, x1, middle, sim::CHART_HEIGHT);
    const int computerCapital = TopRowOf(image, IsRed, x0, x1, middle, sim::CHART_HEIGHT);
    for (const int row : {humanPopulation, computerPopulation, humanCapital, computerCapital}) EXPECT_GE(row, 0);
    EXPECT_LT(humanPopulation, computerPopulation);
    EXPECT_GT(humanCapital, computerCapital);
}

TEST(SimChart, WritesAPngAndNamesAFileItCannotWrite) {
    const ChartImage empty = sim::DrawChart({}, "no frames");
    const auto path = std::filesystem::temp_directory_path() / "orbitraid-sim-chart-test.png";
    sim::WritePng(path.string(), empty);
    std::ifstream in(path, std::ios::binary);
    char signature[8] = {};
    in.read(signature, sizeof signature);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    std::filesystem::remove(path);
    try {
        sim::WritePng("/nonexistent-folder/chart.png", empty);
        FAIL() << "wrote into a folder that does not exist";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent-folder/chart.png"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace orbitraid::testing
