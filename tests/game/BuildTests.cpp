/*
 * Checks how a player's Build call charges money, marks a tile and claims the 7 x 7 block around
 * it. Each test paints tiles into a fresh PlayerWorld, sets a side's money and people where they
 * matter, makes the call, then reads back the tile codes, the people and the player's record. The
 * expected blocks come mostly from ClaimBlockAround, which is itself compared with a block written
 * out by hand. A claimed tile brings 100 people, so a block of free land round its centre adds 48
 * x 100 = 4800.
 */
#include <climits>

#include "NeighbourTable.h"
#include "PlayerFixture.h"

namespace orbitraid::testing {
namespace {

// The 7 x 7 block a building claims around its tile.
TileSet ClaimBlockAround(int col, int row) { return BlockAround(col, row, 3); }

class BuildTest : public ::testing::Test {
protected:
    // GoogleTest constructs the fixture anew for each test and each parameter, so painted tiles
    // and changed totals never carry over.
    PlayerWorld world;
};

TEST_F(BuildTest, StartClaimsColourBothTerritoriesForFree) {
    world.ClaimStartTiles();

    struct Side {
        const TPlayer& player;
        int col;
        int code;
    };
    for (const Side& side : {Side{world.computer, 42, TILE_SIDE1}, Side{world.human, 8, TILE_SIDE0}}) {
        SCOPED_TRACE(side.code);
        TileSet expected = ClaimBlockAround(side.col, 10);
        EXPECT_EQ(world.TilesWithCode(side.code), expected);
        // The centre is the one tile of the block that gains no people, which is why the totals
        // below are 4800 and not 4900.
        EXPECT_EQ(world.Pop(side.col, 10), 0) << "the start tile itself houses nobody";
        expected.erase({side.col, 10});
        for (const auto& [col, row] : expected) EXPECT_EQ(world.Pop(col, row), 100);
        EXPECT_EQ(side.player.population, 4800);
        EXPECT_EQ(side.player.peakPopulation, 4800);
        EXPECT_EQ(side.player.capital, 4000);
        EXPECT_TRUE(side.player.buildings.empty());
    }
}

struct PriceCase {
    int kind;
    int capital;
    int result;
    bool built;
};

// BuildTest already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class BuildPriceTest : public BuildTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(BuildPriceTest, PaysExactlyThePriceOrChangesNothing) {
    const PriceCase& c = GetParam();
    world.Paint(20, 16, TILE_SIDE0, 100);
    world.human.capital = c.capital;
    // These 100 people are the ones painted on the tile; the 48 claims around it bring both totals
    // to 4900.
    world.human.population = 100;
    world.human.peakPopulation = 100;

    EXPECT_EQ(world.human.Build(20, 16, c.kind), c.result);

    if (c.built) {
        // Built cases have kind 0 or above, so the cast gives a valid index into the prices.
        EXPECT_EQ(world.human.capital, c.capital - BUILD_COSTS[static_cast<std::size_t>(c.kind)]);
        ASSERT_EQ(world.human.buildings.size(), 1u);
        const TBuilding& record = *world.human.buildings.front();
        EXPECT_EQ(record.kind, c.kind);
        EXPECT_EQ(record.charge, 0);
        EXPECT_EQ(record.col, 20);
        EXPECT_EQ(record.row, 16);
        EXPECT_EQ(world.Code(20, 16), c.kind + 4);
        EXPECT_EQ(world.Pop(20, 16), 100) << "re-marking leaves the tile's people where they are";
        EXPECT_EQ(world.human.population, 4900);
        EXPECT_EQ(world.human.peakPopulation, 4900);
    } else {
        EXPECT_EQ(world.human.capital, c.capital);
        EXPECT_TRUE(world.human.buildings.empty());
        EXPECT_EQ(world.Code(20, 16), TILE_SIDE0);
        EXPECT_EQ(world.TilesWithCode(TILE_SIDE0).size(), 1u) << "nothing claimed";
        EXPECT_EQ(world.human.population, 100);
        EXPECT_EQ(world.human.peakPopulation, 100);
    }
}

// Each price is tried exactly and one short of it: 1000 builds a well and leaves 0, while 999 is
// refused with result 0.
INSTANTIATE_TEST_SUITE_P(Prices, BuildPriceTest,
                         ::testing::Values(PriceCase{KIND_WELL, 1000, 1, true}, PriceCase{KIND_WELL, 999, 0, false},
                                           PriceCase{KIND_SILO, 5000, 1, true}, PriceCase{KIND_SILO, 4999, 0, false},
                                           PriceCase{KIND_WELL, 0, 0, false}));

struct RefusedCase {
    const char* what;
    int code;
    int kind;
    // A result of 1 does not mean something was built: an unsuitable tile gives 1 and a kind out
    // of range gives 0, both without any change.
    int result;
};

class BuildRefusedTest : public BuildTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(BuildRefusedTest, ChangesNothing) {
    const RefusedCase& c = GetParam();
    world.Paint(30, 20, c.code, 100);
    // More than the dearest building costs (5000), so lack of money can't be what refuses the
    // call.
    world.human.capital = 9000;

    EXPECT_EQ(world.human.Build(30, 20, c.kind), c.result) << c.what;

    EXPECT_EQ(world.human.capital, 9000);
    EXPECT_TRUE(world.human.buildings.empty());
    EXPECT_EQ(world.Code(30, 20), c.code);
    EXPECT_EQ(world.Pop(30, 20), 100);
    EXPECT_EQ(world.TilesWithCode(TILE_SIDE0).size(), c.code == TILE_SIDE0 ? 1u : 0u) << "nothing claimed";
    EXPECT_EQ(world.human.population, 0);
    EXPECT_EQ(world.human.peakPopulation, 0);
}

// The bad kinds stand on own land, so the kind alone refuses them. INT_MIN and INT_MAX would index
// far outside the prices, and INT_MAX + 4 would overflow, if the kind were used before its range
// is checked.
INSTANTIATE_TEST_SUITE_P(
    NotOwnPlainTerritory, BuildRefusedTest,
    ::testing::Values(RefusedCase{"free land", TILE_FREE, KIND_WELL, 1}, RefusedCase{"blocked", TILE_BLOCKED, KIND_WELL, 1},
                      RefusedCase{"enemy land", TILE_SIDE1, KIND_SILO, 1}, RefusedCase{"a well", TILE_WELL, KIND_WELL, 1},
                      RefusedCase{"a silo", TILE_SILO, KIND_SILO, 1},
                      RefusedCase{"start mark on a well", TILE_WELL, -2, 1},
                      RefusedCase{"kind -3", TILE_SIDE0, -3, 0}, RefusedCase{"kind 2 (the prospect fee)", TILE_SIDE0, 2, 0},
                      RefusedCase{"kind INT_MIN", TILE_SIDE0, INT_MIN, 0},
                      RefusedCase{"kind INT_MAX", TILE_SIDE0, INT_MAX, 0}));

TEST_F(BuildTest, ClaimsOnlyFreeTilesAndRaisesThePeakWithEachClaim) {
    // Around (20, 16): a column of blocked land, some enemy land, a foreign
    // well and two own tiles already claimed.
    world.Paint(20, 16, TILE_SIDE0);
    world.PaintRect(17, 17, 13, 19, TILE_BLOCKED);
    world.PaintRect(23, 23, 13, 15, TILE_SIDE1, 100);
    world.Paint(22, 18, TILE_WELL, 100);
    world.Paint(19, 16, TILE_SIDE0, 100);
    world.Paint(21, 16, TILE_SIDE0, 100);
    world.human.population = 200;
    world.human.peakPopulation = 900;

    ASSERT_EQ(world.human.Build(20, 16, KIND_WELL), 1);

    // The 48 tiles around the centre less 7 blocked, 3 enemy, 1 well and 2 own leave 35 claims, so
    // 200 people become 3700, past the old peak of 900.
    const int claimed = 48 - 7 - 3 - 1 - 2;
    EXPECT_EQ(world.human.population, 200 + 100 * claimed);
    EXPECT_EQ(world.human.peakPopulation, 200 + 100 * claimed);
    EXPECT_EQ(world.Code(17, 13), TILE_BLOCKED);
    EXPECT_EQ(world.Code(23, 14), TILE_SIDE1);
    EXPECT_EQ(world.Code(22, 18), TILE_WELL);
    EXPECT_EQ(world.Code(20, 16), TILE_WELL);
    EXPECT_EQ(world.Code(18, 13), TILE_SIDE0);
    EXPECT_EQ(world.Pop(18, 13), 100);
    EXPECT_EQ(world.Code(20, 20), TILE_FREE) << "row offset 4 is outside the block";
    EXPECT_EQ(world.Code(24, 16), TILE_FREE) << "column offset 4 is outside the block";
}

TEST_F(BuildTest, PeakOnlyRisesPastItsOldValue) {
    world.Paint(20, 16, TILE_SIDE0);
    world.human.population = 0;
    world.human.peakPopulation = 9000;

    world.human.Build(20, 16, KIND_WELL);

    EXPECT_EQ(world.human.population, 4800);
    EXPECT_EQ(world.human.peakPopulation, 9000);
}

TEST_F(BuildTest, BuildingWithNothingLeftToClaimStillPaysAndRecords) {
    world.PaintRect(17, 23, 13, 19, TILE_BLOCKED);
    // Painted over the blocked block, so order matters: eight own tiles with 100 people each match
    // the 800 set below, and the centre is repainted without a count.
    world.PaintRect(19, 21, 15, 17, TILE_SIDE1, 100);
    world.Paint(20, 16, TILE_SIDE1);
    world.computer.capital = 5200;
    world.computer.population = 800;
    world.computer.peakPopulation = 800;

    EXPECT_EQ(world.computer.Build(20, 16, KIND_SILO), 1);

    EXPECT_EQ(world.computer.capital, 200);
    EXPECT_EQ(world.computer.buildings.size(), 1u);
    EXPECT_EQ(world.Code(20, 16), TILE_SILO);
    EXPECT_EQ(world.computer.population, 800);
    EXPECT_EQ(world.computer.peakPopulation, 800);
}

struct EdgeCase {
    int col;
    int row;
};

class BuildEdgeTest : public BuildTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(BuildEdgeTest, BlockWrapsAcrossTheSeamAndOverThePoles) {
    const auto [col, row] = GetParam();
    world.Paint(col, row, TILE_SIDE1);

    ASSERT_EQ(world.computer.Build(col, row, -1), 1);

    const TileSet expected = ClaimBlockAround(col, row);
    // A set merges duplicates, so 49 entries prove that the wrapped block has 48 separate
    // neighbours, which the total of 4800 relies on.
    ASSERT_EQ(expected.size(), 49u) << "the block never reaches the same tile twice";
    EXPECT_EQ(world.TilesWithCode(TILE_SIDE1), expected);
    EXPECT_EQ(world.computer.population, 4800);
}

// Column 62 crosses the seam, rows 0, 1, 2 and 30 cross a pole, and 1/0 and 63/31 cross both.
INSTANTIATE_TEST_SUITE_P(Seams, BuildEdgeTest,
                         ::testing::Values(EdgeCase{62, 15}, EdgeCase{1, 0}, EdgeCase{10, 1}, EdgeCase{40, 30},
                                           EdgeCase{63, 31}, EdgeCase{0, 2}));

TEST_F(BuildTest, BlockAtColumn62CoversColumns59To1OfRows12To18) {
    // Worked out by hand, as a check on the table-driven oracle above.
    TileSet expected;
    for (int col : {59, 60, 61, 62, 63, 0, 1}) {
        for (int row = 12; row <= 18; ++row) expected.insert({col, row});
    }
    EXPECT_EQ(ClaimBlockAround(62, 15), expected);
    world.Paint(62, 15, TILE_SIDE0);
    world.human.Build(62, 15, -2);
    EXPECT_EQ(world.TilesWithCode(TILE_SIDE0), expected);
}

TEST_F(BuildTest, BlockPastTheTopPoleReachesTheFarHalf) {
    world.Paint(10, 0, TILE_SIDE0);
    world.human.Build(10, 0, -2);
    // Row offsets -1..-3 land half a turn round, on rows 1..3.
    for (int col = 39; col <= 45; ++col) {
        EXPECT_EQ(world.Code(col, 0), TILE_FREE) << col;
        for (int row = 1; row <= 3; ++row) EXPECT_EQ(world.Code(col, row), TILE_SIDE0) << col << "," << row;
    }
    EXPECT_EQ(world.Code(42, 4), TILE_FREE);
}

}  // namespace
}  // namespace orbitraid::testing
