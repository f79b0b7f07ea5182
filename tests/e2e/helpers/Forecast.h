#pragma once
// The first match of a game started with a known seed, foreseen with the
// game's own code: the same start-up and match set-up on the scripted
// platform, so the same oil under the same tiles, and the same play frames,
// so the computer builds the same things on the same frames.
//
// The human's actions are applied to the match as set up; what they find and
// build does not depend on when a person gets round to them, as long as the
// two sides' land stays apart. The computer's buildings depend only on the
// number of play frames until the human fires, or until the computer owns
// more silos than it tolerates without firing; ComputerBuildings checks both
// and says when the match stops being foreseeable.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "globe/TGridPos.h"
#include "platform/headless/ScriptedPlatform.h"
#include "players/TPlayer.h"
#include "shell/TGame.h"

namespace orbitraid::e2e {

struct BuildingEvent {
    int frame = 0;  // the play frame that built it, counted from 1
    int kind = 0;   // KIND_WELL or KIND_SILO
    TGridPos tile;
    friend bool operator==(const BuildingEvent&, const BuildingEvent&) = default;
};

// Why a forecast cannot be trusted beyond some play frame.
struct ForecastLimit {
    int frame = 0;
    std::string reason;
};

struct ComputerTimeline {
    std::vector<BuildingEvent> buildings;  // in the order built
    std::optional<ForecastLimit> limit;    // none: foreseeable over all the frames asked for
};

// A tile that both sides' claims can reach: one within the 7 x 7 blocks
// around one side's start tile and buildings and also within the other's.
// None while their land cannot meet, whatever order they build in.
std::optional<TGridPos> WhereReachesMeet(TGridPos humanStart, const TPlayer& human, TGridPos computerStart,
                                         const TPlayer& computer);

class Forecast {
public:
    // Starts the game with `seed` and sets up its first match on the map file
    // in dataFolder (the game's, for a forecast of the game).
    Forecast(int seed, const std::filesystem::path& dataFolder);
    Forecast(const Forecast&) = delete;
    Forecast& operator=(const Forecast&) = delete;

    // What keys 1, 2 and 3 do on the selected tile: a build (true when it was
    // placed) and a prospect (what it found; ProspectText makes the status
    // line of it).
    bool Build(TGridPos tile, int kind);
    std::optional<TGridPos> Prospect(TGridPos tile);

    int Code(TGridPos tile) const;
    bool HasOil(TGridPos tile) const;
    const TPlayer& Human() const { return *game_.Match().humanPlayer; }
    const TPlayer& Computer() const { return *game_.Match().computerPlayer; }

    // The frames a rocket takes from a silo on `from` to `to`, the frame of
    // its strike included: flown by the game's own rocket on a globe of its own.
    int FlightFrames(TGridPos from, TGridPos to);

    // Plays `frames` frames without any input from the human and lists the
    // computer's buildings as they go up. Can be called once per forecast.
    ComputerTimeline ComputerBuildings(int frames);

private:
    std::optional<std::string> ContactWithHuman() const;

    ScriptedPlatform platform_;
    TGame game_;
};

}  // namespace orbitraid::e2e
