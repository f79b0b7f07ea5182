/*
 * Sets up a painted world, runs a side's Tick and compares its launch timer, building charges,
 * capital, building records and population with worked values. Tiles are painted and records added
 * before the tick, because Tick judges both people and buildings by what the tiles hold at that
 * moment. The timer, charge and building tests share a fixture whose population already equals its
 * tiles; the collapse tests start from an unclaimed world and play the computer's side. Tables
 * hold the values on both edges of a threshold, while single tests cover longer runs and lists of
 * several records.
 */
#include "PlayerFixture.h"

namespace orbitraid::testing {
namespace {

// A side with a healthy territory of 20 claimed tiles and a matching peak, so
// that a tick leaves its population alone unless a test changes that.
class TickTest : public ::testing::Test {
protected:
    TickTest() {
        // The bounds are inclusive: columns 30 to 33 and rows 20 to 24 make 4 x 5 = 20 tiles, and
        // 20 x 100 people give the 2000 set below. Change one and the others must follow, or the
        // first tick moves the population.
        world.PaintRect(30, 33, 20, 24, TILE_SIDE0, 100);
        player.population = 2000;
        player.peakPopulation = 2000;
    }

    PlayerWorld world;
    // Refers into `world`, so it must be declared after it: members are initialised in the order
    // of their declaration.
    TPlayer& player = world.human;
};

struct AlertCase {
    int before;
    int after;
};

class TickAlertTest : public TickTest, public ::testing::WithParamInterface<AlertCase> {};

// The timer loses one a tick and stops at 0. A negative value is brought up to 0 rather than
// counted further down, as -5 shows.
TEST_P(TickAlertTest, CountsDownToZeroAndStops) {
    player.launchTimer = GetParam().before;
    player.Tick();
    EXPECT_EQ(player.launchTimer, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Alert, TickAlertTest,
                         ::testing::Values(AlertCase{240, 239}, AlertCase{1, 0}, AlertCase{0, 0}, AlertCase{-5, 0}));

struct ChargeCase {
    const char* what;
    int kind;
    int charge;
    int oil;
    int chargeAfter;
    int capitalAfter;
};

class TickChargeTest : public TickTest, public ::testing::WithParamInterface<ChargeCase> {};

// A tick adds 2 to the charge. A well at 298 reaches 300 and waits; at 300 it would pass the
// limit, so it restarts at 0 and pays 100 if its tile holds oil, taking capital from 4000 to 4100.
// A silo is capped at 5000 instead, so 4999 gives 5000 and not 5001.
TEST_P(TickChargeTest, ChargesAndPaysAtTheThresholds) {
    const ChargeCase& c = GetParam();
    world.PaintOil(31, 22, c.oil);
    TBuilding& building = world.AddBuilding(player, c.kind, 31, 22, c.charge);

    player.Tick();

    EXPECT_EQ(building.charge, c.chargeAfter) << c.what;
    EXPECT_EQ(player.capital, c.capitalAfter) << c.what;
    EXPECT_EQ(player.buildings.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, TickChargeTest,
    ::testing::Values(ChargeCase{"new well", KIND_WELL, 0, OIL_DEPOSIT, 2, 4000},
                      ChargeCase{"well reaching 300 waits", KIND_WELL, 298, OIL_DEPOSIT, 300, 4000},
                      ChargeCase{"well passing 300 pays", KIND_WELL, 300, OIL_DEPOSIT, 0, 4100},
                      ChargeCase{"dry well cycles unpaid", KIND_WELL, 300, 0, 0, 4000},
                      ChargeCase{"any oil at all pays", KIND_WELL, 300, 1, 0, 4100},
                      ChargeCase{"silo filling", KIND_SILO, 4996, 0, 4998, 4000},
                      ChargeCase{"silo filling up", KIND_SILO, 4998, 0, 5000, 4000},
                      ChargeCase{"full silo held", KIND_SILO, 5000, 0, 5000, 4000},
                      ChargeCase{"odd charge capped", KIND_SILO, 4999, 0, 5000, 4000},
                      ChargeCase{"silo on oil earns nothing", KIND_SILO, 300, OIL_DEPOSIT, 302, 4000}));

// At 2 a tick the charge stands at 300 after 150 ticks, and tick 151 pays and resets it to 0. The
// second round starts from 0 again, hence 302.
TEST_F(TickTest, WellOnOilPaysEvery151Ticks) {
    world.PaintOil(31, 22);
    world.AddBuilding(player, KIND_WELL, 31, 22);
    std::vector<int> paidAt;
    for (int tick = 1; tick <= 302; ++tick) {
        const int before = player.capital;
        player.Tick();
        if (player.capital != before) paidAt.push_back(tick);
    }
    EXPECT_EQ(paidAt, (std::vector<int>{151, 302}));
    EXPECT_EQ(world.globe->Tile(31, 22, LAYER_OIL), OIL_DEPOSIT) << "the deposit is never used up";
}

TEST_F(TickTest, LostBuildingsLeaveWithoutSkippingTheNextRecord) {
    // Struck (free), struck, standing, taken over by another building, standing.
    world.PaintOilEverywhere();
    world.AddBuilding(player, KIND_WELL, 30, 20, 300);
    world.AddBuilding(player, KIND_WELL, 31, 20, 300);
    // This reference and `e` are still read after the tick has removed other records. That works
    // because the list holds pointers to the buildings, so removing a neighbour does not move
    // them.
    const TBuilding& c = world.AddBuilding(player, KIND_WELL, 32, 20, 300);
    world.AddBuilding(player, KIND_WELL, 33, 20, 300);
    const TBuilding& e = world.AddBuilding(player, KIND_SILO, 30, 21, 10);
    world.Paint(30, 20, TILE_FREE);
    world.Paint(31, 20, TILE_FREE);
    // The record here is a well but the tile now shows a silo: a record stays only while its tile
    // matches its own kind.
    world.Paint(33, 20, TILE_SILO);

    player.Tick();

    std::vector<const TBuilding*> left;
    for (const auto& building : player.buildings) left.push_back(building.get());
    EXPECT_EQ(left, (std::vector<const TBuilding*>{&c, &e}));
    EXPECT_EQ(c.charge, 0);
    EXPECT_EQ(e.charge, 12);
    EXPECT_EQ(player.capital, 4100) << "only the standing well pays";
}

TEST_F(TickTest, LastRecordStruckEmptiesTheListCleanly) {
    world.AddBuilding(player, KIND_SILO, 30, 20);
    world.Paint(30, 20, TILE_FREE);
    player.Tick();
    EXPECT_TRUE(player.buildings.empty());
}

TEST_F(TickTest, PopulationCountsOnlyOwnPlainTerritory) {
    // People on the other side's land, on buildings and on free land (left
    // there by hand) do not count; own tiles count whatever they hold.
    world.PaintRect(0, 3, 0, 3, TILE_SIDE1, 100);
    world.Paint(30, 20, TILE_WELL, 100);
    world.Paint(31, 20, TILE_SILO, 100);
    world.Paint(50, 5, TILE_FREE, 100);
    world.Paint(63, 31, TILE_SIDE0, 37);
    // Painted after the other side's rectangle, which covers this tile too; the other way round
    // the tile would belong to side 1 and its 100 people would be lost from the sum.
    world.Paint(0, 0, TILE_SIDE0, 100);

    player.Tick();

    // Two of the 20 tiles became buildings, leaving 18 x 100 = 1800. The total of 1937 is far
    // above two fifths of the peak, so no collapse hides the count.
    EXPECT_EQ(player.population, 1800 + 37 + 100);
}

TEST_F(TickTest, BuildingOnAClaimedTileTakesItsPeopleOutOfTheCount) {
    player.capital = 1000;
    ASSERT_EQ(player.Build(31, 22, KIND_WELL), 1);
    player.Tick();
    // The well claims 49 tiles, 20 of them already owned, so 29 are new. The tile under the well
    // drops out of the count: 1900 + 2900 = 4800, while the peak still includes it and reaches
    // 4900.
    EXPECT_EQ(player.population, 1900 + 100 * (49 - 20));
    EXPECT_EQ(player.peakPopulation, 2000 + 100 * (49 - 20));
}

struct CollapseCase {
    const char* what;
    int peak;
    int ownTiles;
    int populationAfter;
};

class TickCollapseTest : public ::testing::TestWithParam<CollapseCase> {
protected:
    PlayerWorld world;
};

// The fall comes at two fifths exactly, not just below: with a peak of 4500 the limit is 1800, so
// 18 tiles of 100 people give 0 and 19 tiles keep their 1900.
TEST_P(TickCollapseTest, SideFallsAtTwoFifthsOfItsPeak) {
    const CollapseCase& c = GetParam();
    for (int i = 0; i < c.ownTiles; ++i) world.Paint(i % 64, i / 64, TILE_SIDE1, 100);
    world.computer.peakPopulation = c.peak;
    world.computer.population = c.peak;

    world.computer.Tick();

    EXPECT_EQ(world.computer.population, c.populationAfter) << c.what;
    // The case with 300 people and a peak of 0 also shows that a tick does not raise the peak.
    EXPECT_EQ(world.computer.peakPopulation, c.peak) << "the peak is never lowered";
}

INSTANTIATE_TEST_SUITE_P(
    Ratios, TickCollapseTest,
    ::testing::Values(CollapseCase{"exactly two fifths", 4500, 18, 0}, CollapseCase{"above two fifths", 4500, 19, 1900},
                      CollapseCase{"two fifths of 5000", 5000, 20, 0}, CollapseCase{"just above", 5000, 21, 2100},
                      CollapseCase{"whole peak", 4800, 48, 4800}, CollapseCase{"nothing left", 4800, 0, 0},
                      CollapseCase{"never claimed", 0, 0, 0},
                      CollapseCase{"people but no peak", 0, 3, 300}));

// Both sides stand on one world, so a count that took in both codes would give 9600.
TEST(TickBothSides, EachSideCountsItsOwnCode) {
    PlayerWorld world;
    world.ClaimStartTiles();
    world.human.Tick();
    world.computer.Tick();
    EXPECT_EQ(world.human.population, 4800);
    EXPECT_EQ(world.computer.population, 4800);
}

}  // namespace
}  // namespace orbitraid::testing
