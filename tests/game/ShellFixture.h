#pragma once
// A game driven frame by frame on the scripted platform and the recording GL,
// on a map of free land.

#include <gtest/gtest.h>

#include <string>

#include "RecordingGl.h"
#include "globe/TGlobe.h"
#include "globe/Tiles.h"
#include "platform/KeyCodes.h"
#include "platform/headless/ScriptedPlatform.h"
#include "players/TPlayer.h"
#include "shell/TGame.h"
#include "shell/TMatch.h"

namespace orbitraid::testing {

// A data folder whose map is free land everywhere (2048 bytes of TILE_FREE):
// each side's start claim takes all 48 tiles around its start tile, so
// populations and claims are easy to predict. The scripted platform reads
// no textures, so the folder holds none.
inline constexpr const char* FREE_LAND_DATA = ORBITRAID_FREE_LAND_DATA;

class ShellTest : public ::testing::Test {
protected:
    ShellTest() { GlRecording::Reset(); }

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

    ScriptedPlatform platform_{1};
    TGame game_{platform_, FREE_LAND_DATA};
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
