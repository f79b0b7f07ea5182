/*
 * Tests LaunchRocket by its return value and by what it changes. A launch returns 1, empties the
 * building's charge, sets the player's launch timer to 240 and appends a rocket to the globe's
 * markers; a refusal returns 0 and leaves all of these alone. The rocket does its work later, when
 * the globe is drawn, so the test of a strike also has to draw a frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "GlobeFixture.h"
#include "players/TPlayer.h"
#include "rockets/TRocket.h"

namespace orbitraid::testing {
namespace {

class LaunchTest : public ::testing::Test {
protected:
    // The player shares the world's globe, so its rockets appear in world.globe->markers.
    LaunchTest() { player.globe = world.globe; }

    // Must stay above player, which is constructed from its platform.
    GlobeWorld world;
    TPlayer player{world.platform};
    TBuilding silo{KIND_SILO, 5000, 20, 12};
};

TEST_F(LaunchTest, OnlyAFullChargeFires) {
    const struct {
        int kind, charge, result;
    } cases[] = {
        {KIND_SILO, 4998, 0}, {KIND_SILO, 4999, 0}, {KIND_SILO, 0, 0}, {KIND_SILO, 5000, 1},
        {KIND_WELL, 5000, 1},  // only the charge is looked at
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << ", charge " << c.charge);
        world.globe->markers.clear();
        // The cases share one fixture, so each sets its own starting state. 17 and 1234 differ
        // from the initial values and from 240, so a stray write to either field would show.
        player.launchTimer = 17;
        player.capital = 1234;
        TBuilding building{c.kind, c.charge, 20, 12};
        EXPECT_EQ(player.LaunchRocket(building, 30, 5), c.result);
        EXPECT_EQ(building.charge, c.result ? 0 : c.charge);
        EXPECT_EQ(player.launchTimer, c.result ? 240 : 17);
        EXPECT_EQ(player.capital, 1234);
        EXPECT_EQ(world.globe->markers.size(), c.result ? 1u : 0u);
    }
}

// From the centre of the silo's tile to the centre of the target tile; a
// target off the globe (-1, -1) lies half a cell before the origin.
TEST_F(LaunchTest, RocketLeavesFromTheSiloCentreForTheTargetCentre) {
    const struct {
        TGridPos target;
        float targetLon, targetColat;
    } cases[] = {
        {{42, 10}, 5.625f * 42.5f, 5.625f * 10.5f},
        {{63, 31}, 5.625f * 63.5f, 5.625f * 31.5f},
        {{-1, -1}, -2.8125f, -2.8125f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "target " << c.target.col << ", " << c.target.row);
        world.globe->markers.clear();
        // The returned pointer is dropped; the globe's own list keeps the marker alive.
        world.AttachMarker(0, 0);  // the selection marker stays first
        // The launch in the previous case left the charge at 0.
        silo.charge = 5000;
        ASSERT_EQ(player.LaunchRocket(silo, c.target.col, c.target.row), 1);
        ASSERT_EQ(world.globe->markers.size(), 2u);
        const auto rocket = std::dynamic_pointer_cast<TRocket>(world.globe->markers.back());
        ASSERT_NE(rocket, nullptr);
        EXPECT_EQ(rocket->globe.lock(), world.globe);
        EXPECT_EQ(rocket->textureSlot, 1);
        // Exact comparison works here: 5.625 * 20.5 = 115.3125 has no rounding in a float.
        EXPECT_EQ(rocket->lon, 5.625f * 20.5f);
        EXPECT_EQ(rocket->colat, 5.625f * 12.5f);
        EXPECT_EQ(rocket->targetLon, c.targetLon);
        EXPECT_EQ(rocket->targetColat, c.targetColat);

        // The first shot used up the charge, so the refusal must leave the marker count at 2.
        EXPECT_EQ(player.LaunchRocket(silo, c.target.col, c.target.row), 0) << "a second shot in the same frame";
        EXPECT_EQ(world.globe->markers.size(), 2u);
    }
}

TEST_F(LaunchTest, RocketAimedAtItsOwnSiloWipesItOutInTheFirstFrame) {
    world.globe->tiles[20][12][LAYER_CODE] = TILE_SILO;
    ASSERT_EQ(player.LaunchRocket(silo, 20, 12), 1);
    // The rocket starts on its target, and one step of a quarter degree keeps it within the one
    // degree that counts as arrival. A single frame therefore moves it, clears the tiles and
    // removes it from the list.
    world.DrawFrame();
    EXPECT_TRUE(world.globe->markers.empty());
    EXPECT_EQ(world.globe->Tile(20, 12, LAYER_CODE), TILE_FREE);
}

TEST_F(LaunchTest, SideWithoutAGlobeCannotFire) {
    // Drops only the player's share of the globe. The refusal has to come before the charge or the
    // timer is touched, as the checks below require.
    player.globe.reset();
    EXPECT_EQ(player.LaunchRocket(silo, 1, 1), 0);
    EXPECT_EQ(silo.charge, 5000);
    EXPECT_EQ(player.launchTimer, 0);
}

}  // namespace
}  // namespace orbitraid::testing
