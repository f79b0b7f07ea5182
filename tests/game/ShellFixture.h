#pragma once
// A game driven frame by frame on the scripted platform and the recording GL,
// with a map file of its own in a scratch folder made current for the test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "RecordingGl.h"
#include "globe/TGlobe.h"
#include "globe/Tiles.h"
#include "platform/KeyCodes.h"
#include "platform/headless/ScriptedPlatform.h"
#include "players/TPlayer.h"
#include "shell/TGame.h"
#include "shell/TMatch.h"

namespace orbitraid::testing {

inline constexpr int MAP_BYTES = GRID_COLUMNS * GRID_ROWS;

// A map of free land everywhere: each side's start claim takes all 48 tiles
// around its start tile, so populations and claims are easy to predict.
inline std::vector<char> FreeLandMap() { return std::vector<char>(MAP_BYTES, TILE_FREE); }

// A fresh folder holding "map" (or no map at all), current while it lives:
// the game reads its map by a relative name, as it does beside the executable.
class ScratchMapFolder {
public:
    explicit ScratchMapFolder(const std::optional<std::vector<char>>& mapBytes) {
        std::string pattern = (std::filesystem::temp_directory_path() / "orbitraid-shell-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
        folder_ = pattern;
        if (mapBytes) {
            std::ofstream map(folder_ / "map", std::ios::binary);
            map.write(mapBytes->data(), static_cast<std::streamsize>(mapBytes->size()));
        }
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
    }
    ~ScratchMapFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(folder_, ignored);
    }
    ScratchMapFolder(const ScratchMapFolder&) = delete;
    ScratchMapFolder& operator=(const ScratchMapFolder&) = delete;

private:
    std::filesystem::path folder_;
    std::filesystem::path previous_;
};

class ShellTest : public ::testing::Test {
protected:
    explicit ShellTest(std::optional<std::vector<char>> map = FreeLandMap()) : folder_(map) {
        GlRecording::Reset();
    }

    // Start-up and the first match's set-up, without any frame drawn yet.
    void StartMatch() {
        game_.StartUp();
        game_.SetUpMatch();
    }
    // One title frame with Return hit: play begins.
    void EnterPlay() {
        platform_.PressKey(VK_RETURN);
        ASSERT_TRUE(game_.TitleFrame());
    }

    TMatch& Match() { return game_.Match(); }
    TGlobe& Globe() { return *Match().globe; }
    TPlayer& Human() { return *Match().humanPlayer; }
    TPlayer& Computer() { return *Match().computerPlayer; }

    // Oil is scattered at random; tests that prospect place their own.
    void RemoveAllOil() {
        for (auto& column : Globe().tiles) {
            for (auto& tile : column) tile[LAYER_OIL] = 0;
        }
    }
    // Frees every tile of a side's territory, as a run of strikes would: its
    // next tick finds no population and the side collapses.
    void WipeTerritory(int code) {
        for (auto& column : Globe().tiles) {
            for (auto& tile : column) {
                if (tile[LAYER_CODE] != code) continue;
                tile[LAYER_CODE] = TILE_FREE;
                tile[LAYER_POP] = 0;
            }
        }
    }
    int GlCallCount(const std::string& name) { return static_cast<int>(GlRecording::CallsNamed(name).size()); }

    ScratchMapFolder folder_;
    ScriptedPlatform platform_{1};
    TGame game_{platform_};
};

// Names the cases of a parameterised test after their `name` field.
struct CaseName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& param) const {
        return param.param.name;
    }
};

// The centre of lattice cell n along either angle, as the game stores it.
inline float CellCentre(int n) { return static_cast<float>(CellCentreAngle(n)); }

}  // namespace orbitraid::testing
