#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "GlobeFixture.h"
#include "GlobeReference.h"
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

struct PickCase {
    const char* what;
    reference::View view;
    int px, py;
    int i, j;  // the lattice cell under the pointer; -1 for none
};

// Where the pointer lies well inside a cell, the cell is the one the inverse
// of the projection finds for the pointer (worked out with acos, not with the
// drawn quads); on the edges between cells it is what the rounded areas of
// the pick's rule decide. A pick takes the tile the cell shows and the
// angles of the cell's centre; a miss keeps the angles of the last hit.
const PickCase PICK_CASES[] = {
    {"left above the centre", {0, 0, 120}, 150, 110, 15, 15},
    {"upper left", {0, 0, 120}, 100, 60, 9, 10},
    {"lower half", {0, 0, 120}, 130, 200, 12, 23},
    {"the title's first rotation", {30, 0, 120}, 150, 110, 9, 15},
    {"the far half, upside down", {0, 180, 120}, 150, 10, 13, 36},
    {"tilted and zoomed in", {30, 45, 250}, 60, 130, 6, 8},
    {"tilted, lower half", {30, 45, 250}, 130, 200, 9, 11},
    {"a pole facing the viewer", {90, 90, 250}, 100, 60, 61, 61},
    {"beside the pole, across the seam", {90, 90, 250}, 240, 100, 3, 63},
    {"below the pole", {90, 90, 250}, 130, 200, 62, 3},
    {"past a whole turn", {183, 270, 120}, 100, 60, 41, 26},
    {"past a whole turn, far half", {183, 270, 120}, 200, 170, 51, 36},
    {"a quarter turn, tilted", {90, 45, 120}, 130, 200, 60, 15},
    {"the back, zoomed in", {183, 0, 250}, 60, 130, 43, 16},
    {"upside down, far half", {0, 270, 250}, 130, 200, 14, 35},
    {"on the meridian: the rounded areas take the right-hand cell", {0, 0, 120}, 160, 30, 16, 7},
    {"on the meridian: here neither cell", {0, 0, 120}, 160, 60, -1, -1},
    {"on the equator: the rounded areas take the cell below", {30, 45, 250}, 20, 120, 4, 8},
    {"on the equator: here neither cell", {0, 0, 120}, 150, 120, -1, -1},
    {"the corner four cells share", {0, 0, 120}, 160, 120, -1, -1},
    {"outside the disc", {0, 0, 120}, 5, 5, -1, -1},
    {"beside the rim on the equator", {0, 0, 120}, 20, 120, -1, -1},
    {"a globe of radius 0", {0, 0, 0}, 160, 120, -1, -1},
};

TEST_F(PickingTest, PointerPicksTheCellUnderItAndItsCentre) {
    world.globe->pickLon = 1.5f;
    world.globe->pickColat = 2.5f;
    for (const PickCase& c : PICK_CASES) {
        SCOPED_TRACE(c.what);
        world.View(c.view.rotLon, c.view.rotColat, c.view.radius);
        world.platform.MovePointer(c.px, c.py);
        const float lonBefore = world.globe->pickLon;
        const float colatBefore = world.globe->pickColat;
        world.DrawFrame();

        const reference::Pick expected{c.i, c.j};
        ASSERT_EQ(reference::PickedCell(reference::Frame(c.view), c.px, c.py), expected) << "the reference disagrees";
        if (c.i < 0) {
            EXPECT_EQ(std::tuple(world.globe->pickCol, world.globe->pickRow), std::tuple(-1, -1));
            EXPECT_EQ(std::tuple(world.globe->pickLon, world.globe->pickColat), std::tuple(lonBefore, colatBefore));
            continue;
        }
        const reference::Tile tile = reference::TileOfCell(c.i, c.j);
        EXPECT_EQ(std::tuple(world.globe->pickCol, world.globe->pickRow), std::tuple(tile.col, tile.row));
        // The cell's centre, whatever the rotation: (n + 1/2) * 45/8 degrees is exact in a float.
        EXPECT_EQ(world.globe->pickLon, static_cast<float>((2 * c.i + 1) * 45) / 16);
        EXPECT_EQ(world.globe->pickColat, static_cast<float>((2 * c.j + 1) * 45) / 16);
    }
}

// The triangle test against the rule at every pixel in and around the drawn
// cells, for both triangles of each: the pixels on shared edges and corners,
// where only the rounding of the areas decides, included.
TEST_F(PickingTest, TriangleTestFollowsTheRuleAtEveryPixelNearEachCell) {
    const reference::View views[] = {{0, 0, 120}, {30, 45, 250}, {183, 270, 120}, {90, 90, 7}};
    for (const reference::View& view : views) {
        SCOPED_TRACE(::testing::Message() << view.rotLon << ", " << view.rotColat << ", radius " << view.radius);
        for (const reference::Cell& cell : reference::Frame(view)) {
            const auto& [v0, v1, v2, v3] = cell.vertices;
            const auto [minX, maxX] = std::minmax({v0.x, v1.x, v2.x, v3.x});
            const auto [minY, maxY] = std::minmax({v0.y, v1.y, v2.y, v3.y});
            for (int y = static_cast<int>(std::floor(minY)) - 1; y <= static_cast<int>(std::ceil(maxY)) + 1; ++y) {
                for (int x = static_cast<int>(std::floor(minX)) - 1; x <= static_cast<int>(std::ceil(maxX)) + 1; ++x) {
                    const auto px = static_cast<float>(x);
                    const auto py = static_cast<float>(y);
                    ASSERT_EQ(TGlobe::PointInTriangle(px, py, v0.x, v0.y, v1.x, v1.y, v3.x, v3.y),
                              reference::PointInTriangle(px, py, v0.x, v0.y, v1.x, v1.y, v3.x, v3.y))
                        << "upper triangle of cell (" << cell.i << ", " << cell.j << ") at " << x << ", " << y;
                    ASSERT_EQ(TGlobe::PointInTriangle(px, py, v1.x, v1.y, v3.x, v3.y, v2.x, v2.y),
                              reference::PointInTriangle(px, py, v1.x, v1.y, v3.x, v3.y, v2.x, v2.y))
                        << "lower triangle of cell (" << cell.i << ", " << cell.j << ") at " << x << ", " << y;
                }
            }
        }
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
