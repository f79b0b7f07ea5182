// What each of the game's types holds when it is created, all in one table:
// a changed default shows up here, whichever type it belongs to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "globe/GameTextures.h"
#include "globe/TGlobe.h"
#include "globe/TGridPos.h"
#include "globe/TMarker.h"
#include "platform/headless/ScriptedPlatform.h"
#include "players/TBuilding.h"
#include "players/TPlayer.h"
#include "rockets/TRocket.h"

namespace orbitraid::testing {
namespace {

// Looks at every layer of each tile, not just the code and the population. Stops at the first
// value that is not 0.
bool AllZero(const TileGrid& tiles) {
    for (const auto& column : tiles) {
        for (const auto& tile : column) {
            for (const std::int32_t value : tile) {
                if (value != 0) return false;
            }
        }
    }
    return true;
}

// Whole numbers and floats alike are held exactly by a double.
struct Number {
    // Being a template, the constructor takes int and float fields as they are and converts them
    // inside. Plain brace initialisation of a double from an int variable would be rejected as
    // narrowing.
    template <typename Field>
    Number(const char* name, Field fieldValue, double initialValue)
        : field(name), value(static_cast<double>(fieldValue)), initial(initialValue) {}
    const char* field;
    double value;
    double initial;
};

TEST(InitialValues, EveryTypeStartsWithItsOwnValues) {
    ScriptedPlatform platform;
    const GameTextures textures;
    // The values are read before anything is drawn, attached or launched, because those steps
    // change some of them: as the labels below say, pickCol turns to -1 once the globe is drawn
    // and a rocket's textureSlot to 1 once it is attached.
    const TGlobe globe(platform, textures);
    const TMarker marker;
    const TRocket rocket;
    const TPlayer player(platform);
    // Declaring these objects const adds a check at compile time: a type without a default
    // constructor of its own is refused if one of its plain fields has no initialiser.
    const TBuilding building;
    const TGridPos position;

    // The rocket's rows repeat the marker's fields, so a rocket that started with a different
    // heading or slot would show up even while the marker's own default stayed the same.
    const Number numbers[] = {
        {"TGlobe rotLon", globe.rotLon, 0},
        {"TGlobe rotColat", globe.rotColat, 0},
        {"TGlobe radius", globe.radius, 120},
        {"TGlobe pickCol (-1 only once drawn)", globe.pickCol, 0},
        {"TGlobe pickRow", globe.pickRow, 0},
        {"TGlobe pickLon", globe.pickLon, 0},
        {"TGlobe pickColat", globe.pickColat, 0},
        {"TMarker lon", marker.lon, 0},
        {"TMarker colat", marker.colat, 0},
        {"TMarker textureSlot", marker.textureSlot, 0},
        {"TMarker heading", marker.heading, 90},
        {"TRocket lon", rocket.lon, 0},
        {"TRocket colat", rocket.colat, 0},
        {"TRocket textureSlot (1 once attached)", rocket.textureSlot, 0},
        {"TRocket heading", rocket.heading, 90},
        {"TRocket targetLon", rocket.targetLon, 0},
        {"TRocket targetColat", rocket.targetColat, 0},
        {"TPlayer launchTimer", player.launchTimer, 0},
        {"TPlayer capital", player.capital, 4000},
        {"TPlayer side", player.side, 0},
        {"TPlayer population", player.population, 0},
        {"TPlayer peakPopulation", player.peakPopulation, 0},
        {"TPlayer planCounter", player.planCounter, 0},
        {"TBuilding kind", building.kind, 0},
        {"TBuilding charge", building.charge, 0},
        {"TBuilding col", building.col, 0},
        {"TBuilding row", building.row, 0},
        {"TGridPos col", position.col, 0},
        {"TGridPos row", position.row, 0},
        {"BUILD_COSTS of a well", BUILD_COSTS[0], 1000},
        {"BUILD_COSTS of a silo", BUILD_COSTS[1], 5000},
        {"BUILD_COSTS of prospecting", BUILD_COSTS[2], 500},
    };
    // EXPECT rather than ASSERT, so one run lists every default that has changed, each by its
    // label.
    for (const auto& n : numbers) EXPECT_EQ(n.value, n.initial) << n.field;

    // Defaults that are not plain numbers are reduced to a yes or no, so a failure names the field
    // but not the value found. A weak pointer that was never assigned counts as expired. The plan
    // is copied into a vector of strings and compared whole, so both an empty plan and one with a
    // second token fail.
    const struct {
        const char* field;
        bool holds;
    } others[] = {
        {"TGlobe tiles all 0", AllZero(globe.tiles)},
        {"TGlobe markers empty", globe.markers.empty()},
        {"TMarker globe none", marker.globe.expired()},
        {"TRocket globe none", rocket.globe.expired()},
        {"TPlayer buildings empty", player.buildings.empty()},
        {"TPlayer globe none", player.globe == nullptr},
        {"TPlayer plan the single token \"1\"", std::vector<std::string>(player.plan.begin(), player.plan.end()) ==
                                                     std::vector<std::string>{"1"}},
    };
    for (const auto& o : others) EXPECT_TRUE(o.holds) << o.field;
}

}  // namespace
}  // namespace orbitraid::testing
