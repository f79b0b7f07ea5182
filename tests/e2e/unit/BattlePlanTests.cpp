// The battle the end-to-end battle test plays, planned without a display: a
// change to the rules that leaves its seed without that battle shows here,
// in the unit stage, rather than minutes into a real-window run.
#include <gtest/gtest.h>

#include "BattlePlan.h"

namespace orbitraid::e2e {
namespace {

const std::string GAME_DATA = ORBITRAID_DATA_DIR;

// The player builds a silo only after the computer has one, and the silo
// must fill before it fires: the plan must leave that much play.
TEST(BattlePlanTest, TheBattleSeedLeavesTimeToFillASiloAfterTheComputersGoesUp) {
    const BattlePlan plan = PlanBattle(BATTLE_SEED, GAME_DATA);
    EXPECT_NE(plan.firstWell, plan.secondWell);
    EXPECT_GT(plan.lastLaunch, plan.computerSiloFrame + FULL_CHARGE_FRAMES);
    EXPECT_LT(plan.ourFlight, FULL_CHARGE_FRAMES);
}

// Seed 78 puts no oil around the computer's start tile: it builds no well
// in its first frame, and the battle test cannot check that one.
TEST(BattlePlanTest, ASeedThatGivesAnotherBattleIsRefusedSayingWhy) {
    try {
        PlanBattle(78, GAME_DATA);
        FAIL() << "seed 78 was taken for the battle";
    } catch (const UnsuitableSeed& unsuitable) {
        const std::string why = unsuitable.what();
        EXPECT_NE(why.find("seed 78"), std::string::npos) << why;
        EXPECT_NE(why.find("no well in its first frame"), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace orbitraid::e2e
