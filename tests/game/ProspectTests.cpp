#include "PlayerFixture.h"

namespace orbitraid::testing {
namespace {

// The human's territory: the whole 7 x 7 block around (20, 16), no oil yet.
class ProspectTest : public ::testing::Test {
protected:
    ProspectTest() { world.PaintRect(17, 23, 13, 19, TILE_SIDE0, 100); }

    PlayerWorld world;
    TPlayer& player = world.human;
};

TEST_F(ProspectTest, FeeIsPaidOnlyWhenAffordable) {
    world.PaintOil(20, 16);
    struct Case {
        int capital;
        bool searched;
        int capitalAfter;
    };
    for (const Case& c : {Case{499, false, 499}, Case{500, true, 0}, Case{0, false, 0}, Case{12345, true, 11845}}) {
        player.capital = c.capital;
        const std::optional<TGridPos> found = player.Prospect(20, 16);
        EXPECT_EQ(found.has_value(), c.searched) << c.capital;
        EXPECT_EQ(player.capital, c.capitalAfter) << c.capital;
    }
}

TEST_F(ProspectTest, FruitlessSearchStillCostsTheFee) {
    EXPECT_EQ(player.Prospect(20, 16), std::nullopt);
    EXPECT_EQ(player.capital, 3500);
}

struct OrderCase {
    const char* what;
    std::vector<std::pair<int, int>> oilOffsets;  // (dc, dr) from the centre (20, 16)
    std::pair<int, int> expected;
};

class ProspectOrderTest : public ProspectTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ProspectOrderTest, FirstFindInColumnThenRowOrderWins) {
    const OrderCase& c = GetParam();
    for (const auto& [dc, dr] : c.oilOffsets) world.PaintOil(20 + dc, 16 + dr);

    const std::optional<TGridPos> found = player.Prospect(20, 16);

    ASSERT_TRUE(found) << c.what;
    EXPECT_EQ(*found, (TGridPos{20 + c.expected.first, 16 + c.expected.second})) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    ScanOrder, ProspectOrderTest,
    ::testing::Values(OrderCase{"lower column offset first", {{0, -3}, {-1, 3}}, {-1, 3}},
                      OrderCase{"then lower row offset", {{1, 2}, {1, -1}}, {1, -1}},
                      OrderCase{"corners", {{3, 3}, {-3, -3}}, {-3, -3}},
                      OrderCase{"centre alone", {{0, 0}}, {0, 0}},
                      OrderCase{"centre after the column before it", {{0, 0}, {-1, 3}, {0, 1}}, {-1, 3}}));

TEST_F(ProspectTest, OnlyOwnPlainTerritoryIsEverReported) {
    // Oil under a well, a silo, the other side's land, free and blocked land,
    // and just outside the block: none of it counts.
    world.PaintOilEverywhere();
    world.PaintRect(17, 23, 13, 19, TILE_SIDE1, 100);
    world.Paint(18, 14, TILE_WELL, 100);
    world.Paint(20, 16, TILE_SILO);
    world.Paint(21, 16, TILE_FREE);
    world.Paint(22, 16, TILE_BLOCKED);
    world.PaintRect(24, 24, 13, 19, TILE_SIDE0, 100);
    world.PaintRect(17, 23, 20, 20, TILE_SIDE0, 100);

    EXPECT_EQ(player.Prospect(20, 16), std::nullopt);
    EXPECT_EQ(player.capital, 3500);
}

TEST_F(ProspectTest, WellOnTheOnlyOilHidesIt) {
    world.PaintOil(19, 15);
    player.capital = 1500;
    ASSERT_EQ(player.Prospect(20, 16), (TGridPos{19, 15}));
    ASSERT_EQ(player.Build(19, 15, KIND_WELL), 1);
    EXPECT_EQ(player.Prospect(20, 16), std::nullopt);
    EXPECT_EQ(player.capital, 0);
}

TEST_F(ProspectTest, SearchChangesNoTile) {
    world.PaintOil(19, 15);
    const TileGrid before = world.globe->tiles;
    player.Prospect(20, 16);
    EXPECT_EQ(world.globe->tiles, before);
}

TEST_F(ProspectTest, TwiceInARowFindsTheSameTileForTwoFees) {
    world.PaintOil(22, 13);
    world.PaintOil(23, 19);
    player.capital = 1000;
    EXPECT_EQ(player.Prospect(20, 16), (TGridPos{22, 13}));
    EXPECT_EQ(player.Prospect(20, 16), (TGridPos{22, 13}));
    EXPECT_EQ(player.capital, 0);
}

struct PoleCase {
    const char* what;
    TGridPos centre;
    std::vector<TGridPos> finds;  // own tiles with oil, in the order the search finds them
};

// Around a tile next to a pole the block reaches the far half, and a find
// there is reported by the tile's own column and row. Each find is taken away
// before the next search, so the finds come out in scan order.
TEST(ProspectAtThePole, FindsComeOutInScanOrderWithTheirOwnColumnAndRow) {
    const PoleCase cases[] = {
        // Around (10, 1) row offsets -3 and -2 reach rows 2 and 1 of column
        // 42, and both come before the near tile (10, 2).
        {"below the top pole", {10, 1}, {{42, 2}, {42, 1}, {10, 2}}},
        // Around (62, 30) row offset +2 reaches row 32, that is row 0 of the
        // far column (62 + 1 + 32) mod 64 = 31; the seam is crossed on the near half.
        {"above the bottom pole, by the seam", {62, 30}, {{31, 0}, {1, 27}}},
    };
    for (const PoleCase& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerWorld world;
        for (const TGridPos& tile : c.finds) {
            world.Paint(tile.col, tile.row, TILE_SIDE0);
            world.PaintOil(tile.col, tile.row);
        }
        for (const TGridPos& expected : c.finds) {
            EXPECT_EQ(world.human.Prospect(c.centre.col, c.centre.row), expected);
            world.Paint(expected.col, expected.row, TILE_FREE);
        }
        EXPECT_EQ(world.human.Prospect(c.centre.col, c.centre.row), std::nullopt);
    }
}

}  // namespace
}  // namespace orbitraid::testing
