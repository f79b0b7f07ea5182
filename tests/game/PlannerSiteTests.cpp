/*
 * Tests where the computer player looks for a tile to build on, and the scan for a tile of the
 * human's. The site search draws a building and a step, then walks from the building in that
 * direction to the last own tile, wrapping columns at 64 and rows at 32. The tests paint a small
 * world, add buildings and ask for a site; several then repeat the draws on a second Random with
 * the same seed, to predict the direction and to check that both generators end in the same state.
 */
#include <functional>
#include <random>

#include "PlayerFixture.h"
#include "platform/core/Random.h"

namespace orbitraid::testing {
namespace {

using Step = std::pair<int, int>;

// Replays the site search's draws on a second generator: a building index
// and two steps per attempt, until `accepts` takes the steps. Returns the
// accepted steps; the generator is left where the search should leave its own.
Step ReplayAttempts(Random& replica, int buildingCount, const std::function<bool(Step)>& accepts) {
    // Ends only when a step is accepted, so callers need a map on which some step in range
    // succeeds.
    for (;;) {
        // The index is thrown away, yet drawn in its place to keep the generator in step: index,
        // dx, dy.
        replica.Int(0, buildingCount - 1);
        const int dx = replica.Int(-2, 1);
        const int dy = replica.Int(-2, 1);
        if (accepts({dx, dy})) return {dx, dy};
    }
}

bool IsUnitStep(Step step) {
    const auto [dx, dy] = step;
    // The draws run from -2 to 1, so only -2 needs ruling out besides standing still: (-2, 1) and
    // (0, 0) fail, (-1, 1) passes. That leaves 8 of the 16 pairs.
    return dx >= -1 && dy >= -1 && !(dx == 0 && dy == 0);
}

TEST(PlannerSite, SideWithoutBuildingsLooksAtItsStartTileUnseen) {
    PlayerWorld world;
    // The start tile must come back even though it is blocked, and without a draw.
    world.Paint(42, 10, TILE_BLOCKED);
    EXPECT_EQ(world.computer.PickBuildSite(), (TGridPos{42, 10}));
    EXPECT_EQ(world.platform.Generator().State(), Random(PLAYER_TEST_SEED).State());
}

// A single building ringed by its eight own neighbours: every unit step
// ends on the neighbour in that direction, any other step fails.
class PlannerSiteRingTest : public ::testing::TestWithParam<Step> {};

TEST_P(PlannerSiteRingTest, WalkStopsOnTheLastOwnTileAcrossEverySeam) {
    const auto [col, row] = GetParam();
    std::set<Step> stepsSeen;
    for (int k = 0; k < 80; ++k) {
        const int seed = SpreadSeed(k);
        PlayerWorld world(seed);
        for (int dx = -1; dx <= 1; ++dx) {
            // The block covers the centre too, so it is painted before the building goes there.
            // Adding 64 or 32 keeps the remainder from going negative: column 0 - 1 gives 63.
            for (int dy = -1; dy <= 1; ++dy) world.Paint((col + dx + 64) % 64, (row + dy + 32) % 32, TILE_SIDE1, 100);
        }
        world.AddBuilding(world.computer, KIND_WELL, col, row);

        const std::optional<TGridPos> site = world.computer.PickBuildSite();

        Random replica(seed);
        const auto [dx, dy] = ReplayAttempts(replica, 1, IsUnitStep);
        stepsSeen.insert({dx, dy});
        // The walk ends after one step because the next tile lies outside the block: from (63, 31)
        // a step of (1, 1) reaches (0, 0), and (1, 1) is not own.
        ASSERT_EQ(site, (TGridPos{(col + dx + 64) % 64, (row + dy + 32) % 32})) << "seed " << seed;
        ASSERT_EQ(world.platform.Generator().State(), replica.State()) << "seed " << seed;
    }
    EXPECT_EQ(stepsSeen.size(), 8u) << "every direction turns up over the seeds";
}

// One tile inside the grid and its four corners, where steps cross the column seam, the row seam
// or both.
INSTANTIATE_TEST_SUITE_P(Corners, PlannerSiteRingTest,
                         ::testing::Values(Step{10, 10}, Step{63, 31}, Step{0, 0}, Step{63, 0}, Step{0, 31}));

struct StripCase {
    const char* what;
    Step building;
    std::vector<Step> ownTiles;
    Step direction;  // the only step that leaves the building onto own land
    Step expected;
};

class PlannerSiteStripTest : public ::testing::TestWithParam<StripCase> {};

TEST_P(PlannerSiteStripTest, LongWalkWrapsPlainly) {
    const StripCase& c = GetParam();
    for (int k = 0; k < 20; ++k) {
        const int seed = SpreadSeed(k);
        PlayerWorld world(seed);
        for (const auto& [col, row] : c.ownTiles) world.Paint(col, row, TILE_SIDE1, 100);
        world.AddBuilding(world.computer, KIND_SILO, c.building.first, c.building.second);

        const std::optional<TGridPos> site = world.computer.PickBuildSite();

        Random replica(seed);
        // Other steps from the building meet no own land, so each costs a full attempt of three
        // draws.
        ReplayAttempts(replica, 1, [&](Step step) { return step == c.direction; });
        ASSERT_EQ(site, (TGridPos{c.expected.first, c.expected.second})) << c.what << ", seed " << seed;
        ASSERT_EQ(world.platform.Generator().State(), replica.State()) << c.what << ", seed " << seed;
    }
}

// A walk ends where the painted strip ends: the first runs from column 60 through 63 and 0 to 2,
// as column 3 is not own. Row 31 is followed by row 0 of the same column, not by a tile half a
// turn round.
INSTANTIATE_TEST_SUITE_P(
    Strips, PlannerSiteStripTest,
    ::testing::Values(
        StripCase{"east across column 63/0", {60, 5}, {{61, 5}, {62, 5}, {63, 5}, {0, 5}, {1, 5}, {2, 5}}, {1, 0}, {2, 5}},
        StripCase{"west across column 0/63", {2, 5}, {{1, 5}, {0, 5}, {63, 5}, {62, 5}}, {-1, 0}, {62, 5}},
        StripCase{"down across row 31/0, not over the pole",
                  {20, 29},
                  {{20, 30}, {20, 31}, {20, 0}, {20, 1}},
                  {0, 1},
                  {20, 1}},
        StripCase{"up across row 0/31", {20, 1}, {{20, 0}, {20, 31}, {20, 30}}, {0, -1}, {20, 30}},
        StripCase{"diagonal over both seams", {62, 30}, {{63, 31}, {0, 0}, {1, 1}}, {1, 1}, {1, 1}}));

TEST(PlannerSite, OnlyTheBuildingWithOwnLandNextToItCanYieldASite) {
    // The first two buildings stand alone; the third touches own land only
    // diagonally, across both seams.
    for (int k = 0; k < 20; ++k) {
        const int seed = SpreadSeed(k);
        PlayerWorld world(seed);
        world.AddBuilding(world.computer, KIND_WELL, 20, 20);
        world.AddBuilding(world.computer, KIND_SILO, 30, 5);
        // Two columns east of the second building, while the largest step east is 1, so it must
        // not count as next to it.
        world.Paint(32, 5, TILE_SIDE1, 100);
        world.AddBuilding(world.computer, KIND_WELL, 0, 0);
        world.Paint(63, 31, TILE_SIDE1, 100);

        // An attempt from either of the first two buildings fails whatever the step, so the answer
        // is the same for every seed.
        EXPECT_EQ(world.computer.PickBuildSite(), (TGridPos{63, 31})) << "seed " << seed;
    }
}

TEST(PlannerSite, NoBuildingWithOwnLandNextToItMeansNoSiteAndNoDraw) {
    PlayerWorld world;
    world.ClaimStartTiles();
    // Own land exists, but two steps away from every building; the human's
    // land touches one of them.
    world.AddBuilding(world.computer, KIND_WELL, 20, 20);
    world.Paint(22, 20, TILE_SIDE1, 100);
    world.Paint(20, 22, TILE_SIDE1, 100);
    world.AddBuilding(world.computer, KIND_SILO, 12, 10);
    world.PaintRect(13, 13, 9, 11, TILE_SIDE0, 100);

    EXPECT_EQ(world.computer.PickBuildSite(), std::nullopt);
    // Attempts like those in ReplayAttempts would go on without end here, so the search has to
    // rule out every building before its first draw.
    EXPECT_EQ(world.platform.Generator().State(), Random(PLAYER_TEST_SEED).State());
}

TEST(PlannerSite, RandomTerritoriesOnlyEverYieldOwnBorderTiles) {
    // Seeded once outside the loop, so the layouts vary from round to round, apart from the seeds
    // that drive the search.
    std::mt19937 layout(12345);
    for (int k = 0; k < 200; ++k) {
        const int seed = SpreadSeed(k);
        PlayerWorld world(seed);
        std::uniform_int_distribution<int> code(TILE_FREE, TILE_SIDE1);
        for (int col = 0; col < GRID_COLUMNS; ++col) {
            for (int row = 0; row < GRID_ROWS; ++row) {
                // About a third of the tiles get a random code, which can be the computer's own
                // again, so roughly two thirds or more are own land and a site is expected in
                // every round.
                world.Paint(col, row, layout() % 3 == 0 ? code(layout) : TILE_SIDE1, 100);
            }
        }
        for (int i = 0; i < 6; ++i) {
            world.AddBuilding(world.computer, static_cast<int>(layout() % 2), static_cast<int>(layout() % 64),
                              static_cast<int>(layout() % 32));
        }

        const std::optional<TGridPos> site = world.computer.PickBuildSite();

        ASSERT_TRUE(site) << "seed " << seed;
        ASSERT_EQ(world.Code(site->col, site->row), TILE_SIDE1) << "seed " << seed;
        // A border tile: some neighbour is not own land.
        int foreignNeighbours = 0;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                // Each comparison adds 0 or 1, and the site itself adds 0. A walk stops because
                // the tile ahead is not own, so at least one neighbour must count.
                foreignNeighbours += world.Code((site->col + dx + 64) % 64, (site->row + dy + 32) % 32) != TILE_SIDE1;
            }
        }
        ASSERT_GT(foreignNeighbours, 0) << "seed " << seed;
    }
}

struct HumanTileCase {
    const char* what;
    std::vector<std::pair<Step, int>> painted;  // tile and code
    std::optional<TGridPos> expected;
};

class PlannerFindHumanTest : public ::testing::TestWithParam<HumanTileCase> {};

TEST_P(PlannerFindHumanTest, ScansColumnByColumnForSideZero) {
    const HumanTileCase& c = GetParam();
    PlayerWorld world;
    for (const auto& [tile, code] : c.painted) world.Paint(tile.first, tile.second, code);
    EXPECT_EQ(world.computer.FindHumanTile(), c.expected) << c.what;
    EXPECT_EQ(world.human.FindHumanTile(), c.expected) << c.what << ": the code searched is fixed";
}

// Columns form the outer loop, so (8, 31) comes before (9, 0). In the last case column 1 holds
// only a well and a silo, and the scan goes on to (2, 0).
INSTANTIATE_TEST_SUITE_P(
    Scan, PlannerFindHumanTest,
    ::testing::Values(HumanTileCase{"nothing", {{{5, 5}, TILE_SIDE1}, {{6, 6}, TILE_WELL}}, std::nullopt},
                      HumanTileCase{"column before row", {{{9, 0}, TILE_SIDE0}, {{8, 31}, TILE_SIDE0}}, TGridPos{8, 31}},
                      HumanTileCase{"row within a column", {{{8, 20}, TILE_SIDE0}, {{8, 3}, TILE_SIDE0}}, TGridPos{8, 3}},
                      HumanTileCase{"last tile", {{{63, 31}, TILE_SIDE0}}, TGridPos{63, 31}},
                      HumanTileCase{"first tile", {{{0, 0}, TILE_SIDE0}, {{0, 1}, TILE_SIDE0}}, TGridPos{0, 0}},
                      HumanTileCase{"buildings are not territory",
                                    {{{1, 1}, TILE_WELL}, {{1, 2}, TILE_SILO}, {{2, 0}, TILE_SIDE0}},
                                    TGridPos{2, 0}}));

}  // namespace
}  // namespace orbitraid::testing
