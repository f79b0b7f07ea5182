// The forecast of a seeded match, checked against what the rules say the
// map's oil must give, found here by hand.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "Forecast.h"
#include "globe/Tiles.h"
#include "players/TBuilding.h"

namespace orbitraid::e2e {
namespace {

// The game's map, where the build lays it beside the programs.
class ForecastTest : public ::testing::Test {
protected:
    // The first tile of the 7 x 7 block around (col, row), column offset
    // outer and row offset inner, that has oil and the code wanted. The
    // blocks used here lie clear of column 0 and the poles.
    static std::optional<TGridPos> FirstOilAround(const Forecast& forecast, TGridPos centre, int code) {
        for (int dc = -3; dc <= 3; ++dc) {
            for (int dr = -3; dr <= 3; ++dr) {
                const TGridPos tile{centre.col + dc, centre.row + dr};
                if (forecast.HasOil(tile) && forecast.Code(tile) == code) return tile;
            }
        }
        return std::nullopt;
    }
};

const std::string GAME_DATA = ORBITRAID_DATA_DIR;

// In its first play frame the computer prospects around its start tile and
// drills where oil turns up; with none there, it builds nothing yet. Most
// seeds put oil there; 78 is one that does not.
TEST_F(ForecastTest, TheComputersFirstWellIsWhereItsFirstProspectFindsOil) {
    for (const int seed : {1, 2, 3, 58, 78}) {
        Forecast forecast(seed, GAME_DATA);
        const std::optional<TGridPos> oil = FirstOilAround(forecast, {42, 10}, TILE_SIDE1);
        EXPECT_EQ(oil.has_value(), seed != 78) << "seed " << seed << ": the map's oil is no longer what this test knew";
        const ComputerTimeline timeline = forecast.ComputerBuildings(1);
        EXPECT_FALSE(timeline.limit) << "seed " << seed;
        if (oil) {
            ASSERT_EQ(timeline.buildings.size(), 1u) << "seed " << seed;
            EXPECT_EQ(timeline.buildings[0], (BuildingEvent{1, KIND_WELL, *oil})) << "seed " << seed;
        } else {
            EXPECT_TRUE(timeline.buildings.empty()) << "seed " << seed;
        }
    }
}

// The game's own rockets, flown on a globe of their own: along a row from
// tile 8/10 to 42/10 and back takes 762 frames, onto the own tile 1.
TEST_F(ForecastTest, FlightFramesAreTheGamesOwn) {
    Forecast forecast(1, GAME_DATA);
    EXPECT_EQ(forecast.FlightFrames({8, 10}, {42, 10}), 762);
    EXPECT_EQ(forecast.FlightFrames({42, 10}, {8, 10}), 762);
    EXPECT_EQ(forecast.FlightFrames({8, 10}, {8, 10}), 1);
}

// The same seed gives the same match, another seed another one.
TEST_F(ForecastTest, TheSeedAloneDecides) {
    Forecast first(5, GAME_DATA), again(5, GAME_DATA), other(6, GAME_DATA);
    const auto timeline = [](Forecast& forecast) { return forecast.ComputerBuildings(600).buildings; };
    const auto firstBuildings = timeline(first);
    EXPECT_FALSE(firstBuildings.empty());
    EXPECT_EQ(firstBuildings, timeline(again));
    EXPECT_NE(firstBuildings, timeline(other));
}

TEST_F(ForecastTest, TheHumansKeysProspectAndBuildOnItsOwnLandOnly) {
    Forecast forecast(3, GAME_DATA);
    const std::optional<TGridPos> expected = FirstOilAround(forecast, {8, 10}, TILE_SIDE0);
    EXPECT_EQ(forecast.Prospect({8, 10}), expected);
    EXPECT_FALSE(forecast.Build({42, 10}, KIND_WELL)) << "the computer's start tile";
    EXPECT_FALSE(forecast.Build({8, 20}, KIND_SILO)) << "land that is not the human's";
    ASSERT_EQ(forecast.Code({9, 10}), TILE_SIDE0) << "the map no longer leaves 9/10 free for the start claim";
    EXPECT_TRUE(forecast.Build({9, 10}, KIND_SILO));
    EXPECT_EQ(forecast.Code({9, 10}), TILE_SILO);
    EXPECT_FALSE(forecast.Build({9, 10}, KIND_WELL)) << "a tile with a building on it";
}

struct MeetCase {
    const char* name;
    TGridPos humanBuilding;
    TGridPos computerBuilding;
    bool meet;
};

class WhereReachesMeetTest : public ::testing::TestWithParam<MeetCase> {};

// Each side's claims reach three tiles from each building; the start tiles
// here are far apart, so only the buildings decide.
TEST_P(WhereReachesMeetTest, OnlyWhereBothSidesClaimsCanReach) {
    const MeetCase& c = GetParam();
    ScriptedPlatform platform;
    TPlayer human(platform), computer(platform);
    human.buildings.push_back(std::make_shared<TBuilding>(TBuilding{KIND_WELL, 0, c.humanBuilding.col,
                                                                    c.humanBuilding.row}));
    computer.buildings.push_back(std::make_shared<TBuilding>(TBuilding{KIND_SILO, 0, c.computerBuilding.col,
                                                                       c.computerBuilding.row}));
    const auto meet = WhereReachesMeet({8, 10}, human, {42, 10}, computer);
    EXPECT_EQ(meet.has_value(), c.meet);
}

INSTANTIATE_TEST_SUITE_P(Cases, WhereReachesMeetTest,
                         ::testing::Values(MeetCase{"six_columns_apart", {20, 10}, {26, 10}, true},
                                           MeetCase{"seven_columns_apart", {19, 10}, {26, 10}, false},
                                           MeetCase{"across_column_0", {62, 20}, {3, 20}, true},
                                           MeetCase{"over_the_pole", {0, 1}, {32, 1}, true},
                                           MeetCase{"same_column_far_rows", {20, 2}, {20, 9}, false}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace orbitraid::e2e
