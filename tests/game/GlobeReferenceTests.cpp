// The reference the globe, pick, marker and rocket tests compare against,
// checked where the answer is known without it: angles whose sines and
// cosines have closed forms, a 3-4-5 flight, and the worked examples of the
// lattice fold and the triangle test.
#include <gtest/gtest.h>

#include <cmath>

#include "GlobeReference.h"

namespace orbitraid::testing {
namespace {

using reference::Real;

TEST(GlobeReference, ProjectsAnglesWithClosedFormSinesAndCosines) {
    const Real root2 = std::sqrt(2.0L);
    const Real root3 = std::sqrt(3.0L);
    const Real root6 = std::sqrt(6.0L);
    const struct {
        Real lon, colat;
        int radius;
        Real x, y;
    } cases[] = {
        {90, 90, 120, 160, 120},
        {0, 90, 250, -90, 120},
        {60, 30, 120, 130, 120 - 60 * root3},
        {45, 45, 250, 35, 120 - 125 * root2},
        {180, 150, 120, 220, 120 + 60 * root3},
        {390, 405, 120, 160 - 30 * root6, 120 - 60 * root2},  // past a whole turn
        {-60, -30, 200, 210, 120 - 100 * root3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<double>(c.lon) << ", " << static_cast<double>(c.colat));
        const reference::Corner corner = reference::Project(c.lon, c.colat, c.radius);
        EXPECT_NEAR(static_cast<double>(corner.exactX - c.x), 0.0, 1e-15);
        EXPECT_NEAR(static_cast<double>(corner.exactY - c.y), 0.0, 1e-15);
    }
}

TEST(GlobeReference, StepsAQuarterDegreeTowardsTheTarget) {
    // Half a cell before the origin from the centre of tile (3, 3): straight
    // up and to the left at 135 degrees.
    const float centre3 = reference::CellCentre(3);
    const float beforeOrigin = reference::CellCentre(-1);
    EXPECT_EQ(reference::Stored(reference::Heading(centre3, centre3, beforeOrigin, beforeOrigin)), 135.0f);
    const reference::Position diagonal = reference::StepAlong(centre3, centre3, 135);
    const Real eighthOfRoot2 = std::sqrt(2.0L) / 8;
    EXPECT_NEAR(static_cast<double>(diagonal.lon - (centre3 - eighthOfRoot2)), 0.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(diagonal.colat - (centre3 - eighthOfRoot2)), 0.0, 1e-15);

    // Three degrees of longitude and four of polar angle away: a fifth of the
    // step's length per degree, 0.15 along and 0.2 down, up to the rounding
    // of the heading to a float.
    const float heading = reference::Stored(reference::Heading(10.5f, 7.25f, 13.5f, 11.25f));
    EXPECT_NEAR(heading, 360 - std::atan2(4.0, 3.0) * 180 / 3.14159265358979323846, 1e-4);
    const reference::Position threeFourFive = reference::StepAlong(10.5f, 7.25f, heading);
    EXPECT_NEAR(static_cast<double>(threeFourFive.lon), 10.65, 1e-6);
    EXPECT_NEAR(static_cast<double>(threeFourFive.colat), 7.45, 1e-6);
    EXPECT_FALSE(reference::Arrived(10.65f, 7.45f, 13.5f, 11.25f));
    EXPECT_TRUE(reference::Arrived(12.6f, 10.3f, 13.5f, 11.25f));
}

TEST(GlobeReference, FoldsCellsAndTestsTrianglesAsTheWorkedExamples) {
    const struct {
        int i, j;
        reference::Tile tile;
    } cells[] = {{5, 31, {5, 31}}, {5, 32, {37, 0}}, {5, 33, {37, 31}}, {5, 63, {37, 1}},
                 {5, 64, {5, 0}},  {70, 5, {6, 5}},  {40, 40, {8, 24}}};
    for (const auto& c : cells) EXPECT_EQ(reference::TileOfCell(c.i, c.j), c.tile) << c.i << ", " << c.j;

    EXPECT_EQ(reference::PointInTriangle(2, 2, 0, 0, 10, 0, 0, 10), 1);
    EXPECT_EQ(reference::PointInTriangle(2, 2, 0, 0, 0, 10, 10, 0), 1);
    EXPECT_EQ(reference::PointInTriangle(5, 5, 0, 0, 10, 0, 0, 10), 0);
    EXPECT_EQ(reference::PointInTriangle(0, 3, 0, 0, 10, 0, 0, 10), 0);
}

}  // namespace
}  // namespace orbitraid::testing
