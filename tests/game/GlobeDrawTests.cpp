#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "GlobeFixture.h"
#include "GlobeReference.h"
#include "globe/Projection.h"
#include "platform/core/Random.h"

namespace orbitraid::testing {
namespace {

// Tile codes scattered without a pattern that a wrong column or row could
// repeat, so the texture of each drawn cell tells which tile it showed.
void ScatterCodes(TGlobe& globe) {
    // The standard fixes this engine's sequence for a given seed, so a failing quad number stands
    // for the same tile code on another platform too. Standard distributions have no such
    // guarantee, which is a reason to keep the plain modulo below.
    std::minstd_rand codes(7);
    for (auto& column : globe.tiles) {
        for (auto& tile : column) tile[LAYER_CODE] = static_cast<int>(codes() % TILE_CODE_COUNT);
    }
}

int CodeOfCell(const TGlobe& globe, const reference::Cell& cell) {
    const reference::Tile tile = reference::TileOfCell(cell.i, cell.j);
    return globe.Tile(tile.col, tile.row, LAYER_CODE);
}

// The order the cells reach the screen in: grouped by their tile's code,
// the codes ascending, and within a group in the lattice order.
std::vector<reference::Cell> InDrawingOrder(const TGlobe& globe, std::vector<reference::Cell> cells) {
    std::stable_sort(cells.begin(), cells.end(), [&](const reference::Cell& a, const reference::Cell& b) {
        return CodeOfCell(globe, a) < CodeOfCell(globe, b);
    });
    return cells;
}

// Every quad of a frame against the reference: the same cells in the drawing
// order, each bound to the texture of its tile, with its corners exactly the
// projection stored as floats and its texture laid upright.
void ExpectFrameAsReference(const TGlobe& globe, const std::vector<GlQuad>& drawn,
                            const std::vector<reference::Cell>& latticeOrder) {
    const std::vector<reference::Cell> expected = InDrawingOrder(globe, latticeOrder);
    ASSERT_EQ(drawn.size(), expected.size());
    constexpr float UV[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (std::size_t q = 0; q < drawn.size(); ++q) {
        const reference::Cell& cell = expected[q];
        const auto where = [&] {
            return ::testing::Message() << "quad " << q << ", lattice cell (" << cell.i << ", " << cell.j << ")";
        };
        ASSERT_EQ(drawn[q].texture, TERRAIN_TEXTURE_BASE + static_cast<unsigned>(CodeOfCell(globe, cell))) << where();
        ASSERT_EQ(drawn[q].vertices.size(), 4u) << where();
        for (std::size_t v = 0; v < 4; ++v) {
            const GlVertex& vertex = drawn[q].vertices[v];
            ASSERT_TRUE(reference::StoredFrom(vertex.x, cell.vertices[v].exactX)) << where() << ", V" << v << " x";
            ASSERT_TRUE(reference::StoredFrom(vertex.y, cell.vertices[v].exactY)) << where() << ", V" << v << " y";
            ASSERT_EQ(std::tuple(vertex.z, vertex.u, vertex.v), std::tuple(0.f, UV[v][0], UV[v][1])) << where() << ", V" << v;
        }
    }
}

class GlobeDrawTest : public ::testing::Test {
protected:
    // gtest constructs a new fixture for each test, so tile codes and views set in one test do not
    // reach the next.
    GlobeWorld world;
};

TEST_F(GlobeDrawTest, QuadCountFollowsTheRotation) {
    const struct {
        int rotLon, rotColat, radius;
        std::size_t quads;
    } cases[] = {
        {0, 0, 120, 1024},    // i and j 0..31; the lines at exactly 180 pass
        {30, 0, 120, 992},    // i 59..63 and 0..25
        {0, 180, 120, 1024},  // the far half, j 32..63
        {0, 0, 0, 1024},      // still emitted at radius 0
        {158, 0, 120, 992},   // a line at 180.5 is past the rim
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rotLon << ", " << c.rotColat << ", " << c.radius);
        world.View(c.rotLon, c.rotColat, c.radius);
        EXPECT_EQ(world.DrawFrame().size(), c.quads);
    }
}

TEST_F(GlobeDrawTest, CellFifteenFifteenIsTheQuadLeftAboveTheCentre) {
    world.globe->tiles[15][15][LAYER_CODE] = TILE_WELL;
    const std::vector<GlQuad> quads = world.DrawFrame();
    ASSERT_EQ(quads.size(), 1024u);
    // Every other tile is free land, code 0: the well's group of one comes last.
    const GlQuad& cell = quads.back();
    EXPECT_EQ(cell.texture, TERRAIN_TEXTURE_BASE + TILE_WELL);
    const float expected[4][4] = {
        {148.29f, 108.24f, 0, 0}, {160, 108.24f, 1, 0}, {160, 120, 1, 1}, {148.24f, 120, 0, 1}};
    ASSERT_EQ(cell.vertices.size(), 4u);
    for (int v = 0; v < 4; ++v) {
        EXPECT_NEAR(cell.vertices[v].x, expected[v][0], 0.01) << v;
        EXPECT_NEAR(cell.vertices[v].y, expected[v][1], 0.01) << v;
        EXPECT_EQ(cell.vertices[v].z, 0.0f);
        EXPECT_EQ(cell.vertices[v].u, expected[v][2]) << v;
        EXPECT_EQ(cell.vertices[v].v, expected[v][3]) << v;
    }
    // Cell (0, 0), the first of the free land's group, meets the top pole
    // with both its upper corners.
    EXPECT_EQ(std::tuple(quads[0].vertices[0].x, quads[0].vertices[0].y), std::tuple(160.f, 0.f));
    EXPECT_EQ(std::tuple(quads[0].vertices[1].x, quads[0].vertices[1].y), std::tuple(160.f, 0.f));
}

TEST_F(GlobeDrawTest, TheFarHalfShowsTheTilesHalfATurnRound) {
    for (int col = 0; col < 64; ++col) {
        for (int row = 0; row < 32; ++row) world.globe->tiles[col][row][LAYER_CODE] = (col + 2 * row) % 6;
    }
    world.View(0, 180, 120);
    const std::vector<GlQuad> quads = world.DrawFrame();
    const std::vector<reference::Cell> order = InDrawingOrder(*world.globe, reference::Frame({0, 180, 120}));
    ASSERT_EQ(quads.size(), order.size());
    const auto quadOfCell = [&](int i, int j) -> const GlQuad& {
        for (std::size_t q = 0; q < order.size(); ++q) {
            if (order[q].i == i && order[q].j == j) return quads[q];
        }
        throw std::logic_error("cell not drawn");
    };
    EXPECT_EQ(quadOfCell(0, 32).texture, TERRAIN_TEXTURE_BASE + (32 + 0) % 6) << "cell (0, 32) is tile (32, 0)";
    EXPECT_EQ(quadOfCell(0, 33).texture, TERRAIN_TEXTURE_BASE + (32 + 2 * 31) % 6) << "cell (0, 33) is tile (32, 31)";
    EXPECT_EQ(quadOfCell(5, 63).texture, TERRAIN_TEXTURE_BASE + (37 + 2 * 1) % 6) << "cell (5, 63) is tile (37, 1)";
    EXPECT_LT(quadOfCell(0, 32).vertices[0].y, quadOfCell(0, 33).vertices[0].y) << "row 31 lies below row 0";
}

// The cells reach GL as one interleaved client array, x y u v per vertex,
// two triangles a cell, with one bind and one glDrawArrays per tile code in
// view, the codes ascending; codes not in view are never bound, and the
// arrays are switched off again for whatever draws next.
TEST_F(GlobeDrawTest, CellsAreOneBindAndOneDrawPerTileCodeInView) {
    const struct {
        const char* name;
        std::function<int(int col, int row)> code;
    } cases[] = {
        {"all six codes", [](int col, int row) { return (col + 2 * row) % 6; }},
        {"free land only", [](int, int) { return TILE_FREE; }},
        {"wells among silos", [](int col, int) { return col % 3 == 0 ? TILE_WELL : TILE_SILO; }},
        // The blocked tiles lie in columns 40..50, all behind the globe at (0, 0).
        {"a code out of view", [](int col, int) { return col >= 40 && col <= 50 ? TILE_BLOCKED : TILE_SIDE1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int col = 0; col < 64; ++col) {
            for (int row = 0; row < 32; ++row) world.globe->tiles[col][row][LAYER_CODE] = c.code(col, row);
        }
        world.View(0, 0, 120);
        world.DrawFrame();
        std::array<int, TILE_CODE_COUNT> cellsOfCode{};
        for (const reference::Cell& cell : reference::Frame({0, 0, 120})) ++cellsOfCode[CodeOfCell(*world.globe, cell)];

        std::vector<std::pair<std::string, std::vector<double>>> expected = {
            {"glEnableClientState", {GL_VERTEX_ARRAY}},
            {"glEnableClientState", {GL_TEXTURE_COORD_ARRAY}},
            {"glVertexPointer", {2, GL_FLOAT, 16}},
            {"glTexCoordPointer", {2, GL_FLOAT, 16}},
        };
        int first = 0;
        for (int code = 0; code < TILE_CODE_COUNT; ++code) {
            if (cellsOfCode[code] == 0) continue;
            expected.push_back({"glBindTexture", {GL_TEXTURE_2D, TERRAIN_TEXTURE_BASE + static_cast<double>(code)}});
            expected.push_back({"glDrawArrays", {GL_TRIANGLES, static_cast<double>(first), 6.0 * cellsOfCode[code]}});
            first += 6 * cellsOfCode[code];
        }
        expected.push_back({"glDisableClientState", {GL_TEXTURE_COORD_ARRAY}});
        expected.push_back({"glDisableClientState", {GL_VERTEX_ARRAY}});

        std::vector<std::pair<std::string, std::vector<double>>> made;
        for (const GlCall& call : GlRecording::Calls()) made.push_back({call.name, call.args});
        EXPECT_EQ(made, expected);
        ExpectFrameAsReference(*world.globe, world.DrawFrame(), reference::Frame({0, 0, 120}));
    }
}

// A run of cells of one code next to each other in the lattice order is split
// along V1-V3 when one of its cells reaches outside the 320 x 240 window, and
// along V0-V2 otherwise, as the GL split the quads of the cell-by-cell
// drawing.
TEST_F(GlobeDrawTest, CellsAreSplitAsTheirRunLiesInTheWindow) {
    ScatterCodes(*world.globe);
    const reference::View views[] = {{30, 0, 120}, {30, 0, 130}, {100, 60, 400}, {250, 320, 250}, {0, 0, 0}, {7, 7, 5000}};
    for (const reference::View& view : views) {
        SCOPED_TRACE(::testing::Message() << view.rotLon << ", " << view.rotColat << ", radius " << view.radius);
        const std::vector<reference::Cell> lattice = reference::Frame(view);
        std::vector<bool> clipped(lattice.size());
        for (std::size_t start = 0, end = 0; start < lattice.size(); start = end) {
            bool outside = false;
            for (end = start; end < lattice.size() && CodeOfCell(*world.globe, lattice[end]) == CodeOfCell(*world.globe, lattice[start]); ++end) {
                for (const reference::Corner& corner : lattice[end].vertices) {
                    outside = outside || corner.x < 0 || corner.x > 320 || corner.y < 0 || corner.y > 240;
                }
            }
            for (std::size_t k = start; k < end; ++k) clipped[k] = outside;
        }
        // The same cells in the drawing order, each with its run's split.
        std::vector<std::size_t> order(lattice.size());
        for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return CodeOfCell(*world.globe, lattice[a]) < CodeOfCell(*world.globe, lattice[b]);
        });

        world.View(view.rotLon, view.rotColat, view.radius);
        world.DrawFrame();
        const std::vector<CellQuad> cells = RecordedCells();
        ASSERT_EQ(cells.size(), lattice.size());
        std::size_t splitAlongV1V3 = 0;
        for (std::size_t q = 0; q < cells.size(); ++q) {
            const reference::Cell& cell = lattice[order[q]];
            ASSERT_EQ(cells[q].quad.vertices.size(), 4u) << "cell (" << cell.i << ", " << cell.j << ") is not two halves of a quad";
            EXPECT_EQ(cells[q].clippedSplit, clipped[order[q]]) << "cell (" << cell.i << ", " << cell.j << ")";
            splitAlongV1V3 += cells[q].clippedSplit ? 1 : 0;
        }
        // Inside the window at radius 120 and below; past it, some runs are not.
        EXPECT_EQ(splitAlongV1V3 == 0, view.radius <= 120) << splitAlongV1V3;
    }
}

TEST_F(GlobeDrawTest, LineAtExactlyHalfATurnIsVisibleAndJustPastItIsNot) {
    // Whole turns are taken off first, so 540 counts as 180 and 540.5 as 180.5. Negative angles
    // count as near: -1 passes although 359.9 does not.
    const struct {
        double angle;
        bool nearHalf;
    } cases[] = {{0, true},     {180, true},  {180.5, false}, {359.9, false}, {360, true},
                 {540, true},   {540.5, false}, {-1, true},   {-200, true}};
    for (const auto& c : cases) EXPECT_EQ(IsNearHalf(c.angle), c.nearHalf) << c.angle;

    // At rotLon 158 the longitude line 4 lies at 180.5, so column 3 is gone;
    // at 157 it lies at 179.5 and column 3 is drawn.
    ScatterCodes(*world.globe);
    for (const auto& [rotLon, column3Drawn] : {std::pair{157, true}, std::pair{158, false}}) {
        SCOPED_TRACE(rotLon);
        world.View(rotLon, 0, 120);
        const std::vector<GlQuad> drawn = world.DrawFrame();
        const float column3RightX = reference::Project(5.625L * 4 + rotLon, 5.625L * 16, 120).x;
        bool found = false;
        for (const GlQuad& quad : drawn) {
            for (const GlVertex& v : quad.vertices) found = found || v.x == column3RightX;
        }
        EXPECT_EQ(found, column3Drawn);
        ExpectFrameAsReference(*world.globe, drawn, reference::Frame({rotLon, 0, 120}));
    }
}

struct AnchorView {
    const char* name;
    reference::View view;
};

class GlobeAnchoredView : public GlobeDrawTest, public ::testing::WithParamInterface<AnchorView> {};

// Views chosen so that the angles reach past a whole turn, the far half of
// the lattice and the poles face the viewer, at the start radius, zoomed in
// and at radius 0: every corner of every cell must be the extended-precision
// projection rounded once to float.
TEST_P(GlobeAnchoredView, EveryCornerIsTheExactProjectionStoredAsAFloat) {
    const reference::View& view = GetParam().view;
    ScatterCodes(*world.globe);
    world.View(view.rotLon, view.rotColat, view.radius);
    ExpectFrameAsReference(*world.globe, world.DrawFrame(), reference::Frame(view));
}

// The names become part of the test names, so gtest needs them unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Views, GlobeAnchoredView,
                         ::testing::Values(AnchorView{"Start", {0, 0, 120}}, AnchorView{"Title", {30, 0, 120}},
                                           AnchorView{"TiltedZoomedIn", {30, 45, 250}},
                                           AnchorView{"PoleFacing", {90, 90, 250}},
                                           AnchorView{"QuarterTurnTilted", {90, 45, 120}},
                                           AnchorView{"FarHalfPastAWholeTurn", {183, 270, 120}},
                                           AnchorView{"BackZoomedIn", {183, 0, 250}},
                                           AnchorView{"BackTilted", {183, 45, 250}},
                                           AnchorView{"UpsideDownZoomedIn", {0, 270, 250}},
                                           AnchorView{"RadiusZero", {90, 90, 0}}),
                         [](const ::testing::TestParamInfo<AnchorView>& view) { return std::string(view.param.name); });

// The same for views spread over every rotation and radius, with the pointer
// anywhere: the drawing and the pick both follow the rules.
TEST_F(GlobeDrawTest, AnyViewDrawsAndPicksAsTheRulesSay) {
    ScatterCodes(*world.globe);
    struct View {
        int rotLon, rotColat, radius, px, py;
    };
    // The fixed views cover edges that the spread may miss: radius 0, negative rotations, and a
    // pointer at x 279, one pixel inside the rim at 160 + 120.
    std::vector<View> views = {{0, 0, 120, 150, 110},  {30, 0, 120, 100, 60},  {0, 180, 120, 150, 10},
                               {0, 0, 0, 160, 120},    {359, 359, 1, 160, 120}, {-30, -75, 77, 140, 95},
                               {180, 180, 333, 5, 5},  {90, 270, 121, 200, 200}, {158, 0, 120, 279, 120}};
    Random spread(99);
    for (int n = 0; n < 300; ++n) {
        // Braces evaluate their values left to right, so the draws happen in a defined order; as
        // function arguments they could be reordered and give other views. The odd branch yields
        // small radii such as 4 * 2 + 1 = 9, where a cell is at most about 0.9 pixels high.
        views.push_back({spread.Int(0, 359), spread.Int(0, 359), spread.Int(0, 2) == 0 ? spread.Int(0, 9) * 2 + 1 : spread.Int(0, 400),
                         spread.Int(0, 319), spread.Int(0, 239)});
    }
    for (const View& view : views) {
        SCOPED_TRACE(::testing::Message() << "view " << view.rotLon << ", " << view.rotColat << ", radius " << view.radius
                                          << ", pointer " << view.px << ", " << view.py);
        world.View(view.rotLon, view.rotColat, view.radius);
        world.platform.MovePointer(view.px, view.py);
        // Read before drawing, because a miss sets the picked column and row to -1 but leaves
        // these two angles as the previous view left them.
        const float lonBefore = world.globe->pickLon;
        const float colatBefore = world.globe->pickColat;
        const std::vector<reference::Cell> expected = reference::Frame({view.rotLon, view.rotColat, view.radius});
        ExpectFrameAsReference(*world.globe, world.DrawFrame(), expected);
        // Without this the loop would carry on after a mismatch and bury the first failure under
        // those of later views.
        if (::testing::Test::HasFatalFailure()) return;

        const reference::Pick pick = reference::PickedCell(expected, view.px, view.py);
        if (pick.i < 0) {
            EXPECT_EQ(std::tuple(world.globe->pickCol, world.globe->pickRow, world.globe->pickLon, world.globe->pickColat),
                      std::tuple(-1, -1, lonBefore, colatBefore));
        } else {
            const reference::Tile tile = reference::TileOfCell(pick.i, pick.j);
            // The angles come from the lattice cell and the column and row from the tile, so on
            // the far half they do not describe the same place.
            EXPECT_EQ(std::tuple(world.globe->pickCol, world.globe->pickRow, world.globe->pickLon, world.globe->pickColat),
                      std::tuple(tile.col, tile.row, reference::CellCentre(pick.i), reference::CellCentre(pick.j)));
        }
    }
}

// The two corners with the smallest y come first, left to right, then the other two right to left.
// In the slanted case (6, 4) and (0, 5) are the upper pair and become (0, 5), (6, 4). Corners with
// equal y, as where a cell meets a pole, are paired in their incoming order, so the sort by y has
// to be stable.
TEST(SortCorners, PutsCornersTopLeftTopRightBottomRightBottomLeft) {
    const struct {
        const char* name;
        CornerBuffer in;
        CornerBuffer out;
    } cases[] = {
        {"slot order of a front cell", {{{10, 20}, {10, 30}, {15, 20}, {15, 30}}}, {{{10, 20}, {15, 20}, {15, 30}, {10, 30}}}},
        {"already sorted", {{{10, 20}, {15, 20}, {15, 30}, {10, 30}}}, {{{10, 20}, {15, 20}, {15, 30}, {10, 30}}}},
        {"reversed", {{{15, 30}, {10, 30}, {15, 20}, {10, 20}}}, {{{10, 20}, {15, 20}, {15, 30}, {10, 30}}}},
        {"slanted", {{{0, 5}, {2, 9}, {6, 4}, {8, 8}}}, {{{0, 5}, {6, 4}, {8, 8}, {2, 9}}}},
        {"equal y keeps its order", {{{1, 0}, {2, 0}, {3, 0}, {4, 0}}}, {{{1, 0}, {2, 0}, {4, 0}, {3, 0}}}},
        {"pole and rim ties", {{{5, 0}, {3, 0}, {3, 0}, {5, 0}}}, {{{3, 0}, {5, 0}, {5, 0}, {3, 0}}}},
        {"all equal", {{{160, 120}, {160, 120}, {160, 120}, {160, 120}}}, {{{160, 120}, {160, 120}, {160, 120}, {160, 120}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, since the table is const and the sort rearranges the buffer it is given.
        CornerBuffer buffer = c.in;
        CornerBuffer& result = TGlobe::SortCorners(buffer);
        EXPECT_EQ(&result, &buffer) << "sorted in place";
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(std::tuple(buffer[k].x, buffer[k].y), std::tuple(c.out[k].x, c.out[k].y)) << "V" << k;
        }
    }
}

TEST(GlobeView, RotationWrapsAndZoomStaysPositive) {
    GlobeWorld world;
    TGlobe& globe = *world.globe;
    // Both axes share this table. The sum wraps at 360, so a turn of 358 goes two degrees back: 2
    // + 358 gives 0.
    const struct {
        int start, turn, end;
    } turns[] = {{0, 358, 358}, {2, 358, 0}, {350, 30, 20}, {359, 1, 0}, {0, 0, 0}};
    for (const auto& t : turns) {
        globe.rotLon = t.start;
        globe.RotateLon(t.turn);
        EXPECT_EQ(globe.rotLon, t.end) << t.start << " + " << t.turn;
        globe.rotColat = t.start;
        globe.RotateColat(t.turn);
        EXPECT_EQ(globe.rotColat, t.end) << t.start << " + " << t.turn;
    }
    // A sum below zero is mirrored, not clamped: 120 - 130 = -10 becomes 10, and 5 - 10 becomes 5.
    // Exactly 0 is kept as a radius.
    const struct {
        int start, zoom, end;
    } zooms[] = {{120, -40, 80}, {120, -130, 10}, {5, -10, 5}, {120, 10, 130}, {10, -10, 0}};
    for (const auto& z : zooms) {
        globe.radius = z.start;
        globe.Zoom(z.zoom);
        EXPECT_EQ(globe.radius, z.end) << z.start << " + " << z.zoom;
    }
}

}  // namespace
}  // namespace orbitraid::testing
