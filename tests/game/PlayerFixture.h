#pragma once
// A fresh globe with both sides attached, as the shell sets up a match but
// without the map file: every tile starts free, with no oil and no people, and
// a test paints exactly the tiles it needs.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "globe/GameTextures.h"
#include "globe/TGlobe.h"
#include "globe/Tiles.h"
#include "platform/headless/ScriptedPlatform.h"
#include "players/TPlayer.h"

namespace orbitraid::testing {

inline constexpr int PLAYER_TEST_SEED = 20240611;

// Small consecutive seeds all start the generator with a tiny first value;
// spread them over its range so a loop over seeds sees varied first draws.
constexpr int SpreadSeed(int k) { return 1 + k * 104729; }

// A computer side whose launches are recorded (attempts too, in order) and
// whose site search can be pinned for tests of what comes after it.
class ComputerSpy : public TPlayer {
public:
    using TPlayer::TPlayer;

    struct Launch {
        const TBuilding* from = nullptr;
        int col = 0;
        int row = 0;
        int result = 0;
    };
    std::vector<Launch> launchAttempts;
    std::optional<std::optional<TGridPos>> pinnedSite;

    int LaunchRocket(TBuilding& building, int targetCol, int targetRow) override {
        const int result = TPlayer::LaunchRocket(building, targetCol, targetRow);
        launchAttempts.push_back({&building, targetCol, targetRow, result});
        return result;
    }
    std::optional<TGridPos> PickBuildSite() override {
        if (pinnedSite) return *pinnedSite;
        return TPlayer::PickBuildSite();
    }
    int Launches() const {
        int fired = 0;
        for (const Launch& launch : launchAttempts) fired += launch.result;
        return fired;
    }
};

class PlayerWorld {
public:
    explicit PlayerWorld(int seed = PLAYER_TEST_SEED) : platform(seed) {
        human.globe = globe;
        computer.globe = globe;
        computer.side = SIDE_COMPUTER;
    }

    ScriptedPlatform platform;
    GameTextures textures;
    std::shared_ptr<TGlobe> globe = std::make_shared<TGlobe>(platform, textures);
    TPlayer human{platform};
    ComputerSpy computer{platform};

    int Code(int col, int row) const { return globe->Tile(col, row, LAYER_CODE); }
    int Pop(int col, int row) const { return globe->Tile(col, row, LAYER_POP); }

    void Paint(int col, int row, int code, int pop = 0) {
        globe->Tile(col, row, LAYER_CODE) = code;
        globe->Tile(col, row, LAYER_POP) = pop;
    }
    void PaintOil(int col, int row, int oil = OIL_DEPOSIT) { globe->Tile(col, row, LAYER_OIL) = oil; }
    void PaintOilEverywhere() {
        for (int col = 0; col < GRID_COLUMNS; ++col) {
            for (int row = 0; row < GRID_ROWS; ++row) PaintOil(col, row);
        }
    }
    // Columns and rows inclusive, no wrap.
    void PaintRect(int col0, int col1, int row0, int row1, int code, int pop = 0) {
        for (int col = col0; col <= col1; ++col) {
            for (int row = row0; row <= row1; ++row) Paint(col, row, code, pop);
        }
    }

    // A building as Build leaves it, without paying or claiming: the tile
    // carries kind + 4 and the record stands at the end of the side's list.
    TBuilding& AddBuilding(TPlayer& owner, int kind, int col, int row, int charge = 0) {
        globe->Tile(col, row, LAYER_CODE) = TileCodeOfKind(kind);
        auto building = std::make_shared<TBuilding>(TBuilding{kind, charge, col, row});
        owner.buildings.push_back(building);
        return *building;
    }

    // Both start claims, in the shell's order.
    void ClaimStartTiles() {
        Paint(COMPUTER_START_TILE.col, COMPUTER_START_TILE.row, TILE_SIDE1);
        Paint(HUMAN_START_TILE.col, HUMAN_START_TILE.row, TILE_SIDE0);
        computer.Build(COMPUTER_START_TILE.col, COMPUTER_START_TILE.row, StartClaimKind(SIDE_COMPUTER));
        human.Build(HUMAN_START_TILE.col, HUMAN_START_TILE.row, StartClaimKind(SIDE_HUMAN));
    }

    std::set<std::pair<int, int>> TilesWithCode(int code) const {
        std::set<std::pair<int, int>> found;
        for (int col = 0; col < GRID_COLUMNS; ++col) {
            for (int row = 0; row < GRID_ROWS; ++row) {
                if (Code(col, row) == code) found.insert({col, row});
            }
        }
        return found;
    }
};

inline std::vector<std::string> PlanOf(const TPlayer& player) {
    return {player.plan.begin(), player.plan.end()};
}

}  // namespace orbitraid::testing
