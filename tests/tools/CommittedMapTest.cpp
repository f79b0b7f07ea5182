// The world in assets/map.txt, checked for what the game relies on and for
// what makes it fair.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include "MapText.h"
#include "globe/Tiles.h"
#include "players/TPlayer.h"

namespace orbitraid {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Start {
    const char* side;
    TGridPos tile;
};
constexpr Start STARTS[] = {{"human", HUMAN_START_TILE}, {"computer", COMPUTER_START_TILE}};

class CommittedMap : public ::testing::Test {
protected:
    static void SetUpTestSuite() { map_ = new Bytes(mapconv::ReadMapText(ORBITRAID_ASSETS_DIR "/map.txt")); }
    static void TearDownTestSuite() {
        delete map_;
        map_ = nullptr;
    }

    static int Code(TGridPos tile) { return (*map_)[tile.row * GRID_COLUMNS + tile.col]; }

    // The 7 x 7 block a Build claims around a tile, without the tile itself.
    static std::vector<TGridPos> Neighbours(TGridPos centre) {
        std::vector<TGridPos> tiles;
        for (const TGridPos& tile : NeighbourhoodBlock<CLAIM_REACH>(centre.col, centre.row)) {
            if (tile != centre) tiles.push_back(tile);
        }
        return tiles;
    }

    // The free land a side could come to own from its start by building on
    // its own land again and again: each building claims the free tiles of
    // its 7 x 7 block.
    static std::set<std::pair<int, int>> ClaimableFrom(TGridPos start) {
        std::set<std::pair<int, int>> owned{{start.col, start.row}};
        std::vector<TGridPos> open{start};
        while (!open.empty()) {
            const TGridPos here = open.back();
            open.pop_back();
            for (const TGridPos next : Neighbours(here)) {
                if (Code(next) == TILE_FREE && owned.insert({next.col, next.row}).second) open.push_back(next);
            }
        }
        return owned;
    }

    static Bytes* map_;
};

Bytes* CommittedMap::map_ = nullptr;

TEST_F(CommittedMap, HoldsOnlyFreeLandAndBlockedTiles) {
    ASSERT_EQ(map_->size(), 2048u);
    for (std::size_t k = 0; k < map_->size(); ++k) {
        EXPECT_LE((*map_)[k], TILE_BLOCKED) << "tile (" << k % 64 << ", " << k / 64 << ")";
    }
}

TEST_F(CommittedMap, EachStartHasItsWholeBlockFree) {
    for (const Start& start : STARTS) {
        for (const TGridPos tile : Neighbours(start.tile)) {
            EXPECT_EQ(Code(tile), TILE_FREE) << start.side << " start block, tile (" << tile.col << ", " << tile.row << ")";
        }
        EXPECT_EQ(Code(start.tile), TILE_FREE) << start.side << " start tile";
    }
}

TEST_F(CommittedMap, HasLandOnTheFarHalfAndAtBothPoles) {
    int farHalf = 0;
    for (int row = 0; row < GRID_ROWS; ++row) {
        for (int col = 32; col < GRID_COLUMNS; ++col) farHalf += Code({col, row}) == TILE_FREE;
    }
    EXPECT_GE(farHalf, 200);
    for (const int row : {0, 1, 30, 31}) {
        int land = 0;
        for (int col = 0; col < GRID_COLUMNS; ++col) land += Code({col, row}) == TILE_FREE;
        EXPECT_GE(land, 8) << "row " << row;
    }
}

TEST_F(CommittedMap, BothSidesCanGrowOverTheSameLargeStretchOfLand) {
    const auto human = ClaimableFrom(STARTS[0].tile);
    const auto computer = ClaimableFrom(STARTS[1].tile);
    const auto land = std::count(map_->begin(), map_->end(), TILE_FREE);
    EXPECT_EQ(human.size(), computer.size());
    EXPECT_GE(human.size(), static_cast<std::size_t>(land / 2));
    // Room that is each side's own at first: the free land within 7 tiles of each start.
    int near[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        for (int dc = -7; dc <= 7; ++dc) {
            for (int dr = -7; dr <= 7; ++dr) {
                near[k] += Code(LatticeToTile(STARTS[k].tile.col + 64 + dc, STARTS[k].tile.row + 64 + dr)) == TILE_FREE;
            }
        }
    }
    EXPECT_EQ(near[0], near[1]);
    EXPECT_GE(near[0], 120);
}

TEST_F(CommittedMap, BuildOutputIsTheConvertedPicture) {
    std::ifstream in(ORBITRAID_BUILD_DIR "/map", std::ios::binary);
    ASSERT_TRUE(in) << "the build did not write " << ORBITRAID_BUILD_DIR "/map";
    const Bytes built{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(built, *map_);
}

}  // namespace
}  // namespace orbitraid
