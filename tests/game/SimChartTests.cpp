// The runner's chart: both sides drawn in their own colours in both panels,
// higher values higher up.
#include <gtest/gtest.h>

#include "Chart.h"

namespace orbitraid::testing {
namespace {

using sim::Sample;

bool IsBlue(Rgba c) { return c.b > 150 && c.r < 100; }
bool IsRed(Rgba c) { return c.r > 150 && c.b < 100; }

// The topmost row in the column range that holds a pixel of that colour,
// or -1; rows from y0 to y1.
int TopRowOf(const RgbaImage& image, bool (*colour)(Rgba), int x0, int x1, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (colour(image.At(x, y))) return y;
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
    const RgbaImage image = sim::DrawChart(samples, "test");
    ASSERT_EQ(image.width, sim::CHART_WIDTH);
    ASSERT_EQ(image.height, sim::CHART_HEIGHT);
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

}  // namespace
}  // namespace orbitraid::testing
