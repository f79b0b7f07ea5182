#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <tuple>
#include <vector>

#include "GlobeFixture.h"
#include "GlobeReference.h"
#include "rockets/TRocket.h"

namespace orbitraid::testing {
namespace {

class RocketTest : public ::testing::Test {
protected:
    // A rocket standing on the centre of tile `from`, aimed at the centre of `to`.
    std::shared_ptr<TRocket> Rocket(TGridPos from, TGridPos to) {
        auto rocket = std::make_shared<TRocket>();
        rocket->Attach(world.globe);
        rocket->lon = TileCentre(from.col);
        rocket->colat = TileCentre(from.row);
        rocket->targetLon = TileCentre(to.col);
        rocket->targetColat = TileCentre(to.row);
        return rocket;
    }

    bool InFlight(const std::shared_ptr<TRocket>& rocket) const {
        const auto& markers = world.globe->markers;
        return std::find(markers.begin(), markers.end(), rocket) != markers.end();
    }

    // Frames drawn until the rocket left the globe's list; 0 if it never did.
    int FramesToStrike(const std::shared_ptr<TRocket>& rocket, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            rocket->Draw();  // what the globe's walk calls, without drawing all the cells
            if (!InFlight(rocket)) return frame;
        }
        return 0;
    }

    TileSet Cleared() const { return world.TilesWithCode(TILE_FREE); }

    GlobeWorld world;
};

TEST_F(RocketTest, AttachShowsTheRocketTextureAndAppends) {
    world.AttachMarker(0, 0);
    auto rocket = std::make_shared<TRocket>();
    EXPECT_EQ(rocket->Attach(world.globe), rocket);
    EXPECT_EQ(rocket->textureSlot, 1);
    EXPECT_EQ(rocket->globe.lock(), world.globe);
    EXPECT_EQ(world.globe->markers.size(), 2u);
    EXPECT_EQ(world.globe->markers.back(), rocket);
}

struct Route {
    const char* what;
    TGridPos from, to;
    std::optional<float> heading;  // where the direction is a whole number of degrees
    int frames;                    // the frame in which it strikes
    TGridPos strikeCentre;
};

// Axis-parallel flights, diagonals whose direction is no round angle, the
// long ways round (a rocket never crosses column 63/0 or a pole), a target
// off the grid and a rocket at its own silo.
const Route ROUTES[] = {
    {"east along row 10", {8, 10}, {42, 10}, 360, 762, {42, 10}},
    {"west along row 10", {42, 10}, {8, 10}, 180, 762, {8, 10}},
    {"down a column", {10, 5}, {10, 20}, 270, 334, {10, 20}},
    {"up a column", {10, 20}, {10, 5}, 90, 334, {10, 5}},
    {"west the long way, not across column 63/0", {60, 3}, {2, 3}, 180, 1302, {2, 3}},
    {"from the last column to the first, the long way", {63, 16}, {0, 15}, std::nullopt, 1414, {0, 15}},
    {"west and down across most of the globe", {60, 3}, {2, 28}, std::nullopt, 1417, {2, 28}},
    {"along the top row, not over the pole", {20, 0}, {52, 0}, 360, 717, {52, 0}},
    {"from the top row to the bottom row", {10, 0}, {42, 31}, std::nullopt, 997, {42, 31}},
    {"corner to corner", {0, 31}, {63, 0}, std::nullopt, 1576, {63, 0}},
    {"steeply down", {5, 2}, {7, 29}, std::nullopt, 606, {7, 29}},
    {"off the grid, half a cell before the origin", {3, 3}, {-1, -1}, 135, 122, {0, 0}},
    {"at its own silo", {20, 12}, {20, 12}, 180, 1, {20, 12}},
    {"after 41 frames exactly 1 degree short: not yet", {10, 5}, {12, 5}, 360, 42, {12, 5}},
    {"the same down a column", {10, 5}, {10, 7}, 270, 42, {10, 7}},
};

void PrintTo(const Route& route, std::ostream* out) { *out << route.what; }

class RocketRoute : public RocketTest, public ::testing::WithParamInterface<Route> {};

// Every frame of the flight is checked against the rule worked out from the
// rocket's own position: the direction stored as a float, then a quarter
// degree along it, each coordinate stored as a float. It strikes in the frame
// the rule says, around the cell it is over then.
TEST_P(RocketRoute, EveryStepIsTheRuleStoredAsFloatsAndTheStrikeLandsAroundTheTarget) {
    const Route& route = GetParam();
    world.FillTiles(TILE_SIDE0, 100);
    const auto rocket = Rocket(route.from, route.to);
    const reference::Flight flight =
        reference::FlyToArrival(rocket->lon, rocket->colat, rocket->targetLon, rocket->targetColat, 5000);
    ASSERT_EQ(std::tuple(flight.frames, flight.strikeCentre.col, flight.strikeCentre.row),
              std::tuple(route.frames, route.strikeCentre.col, route.strikeCentre.row))
        << "the reference disagrees";

    for (int frame = 1; frame <= route.frames; ++frame) {
        SCOPED_TRACE(::testing::Message() << "frame " << frame);
        const float lon = rocket->lon;
        const float colat = rocket->colat;
        rocket->Draw();
        const reference::Real heading = reference::Heading(lon, colat, rocket->targetLon, rocket->targetColat);
        ASSERT_TRUE(reference::StoredFrom(rocket->heading, heading)) << "heading";
        const reference::Position next = reference::StepAlong(lon, colat, rocket->heading);
        ASSERT_TRUE(reference::StoredFrom(rocket->lon, next.lon)) << "lon";
        ASSERT_TRUE(reference::StoredFrom(rocket->colat, next.colat)) << "colat";
        if (frame == 1 && route.heading) {
            EXPECT_EQ(rocket->heading, *route.heading);
        }
        ASSERT_EQ(InFlight(rocket), frame < route.frames);
        if (frame < route.frames) {
            ASSERT_EQ(world.TilesWithCode(TILE_FREE).size(), 0u) << "struck on the way";
        }
    }
    const TileSet block = StrikeBlockAround(route.strikeCentre.col, route.strikeCentre.row);
    EXPECT_EQ(Cleared(), block);
    for (const auto& [col, row] : block) EXPECT_EQ(world.globe->Tile(col, row, LAYER_POP), 0);
}

INSTANTIATE_TEST_SUITE_P(Flights, RocketRoute, ::testing::ValuesIn(ROUTES));

TEST_F(RocketTest, StrikeBlockWrapsAcrossColumnZeroAndOverThePoles) {
    const struct {
        TGridPos from, to, centre;
    } cases[] = {
        {{3, 3}, {-1, -1}, {0, 0}},  // off the grid: lands around tile (0, 0)
        {{63, 0}, {63, 0}, {63, 0}},
        {{63, 31}, {63, 31}, {63, 31}},
        {{0, 30}, {0, 30}, {0, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "to (" << c.to.col << ", " << c.to.row << ")");
        GlobeWorld fresh;
        world.globe = fresh.globe;
        world.FillTiles(TILE_SIDE1, 100);
        const auto rocket = Rocket(c.from, c.to);
        ASSERT_GT(FramesToStrike(rocket, 1000), 0);
        EXPECT_EQ(Cleared(), StrikeBlockAround(c.centre.col, c.centre.row));
    }
}

TEST_F(RocketTest, StrikeIsCentredWhereTheRocketIsNotWhereItAimed) {
    world.FillTiles(TILE_SIDE0, 100);
    // Aimed just inside column 2, it arrives while still over column 1.
    const auto rocket = Rocket({1, 10}, {1, 10});
    rocket->targetLon = 11.5f;
    rocket->lon = 10.5f;
    ASSERT_EQ(FramesToStrike(rocket, 1), 1);
    EXPECT_EQ(rocket->lon, 10.75f);
    EXPECT_EQ(Cleared(), StrikeBlockAround(1, 10));
}

TEST_F(RocketTest, StrikeClearsOnlyClaimedAndBuiltTilesAndKeepsTheOil) {
    for (int col = 0; col < 64; ++col) {
        for (int row = 0; row < 32; ++row) {
            world.globe->tiles[col][row] = {(col + row) % 6, OIL_DEPOSIT, 100};
        }
    }
    const auto before = world.globe->tiles;
    ASSERT_GT(FramesToStrike(Rocket({20, 15}, {20, 15}), 1), 0);

    const TileSet block = StrikeBlockAround(20, 15);
    for (int col = 0; col < 64; ++col) {
        for (int row = 0; row < 32; ++row) {
            SCOPED_TRACE(::testing::Message() << "tile (" << col << ", " << row << ")");
            const auto& was = before[col][row];
            const auto& now = world.globe->tiles[col][row];
            EXPECT_EQ(now[LAYER_OIL], OIL_DEPOSIT);
            if (block.count({col, row}) && was[LAYER_CODE] > TILE_BLOCKED) {
                EXPECT_EQ(now[LAYER_CODE], TILE_FREE);
                EXPECT_EQ(now[LAYER_POP], 0);
            } else {
                EXPECT_EQ(now, was);
            }
        }
    }
}

TEST_F(RocketTest, StrikingRocketsAreDrawnInTheirLastFrameAndTheWalkGoesOn) {
    world.FillTiles(TILE_SIDE0, 100);
    const auto selection = world.AttachMarker(TileCentre(30), TileCentre(16));
    const auto first = Rocket({10, 10}, {10, 10});
    const auto second = Rocket({12, 11}, {12, 11});  // its block overlaps the first one's
    const auto flying = Rocket({20, 20}, {25, 20});
    const auto last = world.AttachMarker(TileCentre(5), TileCentre(20));

    const std::vector<GlQuad> quads = world.DrawFrame();
    EXPECT_EQ(QuadsWithTexture(quads, ROCKET_TEXTURE).size(), 3u) << "both strikers and the flying rocket";
    EXPECT_EQ(QuadsWithTexture(quads, SELECTION_TEXTURE).size(), 2u) << "the markers before and after them";
    EXPECT_EQ(std::vector(world.globe->markers.begin(), world.globe->markers.end()),
              (std::vector<std::shared_ptr<TMarker>>{selection, flying, last}));
    TileSet both = StrikeBlockAround(10, 10);
    both.merge(StrikeBlockAround(12, 11));
    EXPECT_EQ(Cleared(), both);

    // Only the list held the strikers; the flying one keeps going next frame.
    const float lon = flying->lon;
    world.DrawFrame();
    EXPECT_EQ(flying->lon, lon + 0.25f);
}

}  // namespace
}  // namespace orbitraid::testing
