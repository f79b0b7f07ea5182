#pragma once
// The battle the end-to-end battle test plays, planned from the forecast of
// its seed before it starts: the texts the prospects show, the tiles the
// wells and the silo go on, where the computer builds its first well and its
// first silo, how long the rockets fly, and the last play frame by which
// the player must fire for the plan to hold.
//
// The computer's plan is known up to the player's launch as long as the
// player fires before the computer has reason to fire on its own, and the
// player's strike must land before a second rocket of the computer's could:
// one strike cannot wipe the player out, two could.

#include <filesystem>
#include <stdexcept>
#include <string>

#include "globe/TGridPos.h"

namespace orbitraid::e2e {

// Thrown when a seed does not give the battle the test plays.
struct UnsuitableSeed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline constexpr int BATTLE_SEED = 58;
inline constexpr TGridPos BATTLE_TARGET{42, 10};  // the computer's start tile
inline constexpr int FORESEEN_FRAMES = 15000;     // the computer's plan is looked at this far
inline constexpr int FULL_CHARGE_FRAMES = 2500;   // a silo's charge, from empty to full

struct BattlePlan {
    std::string firstStatus;  // what prospecting from the start tile shows
    TGridPos firstWell;       // the tile it names
    std::string secondStatus;  // prospecting from the first well
    TGridPos secondWell;
    TGridPos silo;  // the player's, on plain land near the start tile
    TGridPos computerFirstWell;  // built in the computer's first play frame
    TGridPos computerSilo;
    int computerSiloFrame = 0;  // the play frame that builds it
    int ourFlight = 0;          // frames from the player's silo to the target
    int lastLaunch = 0;         // the last play frame the player may fire in
    int humanPeak = 0;
};

// Throws UnsuitableSeed, saying why, when the seed gives another battle.
BattlePlan PlanBattle(int seed, const std::filesystem::path& dataFolder);

}  // namespace orbitraid::e2e
