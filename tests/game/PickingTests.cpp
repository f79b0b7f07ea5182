#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "GlobeFixture.h"
#include "globe/PointTest.h"

namespace orbitraid::testing {
namespace {

TEST(PointInTriangle, StrictlyInsideForEitherWinding) {
    const struct {
        float px, py;
        int inside;
        const char* what;
    } cases[] = {
        {2, 2, 1, "inside"},          {5, 5, 0, "on the long edge"},  {0, 3, 0, "on a short edge"},
        {3, 0, 0, "on the other short edge"}, {0, 0, 0, "at a corner"}, {10, 0, 0, "at another corner"},
        {6, 6, 0, "outside the long edge"}, {-1, 2, 0, "left of it"},  {4.9f, 4.9f, 1, "just inside the long edge"},
    };
    const float corners[3][2] = {{0, 0}, {10, 0}, {0, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The three rotations of one winding, then of the other.
        for (int start = 0; start < 3; ++start) {
            const auto& a = corners[start];
            const auto& b = corners[(start + 1) % 3];
            const auto& d = corners[(start + 2) % 3];
            EXPECT_EQ(TGlobe::PointInTriangle(c.px, c.py, a[0], a[1], b[0], b[1], d[0], d[1]), c.inside) << start;
            EXPECT_EQ(TGlobe::PointInTriangle(c.px, c.py, a[0], a[1], d[0], d[1], b[0], b[1]), c.inside) << start;
        }
    }
}

TEST(PointInTriangle, TriangleWithoutAreaHoldsNoPoint) {
    EXPECT_EQ(TGlobe::PointInTriangle(5, 5, 0, 0, 10, 10, 20, 20), 0) << "collinear";
    EXPECT_EQ(TGlobe::PointInTriangle(160, 120, 160, 120, 160, 120, 160, 120), 0) << "a point";
    EXPECT_EQ(TGlobe::PointInTriangle(160, 1, 160, 0, 160, 0, 150, 5), 0) << "two corners at the pole";
}

class PickingTest : public ::testing::Test {
protected:
    GlobeWorld world;
};

TEST_F(PickingTest, PointerOverACellPicksItsTileAndCentre) {
    const struct {
        int rotLon, rotColat, px, py;
        int col, row, i, j;
    } cases[] = {
        {0, 0, 150, 110, 15, 15, 15, 15},
        {0, 0, 100, 60, 9, 10, 9, 10},
        {30, 0, 150, 110, 9, 15, 9, 15},
        {0, 180, 150, 10, 45, 28, 13, 36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rotation " << c.rotLon << ", " << c.rotColat << ", pointer " << c.px
                                          << ", " << c.py);
        world.View(c.rotLon, c.rotColat, 120);
        world.platform.MovePointer(c.px, c.py);
        world.DrawFrame();
        EXPECT_EQ(std::tuple(world.globe->pickCol, world.globe->pickRow), std::tuple(c.col, c.row));
        EXPECT_EQ(world.globe->pickLon, static_cast<float>(5.625 * (c.i + 0.5)));
        EXPECT_EQ(world.globe->pickColat, static_cast<float>(5.625 * (c.j + 0.5)));
    }
}

TEST_F(PickingTest, NoCellUnderThePointerKeepsTheLastAngles) {
    world.platform.MovePointer(150, 110);
    world.DrawFrame();
    ASSERT_EQ(world.globe->pickCol, 15);
    const float lon = world.globe->pickLon;
    const float colat = world.globe->pickColat;

    const struct {
        int radius, px, py;
        const char* what;
    } misses[] = {
        {120, 5, 5, "outside the disc"},
        {120, 160, 120, "the corner four cells share"},
        {0, 160, 120, "a globe of radius 0"},
    };
    for (const auto& m : misses) {
        SCOPED_TRACE(m.what);
        world.View(0, 0, m.radius);
        world.platform.MovePointer(m.px, m.py);
        world.DrawFrame();
        EXPECT_EQ(std::tuple(world.globe->pickCol, world.globe->pickRow), std::tuple(-1, -1));
        EXPECT_EQ(std::tuple(world.globe->pickLon, world.globe->pickColat), std::tuple(lon, colat));
    }
}

// The pick skips the full area test for cells whose widened box misses the
// pointer. That is only sound if no pixel outside the widened box is ever held
// by a cell, rounding included: check every pixel in a band around the box of
// every drawn cell, for views with thin cells at the rim and the poles, tiny
// radii and the far half.
TEST_F(PickingTest, NoPixelOutsideACellsWidenedBoxIsHeldByIt) {
    const struct {
        int rotLon, rotColat, radius;
    } views[] = {{0, 0, 120}, {30, 0, 120}, {1, 1, 1},   {0, 0, 2},     {7, 3, 5},
                 {0, 180, 120}, {179, 0, 400}, {90, 90, 240}, {45, 315, 60}, {359, 359, 33}};
    constexpr int BAND = 8;
    for (const auto& view : views) {
        SCOPED_TRACE(::testing::Message() << view.rotLon << ", " << view.rotColat << ", radius " << view.radius);
        world.View(view.rotLon, view.rotColat, view.radius);
        for (const GlQuad& quad : world.DrawFrame()) {
            CornerBuffer corners;
            for (std::size_t v = 0; v < 4; ++v) corners[v] = {quad.vertices[v].x, quad.vertices[v].y};
            const auto [minX, maxX] = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
            const auto [minY, maxY] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
            for (int y = static_cast<int>(std::floor(minY)) - BAND; y <= static_cast<int>(std::ceil(maxY)) + BAND; ++y) {
                for (int x = static_cast<int>(std::floor(minX)) - BAND; x <= static_cast<int>(std::ceil(maxX)) + BAND;
                     ++x) {
                    const ScreenPoint p{static_cast<float>(x), static_cast<float>(y)};
                    if (CellBoxNearPoint(corners, p)) continue;
                    ASSERT_FALSE(CellHoldsPoint(corners, p)) << "pixel " << x << ", " << y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace orbitraid::testing
