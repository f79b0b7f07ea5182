/*
 * Checks how LatticeToTile folds a 64 by 64 lattice of cells onto 64 columns of 32 rows. Polar
 * cells 0 to 31 keep their column and row; the rest move 32 columns round, with cell 32 on row 0
 * and cells 33 to 63 on rows 31 down to 1. Worked examples pin the edges and the steps across a
 * pole, and a sweep of the whole lattice then shows that no tile is missed or reached too often.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "globe/Tiles.h"

namespace orbitraid::testing {
namespace {

struct LatticeCase {
    int i, j;
    TGridPos tile;
};

TEST(LatticeToTile, FoldsTheFarHalfOntoTheOppositeColumns) {
    // Cell (40, 40) goes to column 72 - 64 = 8 and row 64 - 40 = 24. Indices past 63 wrap first:
    // (127, 127) becomes (63, 63), then column 95 - 64 = 31 and row 1.
    const LatticeCase cases[] = {
        {5, 31, {5, 31}},  {5, 32, {37, 0}}, {5, 33, {37, 31}}, {5, 63, {37, 1}},
        {5, 64, {5, 0}},   {70, 5, {6, 5}},  {40, 40, {8, 24}}, {0, 0, {0, 0}},
        {63, 32, {31, 0}}, {40, 63, {8, 1}}, {127, 127, {31, 1}},
    };
    for (const LatticeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cell (" << c.i << ", " << c.j << ")");
        EXPECT_EQ(LatticeToTile(c.i, c.j), c.tile);
    }
}

TEST(LatticeToTile, NeighboursAcrossBothPolesComeBackOnTheFarSide) {
    // (tile, row offset) -> tile reached, through the shifted neighbourhood form.
    struct Neighbour {
        int col, row, dc, dr;
        TGridPos tile;
    };
    const Neighbour cases[] = {
        {10, 31, 0, 1, {42, 0}},  {10, 31, 0, 2, {42, 31}}, {10, 31, 0, 3, {42, 30}},
        {10, 0, 0, -1, {42, 1}},  {10, 0, 0, -2, {42, 2}},  {10, 0, 0, -3, {42, 3}},
        {63, 0, 1, -1, {32, 1}},  {0, 31, -1, 1, {31, 0}},  {63, 15, 3, 0, {2, 15}},
        {40, 0, 2, -1, {10, 1}},  {62, 15, -3, 3, {59, 18}},
    };
    for (const Neighbour& n : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << n.col << ", " << n.row << ") + (" << n.dc << ", " << n.dr << ")");
        // Adding a whole turn of 64 keeps both indices from going negative, where % would give a
        // negative remainder. From (10, 0) with offset (0, -1) the call gets (74, 63), which wraps
        // to (10, 63) and folds to (42, 1).
        EXPECT_EQ(LatticeToTile(n.col + 64 + n.dc, n.row + 64 + n.dr), n.tile);
    }
}

TEST(LatticeToTile, EveryTileIsReachedFromExactlyTwoCells) {
    std::map<std::pair<int, int>, std::vector<std::pair<int, int>>> cellsOf;
    for (int i = 0; i < 64; ++i) {
        for (int j = 0; j < 64; ++j) {
            const TGridPos tile = LatticeToTile(i, j);
            ASSERT_GE(tile.col, 0);
            ASSERT_LT(tile.col, 64);
            ASSERT_GE(tile.row, 0);
            ASSERT_LT(tile.row, 32);
            cellsOf[{tile.col, tile.row}].push_back({i, j});
        }
    }
    // With the range checks above, 2048 distinct tiles can only be the whole grid.
    ASSERT_EQ(cellsOf.size(), 64u * 32u);
    for (const auto& [tile, cells] : cellsOf) {
        const auto [c, r] = tile;
        const std::pair<int, int> nearCell{c, r};
        // Row 0 needs its own case because 64 - 0 lies outside the lattice: tile (5, 0) is reached
        // from (5, 0) and (37, 32).
        const std::pair<int, int> farCell{(c + 32) % 64, r == 0 ? 32 : 64 - r};
        // The cells were visited in ascending order, so compare sorted.
        const auto expected = nearCell < farCell ? std::vector{nearCell, farCell} : std::vector{farCell, nearCell};
        EXPECT_EQ(cells, expected) << "tile (" << c << ", " << r << ")";
    }
}

}  // namespace
}  // namespace orbitraid::testing
