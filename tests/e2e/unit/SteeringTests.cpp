// The steering decisions: which arrows bring a tile to the middle, how the
// pointer closes in on a tile, and what the pick line says.
#include <gtest/gtest.h>

#include <string>

#include "PlayScreen.h"
#include "Steering.h"

namespace orbitraid::e2e {
namespace {

struct TurnCase {
    const char* name;
    TGridPos centre;
    TGridPos target;
    ArrowTurn expected;
};

class TurnTowardsTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnTowardsTest, ChoosesTheArrowsThatBringTheTileToTheMiddle) {
    const TurnCase& c = GetParam();
    EXPECT_EQ(TurnTowards(c.centre, c.target, 1), c.expected);
}

// A larger column lies right of the middle: Left turns it in. A larger row
// lies below it: Up turns it in.
INSTANTIATE_TEST_SUITE_P(
    Cases, TurnTowardsTest,
    ::testing::Values(TurnCase{"there", {8, 10}, {8, 10}, {}},
                      TurnCase{"within_slack", {9, 11}, {8, 10}, {}},
                      TurnCase{"columns_to_the_right", {5, 10}, {8, 10}, {Arrow::Left, Arrow::None}},
                      TurnCase{"columns_to_the_left", {12, 10}, {8, 10}, {Arrow::Right, Arrow::None}},
                      TurnCase{"rows_below", {8, 4}, {8, 10}, {Arrow::None, Arrow::Up}},
                      TurnCase{"rows_above", {8, 20}, {8, 10}, {Arrow::None, Arrow::Down}},
                      TurnCase{"across_column_63_to_0", {61, 10}, {2, 10}, {Arrow::Left, Arrow::None}},
                      TurnCase{"back_across_column_0", {2, 10}, {61, 10}, {Arrow::Right, Arrow::None}},
                      TurnCase{"both_axes", {40, 20}, {42, 10}, {Arrow::Left, Arrow::Down}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PointerSteer, ClosesInOnTheTileAndHalvesItsStepsAfterOvershooting) {
    PointerSteer steer({10, 10}, {160, 120});
    // Two columns and one row to go: 8 pixels a tile.
    EXPECT_EQ(steer.Next({true, TGridPos{8, 9}}), (Pixel{176, 128}));
    // Overshot by one column: the step across halves, the row is reached.
    EXPECT_EQ(steer.Next({true, TGridPos{11, 10}}), (Pixel{172, 128}));
    EXPECT_TRUE(steer.Arrived({true, TGridPos{10, 10}}));
    EXPECT_FALSE(steer.Arrived({true, TGridPos{10, 11}}));
    EXPECT_FALSE(steer.Arrived({true, std::nullopt}));
}

TEST(PointerSteer, StepsAreAtMostFortyPixelsAndGoTheShortWayRound) {
    PointerSteer steer({2, 10}, {160, 120});
    EXPECT_EQ(steer.Next({true, TGridPos{40, 10}}), (Pixel{200, 120}));  // 26 columns to the right
    PointerSteer back({60, 10}, {160, 120});
    EXPECT_EQ(back.Next({true, TGridPos{1, 10}}), (Pixel{120, 120}));  // 5 columns to the left, across 0
}

TEST(PointerSteer, OffTheGlobeItMovesTowardsTheMiddle) {
    PointerSteer left({10, 10}, {20, 200});
    EXPECT_EQ(left.Next({true, std::nullopt}), (Pixel{23, 197}));
    PointerSteer right({10, 10}, {300, 20});
    EXPECT_EQ(right.Next({false, std::nullopt}), (Pixel{297, 23}));
}

struct PickCase {
    const char* text;
    PickReading expected;
};

class ParsePickTest : public ::testing::TestWithParam<PickCase> {};

TEST_P(ParsePickTest, ReadsTilesNoTileAndNonsense) { EXPECT_EQ(ParsePick(GetParam().text), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Cases, ParsePickTest,
                         ::testing::Values(PickCase{"8/10", {true, TGridPos{8, 10}}},
                                           PickCase{"63/31", {true, TGridPos{63, 31}}},
                                           PickCase{"0/0", {true, TGridPos{0, 0}}},
                                           PickCase{"-1/-1", {true, std::nullopt}},
                                           PickCase{"64/3", {}}, PickCase{"3/32", {}},
                                           PickCase{"1?/3", {}}, PickCase{"", {}},
                                           PickCase{"12/3 ", {}}));

}  // namespace
}  // namespace orbitraid::e2e
