/*
 * Drives single planning steps of the computer side and compares the plan tokens, money, prospect
 * counter, buildings and launches left behind with exact values. A table covers fixed situations,
 * while separate tests cover targets, random draws and a step that finds no site. Setup writes
 * directly into a PlayerWorld, PlanStep is then called with the human side, and the results are
 * read back from the same world. A second generator with the same seed replays the expected draws,
 * so an equal generator state shows that the step drew exactly as often as expected. The last test
 * lets both sides run for thousands of frames and compares two matches.
 */
#include <iterator>

#include "PlayerFixture.h"
#include "platform/core/Random.h"
#include "shell/TMatch.h"

namespace orbitraid::testing {
namespace {

using Plan = std::vector<std::string>;

// One situation of the computer side at the start of a step, and what the
// step must leave behind. Both start territories are claimed; the computer's
// wells stand on row 8 and its silos on row 12 inside its own land, the
// human's buildings on row 9 of its land.
struct PlannerCase {
    const char* name;
    // Tokens as the step treats them: "1" drills, "2" builds a silo, "3" expands and "4" fires.
    // The front token is handled first.
    Plan plan{"1"};
    // Designated initializers in the table must follow the order of these fields, so a new field
    // needs its place chosen with that in mind.
    int capital = 4000;
    // Dry prospects since the last building: a dry one adds one, and a finished well or silo sets
    // it back to 0.
    int planCounter = 0;
    int wells = 0;
    int silos = 0;
    // Applies to the highest-numbered silo only, so with two silos the first is still charging and
    // the second can fire.
    bool lastSiloFull = false;
    // Any value above 0 counts as a recent human launch; the table uses both 240 and 1.
    int humanLaunchTimer = 0;
    int humanBuildings = 0;
    int population = 4800;
    int peak = 4800;
    bool oil = false;  // oil under every tile, else none anywhere

    // The expectations below default to 0, so a case that leaves one out still checks it. A case
    // that starts with money and keeps some must name capitalAfter.
    Plan planAfter;
    int capitalAfter = 0;
    int counterAfter = 0;
    int launches = 0;
    int buildingsAfter = 0;
};

// Land is claimed before buildings are placed, and the plain fields are written last, so the
// values of the case stand whatever the earlier calls did to them.
void SetUpSituation(PlayerWorld& world, const PlannerCase& c) {
    world.ClaimStartTiles();
    if (c.oil) world.PaintOilEverywhere();
    ComputerSpy& computer = world.computer;
    for (int i = 0; i < c.wells; ++i) world.AddBuilding(computer, KIND_WELL, 40 + i, 8);
    for (int i = 0; i < c.silos; ++i) {
        // With silos = 2 and lastSiloFull set, the charges become 4000 and 5000; 5000 is the
        // charge at which a silo can fire.
        const bool full = c.lastSiloFull && i == c.silos - 1;
        world.AddBuilding(computer, KIND_SILO, 40 + i, 12, full ? 5000 : 4000);
    }
    for (int i = 0; i < c.humanBuildings; ++i) world.AddBuilding(world.human, KIND_WELL, 6 + i, 9);
    world.human.launchTimer = c.humanLaunchTimer;
    computer.plan.assign(c.plan.begin(), c.plan.end());
    computer.capital = c.capital;
    computer.planCounter = c.planCounter;
    computer.population = c.population;
    computer.peakPopulation = c.peak;
}

class PlannerSituationTest : public ::testing::TestWithParam<PlannerCase> {};

TEST_P(PlannerSituationTest, StepLeavesPlanMoneyAndCounterAsExpected) {
    const PlannerCase& c = GetParam();
    PlayerWorld world;
    SetUpSituation(world, c);

    world.computer.PlanStep(world.human);

    EXPECT_EQ(PlanOf(world.computer), c.planAfter);
    EXPECT_EQ(world.computer.capital, c.capitalAfter);
    EXPECT_EQ(world.computer.planCounter, c.counterAfter);
    EXPECT_EQ(world.computer.Launches(), c.launches);
    EXPECT_EQ(static_cast<int>(world.computer.buildings.size()), c.buildingsAfter);
    // Guards against a building that is recorded but not drawn on the globe, or drawn as another
    // kind: the tile code must be the kind plus 4.
    for (const auto& building : world.computer.buildings) {
        EXPECT_EQ(world.Code(building->col, building->row), building->kind + 4) << "every record stands on its tile";
    }
}

// A prospect costs 500 and a well 1000, so a strike takes 4000 to 2500 and a dry hole leaves 3500;
// drilling waits until 1500 covers both. The loss and threat reactions look only at the front
// token: {4, 3, 1} gains a 3 because 4 is in front, then a 4 because 3 is in front, giving {4, 3,
// 4, 3, 1}. The threat adds one 4 per silo. Cases that use up their plan must end with at most
// three buildings, since beyond that the refill is random.
const PlannerCase PLANNER_CASES[] = {
    // Drilling: prospect around the site, build on the first find.
    {.name = "NewSideStrikesOilAtOnce", .oil = true, .planAfter = {"1"}, .capitalAfter = 2500, .buildingsAfter = 1},
    {.name = "NewSideDrillsDry", .planAfter = {"1"}, .capitalAfter = 3500, .counterAfter = 1},
    {.name = "DrillWaitsAt1499", .capital = 1499, .planCounter = 2, .planAfter = {"1"}, .capitalAfter = 1499,
     .counterAfter = 2},
    {.name = "DrillAt1500", .capital = 1500, .planAfter = {"1"}, .capitalAfter = 1000, .counterAfter = 1},
    {.name = "FourthDryProspectQueuesAnExpansion", .planCounter = 3, .planAfter = {"3", "1"}, .capitalAfter = 3500,
     .counterAfter = 4},
    {.name = "FourthProspectStrikesOil", .planCounter = 3, .oil = true, .planAfter = {"1"}, .capitalAfter = 2500,
     .buildingsAfter = 1},
    {.name = "DrillWithBuildingsStrikesOil", .wells = 2, .oil = true, .planAfter = {"1"}, .capitalAfter = 2500,
     .buildingsAfter = 3},
    // Expansion: a well without prospecting; the token behind goes too.
    {.name = "ExpansionAt1000", .plan = {"3", "1"}, .capital = 1000, .planCounter = 4, .planAfter = {"1"},
     .capitalAfter = 0, .buildingsAfter = 1},
    {.name = "ExpansionWaitsAt999", .plan = {"3", "1"}, .capital = 999, .planCounter = 4, .planAfter = {"3", "1"},
     .capitalAfter = 999, .counterAfter = 4},
    {.name = "ExpansionTakesTheSiloGoalWithIt", .plan = {"3", "2"}, .capital = 1000, .wells = 1, .planAfter = {"1"},
     .capitalAfter = 0, .buildingsAfter = 2},
    {.name = "ExpansionTakesAFireTokenWithIt", .plan = {"3", "4", "1"}, .capital = 1000, .wells = 1, .silos = 1,
     .planAfter = {"1"}, .capitalAfter = 0, .buildingsAfter = 3},
    // Silos.
    {.name = "SiloAt5000", .plan = {"2"}, .capital = 5000, .planCounter = 2, .wells = 2, .planAfter = {"1"},
     .capitalAfter = 0, .buildingsAfter = 3},
    {.name = "SiloWaitsAt4999", .plan = {"2"}, .capital = 4999, .planCounter = 2, .wells = 2, .planAfter = {"2"},
     .capitalAfter = 4999, .counterAfter = 2, .buildingsAfter = 2},
    // Loss reaction.
    {.name = "ExactlyHalfIsNoLoss", .capital = 0, .population = 2400, .planAfter = {"1"}},
    {.name = "BelowHalfQueuesAnExpansion", .capital = 0, .population = 2399, .planAfter = {"3", "1"}},
    {.name = "BelowHalfExpansionAlreadyFirst", .plan = {"3", "1"}, .capital = 0, .population = 100,
     .planAfter = {"3", "1"}},
    {.name = "NoPeakIsNoLoss", .capital = 0, .population = 0, .peak = 0, .planAfter = {"1"}},
    {.name = "PeopleWithoutPeakIsNoLoss", .capital = 0, .population = 100, .peak = 0, .planAfter = {"1"}},
    {.name = "BelowHalfWithMoneyExpandsAtOnce", .capital = 1000, .population = 100, .planAfter = {"1"},
     .buildingsAfter = 1},
    // Threat reaction and firing.
    {.name = "HumanFiredTwoSilosCharging", .capital = 0, .silos = 2, .humanLaunchTimer = 240, .humanBuildings = 2,
     .planAfter = {"4", "4", "1"}, .buildingsAfter = 2},
    {.name = "HumanFiredSecondSiloFull", .capital = 0, .silos = 2, .lastSiloFull = true, .humanLaunchTimer = 1,
     .humanBuildings = 2, .planAfter = {"4", "1"}, .launches = 1, .buildingsAfter = 2},
    {.name = "HumanFiredNoSilo", .capital = 0, .humanLaunchTimer = 240, .planAfter = {"1"}},
    {.name = "AlertOverNoThreat", .capital = 0, .silos = 2, .humanLaunchTimer = 0, .planAfter = {"1"},
     .buildingsAfter = 2},
    {.name = "FourSilosProvokeFire", .capital = 0, .silos = 4, .planAfter = {"4", "4", "4", "4", "1"},
     .buildingsAfter = 4},
    {.name = "ThreeSilosDoNot", .capital = 0, .silos = 3, .planAfter = {"1"}, .buildingsAfter = 3},
    {.name = "FireTokenNotDoubled", .plan = {"4", "1"}, .capital = 0, .silos = 4, .planAfter = {"4", "1"},
     .buildingsAfter = 4},
    {.name = "FireTokenWithoutSilosIsDroppedAlone", .plan = {"4", "1"}, .planCounter = 2, .planAfter = {"1"},
     .capitalAfter = 4000, .counterAfter = 2},
    {.name = "FiringTakesTheWholeStep", .plan = {"4", "1"}, .silos = 1, .lastSiloFull = true, .humanBuildings = 1,
     .planAfter = {"1"}, .capitalAfter = 4000, .launches = 1, .buildingsAfter = 1},
    {.name = "LossAndThreatTogether", .capital = 0, .silos = 1, .humanLaunchTimer = 240, .population = 100,
     .planAfter = {"4", "3", "1"}, .buildingsAfter = 1},
    {.name = "PlanGrowsWhileLosingUnderFire", .plan = {"4", "3", "1"}, .capital = 0, .silos = 1,
     .humanLaunchTimer = 240, .population = 100, .planAfter = {"4", "3", "4", "3", "1"}, .buildingsAfter = 1},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Situations, PlannerSituationTest, ::testing::ValuesIn(PLANNER_CASES),
                         [](const ::testing::TestParamInfo<PlannerCase>& param) { return param.param.name; });

class PlannerTest : public ::testing::Test {
protected:
    PlannerTest() { world.ClaimStartTiles(); }

    // A generator in the state the world's own one starts from. Comparing it untouched proves that
    // a step made no draw; otherwise the test must repeat the draws in the same order and with the
    // same ranges.
    Random Replica() const { return Random(PLAYER_TEST_SEED); }

    PlayerWorld world;
    // Declared after world, because the reference is bound to a member of it.
    ComputerSpy& computer = world.computer;
};

// Without buildings the site is fixed rather than drawn, which is why the generator must not move.
TEST_F(PlannerTest, NewSideProspectsAroundItsStartTile) {
    // The only oil lies on the far corner of the start block, so the search
    // must be centred on (42, 10).
    world.PaintOil(45, 13);
    world.PaintOil(46, 13);
    computer.PlanStep(world.human);
    ASSERT_EQ(computer.buildings.size(), 1u);
    EXPECT_EQ(computer.buildings.front()->col, 45);
    EXPECT_EQ(computer.buildings.front()->row, 13);
    EXPECT_EQ(computer.buildings.front()->kind, KIND_WELL);
    EXPECT_EQ(world.platform.Generator().State(), Replica().State()) << "no draws without buildings";
}

// The silos are tried in building order and the well ahead of them is passed over. The charging
// silo is still tried, and so uses up a draw, before the full one fires at a newly drawn target.
TEST_F(PlannerTest, EachSiloTriedDrawsAFreshHumanTarget) {
    for (int i = 0; i < 5; ++i) world.AddBuilding(world.human, KIND_WELL, 6 + i, 9);
    world.AddBuilding(computer, KIND_WELL, 40, 8);
    world.AddBuilding(computer, KIND_SILO, 40, 12, 4000);
    world.AddBuilding(computer, KIND_SILO, 41, 12, 5000);
    world.AddBuilding(computer, KIND_SILO, 42, 12, 5000);
    computer.plan = {"4", "1"};
    computer.capital = 0;

    computer.PlanStep(world.human);

    // Five human buildings give the indices 0 to 4. They stand at columns 6 to 10, so an index of
    // 3 means a target at column 9.
    Random replica = Replica();
    const int first = replica.Int(0, 4);
    const int second = replica.Int(0, 4);
    ASSERT_EQ(computer.launchAttempts.size(), 2u) << "stops at the first silo that fires";
    EXPECT_EQ(computer.launchAttempts[0].col, 6 + first);
    EXPECT_EQ(computer.launchAttempts[0].result, 0);
    // Compares the object itself: position 0 is the well, 1 the charging silo, and 2 the first
    // full silo.
    EXPECT_EQ(computer.launchAttempts[1].from, std::next(computer.buildings.begin(), 2)->get());
    EXPECT_EQ(computer.launchAttempts[1].col, 6 + second);
    EXPECT_EQ(computer.launchAttempts[1].row, 9);
    EXPECT_EQ(computer.launchAttempts[1].result, 1);
    EXPECT_EQ(world.platform.Generator().State(), replica.State());
    EXPECT_EQ((*std::next(computer.buildings.begin(), 3))->charge, 5000) << "the second full silo waits";
    EXPECT_EQ(computer.launchTimer, 240);
    EXPECT_EQ(world.globe->markers.size(), 1u);
    EXPECT_EQ(PlanOf(computer), (Plan{"1"}));
}

// Two full silos and two fire tokens could go off together, but a launch ends the step and takes
// one token with it. The second rocket therefore needs a second call.
TEST_F(PlannerTest, FullSilosFireOneRocketPerStep) {
    world.AddBuilding(computer, KIND_SILO, 40, 12, 5000);
    world.AddBuilding(computer, KIND_SILO, 41, 12, 5000);
    computer.plan = {"4", "4", "1"};
    computer.capital = 0;

    computer.PlanStep(world.human);
    EXPECT_EQ(computer.Launches(), 1);
    EXPECT_EQ(PlanOf(computer), (Plan{"4", "1"}));

    computer.PlanStep(world.human);
    EXPECT_EQ(computer.Launches(), 2);
    EXPECT_EQ(PlanOf(computer), (Plan{"1"}));
    EXPECT_EQ(world.globe->markers.size(), 2u);
}

TEST_F(PlannerTest, WithoutHumanBuildingsTheFirstHumanTileColumnByColumnIsTheTarget) {
    world.AddBuilding(computer, KIND_SILO, 40, 12, 5000);
    computer.plan = {"4", "1"};
    // Start land spans columns 5..11; (4, 30) comes before all of it, and
    // (4, 2) before (4, 30).
    world.Paint(4, 30, TILE_SIDE0);
    world.Paint(4, 2, TILE_SIDE0);
    // A computer tile in a still lower column, which the search must pass over: the owner counts,
    // not just the position.
    world.Paint(3, 31, TILE_SIDE1);

    computer.PlanStep(world.human);

    ASSERT_EQ(computer.launchAttempts.size(), 1u);
    EXPECT_EQ(computer.launchAttempts[0].col, 4);
    EXPECT_EQ(computer.launchAttempts[0].row, 2);
    EXPECT_EQ(world.platform.Generator().State(), Replica().State());
}

TEST_F(PlannerTest, NoHumanTileLeftMeansNoRocket) {
    // Clears the whole of the human's start land, leaving neither a building nor a tile to aim at.
    world.PaintRect(5, 11, 7, 13, TILE_FREE);
    world.AddBuilding(computer, KIND_SILO, 40, 12, 5000);
    computer.plan = {"4", "1"};

    computer.PlanStep(world.human);

    EXPECT_TRUE(computer.launchAttempts.empty());
    // The token stays, unlike the case without silos, where it is dropped: a silo is there and
    // only the target is missing.
    EXPECT_EQ(PlanOf(computer), (Plan{"4", "1"}));
    EXPECT_EQ(computer.buildings.front()->charge, 5000);
}

// Finishing the silo empties the plan and forces a refill. The new silo counts too: two wells make
// three buildings and no draw, three wells make four and one draw.
TEST_F(PlannerTest, RefillDrawsOnlyForMoreThanThreeBuildings) {
    // The silo goal, with the site pinned so the refill is the only draw.
    for (int wellsBefore : {2, 3}) {
        int siloGoals = 0;
        for (int k = 0; k < 60; ++k) {
            const int seed = SpreadSeed(k);
            PlayerWorld fresh(seed);
            fresh.ClaimStartTiles();
            for (int i = 0; i < wellsBefore; ++i) fresh.AddBuilding(fresh.computer, KIND_WELL, 40 + i, 8);
            // Choosing a site next to existing buildings would draw as well and blur the count.
            fresh.computer.pinnedSite = TGridPos{43, 11};
            fresh.computer.plan = {"2"};
            fresh.computer.capital = 5000;

            fresh.computer.PlanStep(fresh.human);

            Random replica(seed);
            const bool drew = wellsBefore + 1 > 3;
            // The short circuit matters: the replica may draw only when the step did, or the state
            // comparison below fails. Of the results 0, 1 and 2, only 1 gives a silo goal.
            const std::string expected = drew && replica.Int(0, 2) == 1 ? "2" : "1";
            ASSERT_EQ(PlanOf(fresh.computer), Plan{expected}) << "seed " << seed;
            ASSERT_EQ(fresh.platform.Generator().State(), replica.State()) << "seed " << seed;
            siloGoals += expected == "2";
        }
        // With two wells the count stays 0 by design, so the check for variety applies to three
        // wells only.
        if (wellsBefore == 3) {
            EXPECT_GT(siloGoals, 0) << "both goals turn up over the seeds";
            EXPECT_LT(siloGoals, 60);
        }
    }
}

// One isolated well: no own land on any of its eight neighbours, so no
// border site can be found, whatever is drawn.
struct NoSiteCase {
    // May hold spaces and commas, which are replaced when the test name is made.
    const char* name;
    Plan plan;
    int capital;
    Plan planAfter;
    int capitalAfter;
};

// Takes the parameter through WithParamInterface, since TestWithParam would bring in a second Test
// base beside the one from PlannerTest.
class PlannerWithoutSiteTest : public PlannerTest, public ::testing::WithParamInterface<NoSiteCase> {};

// Ample money and oil under every tile rule out the other reasons for not building, so only the
// missing site can hold the step back. The counter starts at 4 because a build would reset it to 0
// and a dry prospect would raise it to 5.
TEST_P(PlannerWithoutSiteTest, BuildsNothingAndDrawsNothing) {
    const NoSiteCase& c = GetParam();
    world.AddBuilding(computer, KIND_WELL, 20, 20);
    computer.plan.assign(c.plan.begin(), c.plan.end());
    computer.capital = c.capital;
    computer.planCounter = 4;
    world.PaintOilEverywhere();

    computer.PlanStep(world.human);

    EXPECT_EQ(PlanOf(computer), c.planAfter);
    EXPECT_EQ(computer.capital, c.capitalAfter);
    EXPECT_EQ(computer.planCounter, 4) << "nothing was prospected or built";
    EXPECT_EQ(computer.buildings.size(), 1u);
    EXPECT_EQ(world.platform.Generator().State(), Replica().State());
}

// An expansion that finds no site loses only its own token, whereas one that builds also removes
// the goal behind it.
INSTANTIATE_TEST_SUITE_P(NoBorder, PlannerWithoutSiteTest,
                         ::testing::Values(NoSiteCase{"drill waits unpaid", {"1"}, 9000, {"1"}, 9000},
                                           NoSiteCase{"silo goal stays", {"2"}, 9000, {"2"}, 9000},
                                           NoSiteCase{"expansion dropped, goal kept", {"3", "1"}, 9000, {"1"}, 9000},
                                           NoSiteCase{"expansion dropped before a silo goal", {"3", "2"}, 9000,
                                                      {"2"}, 9000}),
                         [](const ::testing::TestParamInfo<NoSiteCase>& param) {
                             std::string name = param.param.name;
                             // Turns "expansion dropped, goal kept" into
                             // "expansion_dropped__goal_kept"; the comma and the space each become
                             // an underscore.
                             for (char& ch : name) {
                                 if (ch == ' ' || ch == ',') ch = '_';
                             }
                             return name;
                         });

// Both sides left to themselves: the computer grows its land and the same
// seed gives the same match.
struct QuietMatch {
    explicit QuietMatch(int seed) : world(seed) {
        world.ClaimStartTiles();
        // Spreads oil over every third column and fourth row, so that prospects can succeed
        // anywhere on the globe without every tile being a find.
        for (int col = 0; col < GRID_COLUMNS; col += 3) {
            for (int row = 0; row < GRID_ROWS; row += 4) world.PaintOil(col, row);
        }
    }
    // The sides' share of each play frame, until a side collapses.
    void Run(int frames) {
        // The work happens in the condition, so the body stays empty. The frame limit is tested
        // first, which keeps the number of advances from exceeding it.
        for (int frame = 0; frame < frames && !AdvanceSides(world.human, world.computer); ++frame) {
        }
    }
    PlayerWorld world;
};

// The two worlds share only the seed, so any dependence on other state would show as a difference
// between them.
TEST(PlannerMatch, QuietMatchGrowsTheComputerSideReproducibly) {
    QuietMatch first(7);
    QuietMatch second(7);
    first.Run(6000);
    second.Run(6000);

    const TPlayer& computer = first.world.computer;
    // Also shows that the side has passed the size above which refills draw, so the comparison
    // covers random goals too.
    EXPECT_GT(computer.buildings.size(), 3u);
    EXPECT_GT(computer.peakPopulation, 4800);
    EXPECT_GT(computer.population, 0);
    for (const auto& building : computer.buildings) {
        EXPECT_EQ(first.world.Code(building->col, building->row), building->kind + 4);
    }
    EXPECT_EQ(first.world.globe->tiles, second.world.globe->tiles);
    EXPECT_EQ(PlanOf(computer), PlanOf(second.world.computer));
    EXPECT_EQ(computer.capital, second.world.computer.capital);
    // Catches an extra or missing draw that has not yet changed the land, plan or money.
    EXPECT_EQ(first.world.platform.Generator().State(), second.world.platform.Generator().State());
}

}  // namespace
}  // namespace orbitraid::testing
