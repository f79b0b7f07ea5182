// orbitraid-e2e-forecast: what the first match of `orbitraid-seeded SEED`
// holds, for the end-to-end scripts, worked out with the game's own code on
// the map beside this program (where the build lays the game's).
//
//   orbitraid-e2e-forecast SEED [ACTION...]
//
// The human's actions are applied in order, each printing one line:
//   prospect COL ROW       the status line key 3 leaves with that tile selected
//   build COL ROW KIND     "built" or "refused", KIND well or silo
//   tile COL ROW           what the tile is now and whether oil lies under it:
//                          "human oil", "free dry", ... (free, blocked, human,
//                          computer, well, silo)
//   peaks                  both sides' peak population: "HUMAN COMPUTER"
//   flight C R C R         the frames a rocket takes from a silo on the first
//                          tile to the second, its strike included
//   computer FRAMES        the computer's buildings over that many play frames
//                          without a shot from the human, one line each:
//                          "FRAME KIND COL ROW"; fails when the match stops
//                          being foreseeable before then, and says why
//
// Exit status 0, or 1 with the reason on stderr, 2 for a wrong command line.

#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Forecast.h"
#include "WholeNumber.h"
#include "globe/Tiles.h"
#include "players/TBuilding.h"
#include "shell/PlayControls.h"

namespace {

using namespace orbitraid;
using namespace orbitraid::e2e;

constexpr const char* CODE_NAMES[TILE_CODE_COUNT] = {"free", "blocked", "human", "computer", "well", "silo"};

// The seed and the actions, with tiles and building kinds among them.
class Arguments : public CommandLine {
public:
    Arguments(int argc, char** argv) : CommandLine(argc, argv, 1) {}
    TGridPos Tile() {
        const int col = Number();
        const int row = Number();
        if (col < 0 || col >= GRID_COLUMNS || row < 0 || row >= GRID_ROWS) throw Usage("no such tile");
        return {col, row};
    }
    int Kind() {
        const std::string kind = Word();
        if (kind == "well") return KIND_WELL;
        if (kind == "silo") return KIND_SILO;
        throw Usage("a building is a well or a silo, not " + kind);
    }
};

const char* KindName(int kind) { return kind == KIND_SILO ? "silo" : "well"; }

// False when the forecast cannot be trusted over all the frames asked for.
bool PrintComputer(Forecast& forecast, int frames) {
    const ComputerTimeline timeline = forecast.ComputerBuildings(frames);
    for (const BuildingEvent& event : timeline.buildings) {
        std::cout << event.frame << " " << KindName(event.kind) << " " << event.tile.col << " " << event.tile.row
                  << "\n";
    }
    if (!timeline.limit) return true;
    std::cerr << "orbitraid-e2e-forecast: from play frame " << timeline.limit->frame
              << " on the match cannot be foreseen: " << timeline.limit->reason << "\n";
    return false;
}

bool RunAction(Forecast& forecast, const std::string& action, Arguments& args) {
    if (action == "prospect") {
        std::cout << ProspectText(forecast.Prospect(args.Tile())) << "\n";
    } else if (action == "build") {
        const TGridPos tile = args.Tile();
        std::cout << (forecast.Build(tile, args.Kind()) ? "built" : "refused") << "\n";
    } else if (action == "tile") {
        const TGridPos tile = args.Tile();
        std::cout << CODE_NAMES[forecast.Code(tile)] << (forecast.HasOil(tile) ? " oil" : " dry") << "\n";
    } else if (action == "peaks") {
        std::cout << forecast.Human().peakPopulation << " " << forecast.Computer().peakPopulation << "\n";
    } else if (action == "flight") {
        const TGridPos from = args.Tile();
        std::cout << forecast.FlightFrames(from, args.Tile()) << "\n";
    } else if (action == "computer") {
        return PrintComputer(forecast, args.Number());
    } else {
        throw Usage("no action " + action);
    }
    return true;
}

// The game's data lies beside this program, as it lies beside the game.
std::filesystem::path FolderOfThisProgram() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

}  // namespace

int main(int argc, char** argv) {
    try {
        Arguments args(argc, argv);
        const int seed = args.Number();
        Forecast forecast(seed, FolderOfThisProgram());
        while (!args.Done()) {
            const std::string action = args.Word();
            if (!RunAction(forecast, action, args)) return 1;
        }
        return 0;
    } catch (const Usage& usage) {
        std::cerr << "orbitraid-e2e-forecast: " << usage.what()
                  << "\nusage: orbitraid-e2e-forecast SEED [prospect C R | build C R well|silo | tile C R |"
                     " peaks | flight C R C R | computer FRAMES]...\n";
        return 2;
    } catch (const std::exception& failure) {
        std::cerr << "orbitraid-e2e-forecast: " << failure.what() << "\n";
        return 1;
    }
}
