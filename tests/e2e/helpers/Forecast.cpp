/*
 * Plays the first match of a seeded game without a display and answers questions from its state.
 * The constructor readies one match, and builds and prospects change it in place, so their order
 * matters to later calls. ComputerBuildings moves that match on frame by frame and stops where the
 * two sides' reaches meet, the match ends or the computer holds too many silos. FlightFrames
 * leaves the match alone and flies its rocket on a separate globe.
 */
#include "Forecast.h"

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

#include "globe/Tiles.h"
#include "players/TBuilding.h"

namespace orbitraid::e2e {

namespace {

constexpr int ENOUGH_MONEY = 1000000;

// The tiles of the 7 x 7 block around a tile, as claiming and prospecting
// reach them (across column 63/0 and over the poles).
std::set<std::pair<int, int>> ClaimBlock(TGridPos centre) {
    std::set<std::pair<int, int>> block;
    for (const TGridPos& tile : NeighbourhoodBlock<CLAIM_REACH>(centre.col, centre.row)) block.emplace(tile.col, tile.row);
    return block;
}

// The start tile counts even with no building on it. Merging into a set keeps a tile covered by
// several blocks once.
std::set<std::pair<int, int>> ReachOf(TGridPos start, const TPlayer& player) {
    std::set<std::pair<int, int>> reach = ClaimBlock(start);
    for (const auto& building : player.buildings) reach.merge(ClaimBlock({building->col, building->row}));
    return reach;
}

}  // namespace

// game_ is built from platform_, so platform_ must stay declared before it in the class.
Forecast::Forecast(int seed, const std::filesystem::path& dataFolder) : game_(platform_, dataFolder, seed) {
    game_.StartUp();
    game_.SetUpMatch();
}

// A person acts once the price is there, whenever that is: the forecast
// hands the human the money, so only the land and the oil decide.
bool Forecast::Build(TGridPos tile, int kind) {
    TPlayer& human = *game_.Match().humanPlayer;
    human.capital = ENOUGH_MONEY;
    // Success is read from the building count, which a refused build leaves as it was.
    const std::size_t before = human.buildings.size();
    human.Build(tile.col, tile.row, kind);
    return human.buildings.size() > before;
}

std::optional<TGridPos> Forecast::Prospect(TGridPos tile) {
    TPlayer& human = *game_.Match().humanPlayer;
    human.capital = ENOUGH_MONEY;
    return human.Prospect(tile.col, tile.row);
}

int Forecast::Code(TGridPos tile) const { return game_.Match().globe->Tile(tile.col, tile.row, LAYER_CODE); }

bool Forecast::HasOil(TGridPos tile) const {
    return game_.Match().globe->Tile(tile.col, tile.row, LAYER_OIL) != 0;
}

std::optional<TGridPos> WhereReachesMeet(TGridPos humanStart, const TPlayer& human, TGridPos computerStart,
                                         const TPlayer& computer) {
    const auto humanReach = ReachOf(humanStart, human);
    // The set is ordered by column, then row, so the same land names the same tile: 5/9 comes
    // before 6/0.
    for (const auto& tile : ReachOf(computerStart, computer)) {
        if (humanReach.contains(tile)) return TGridPos{tile.first, tile.second};
    }
    return std::nullopt;
}

int Forecast::FlightFrames(TGridPos from, TGridPos to) {
    const auto globe = std::make_shared<TGlobe>(platform_, game_.Textures());
    TPlayer launcher(platform_);
    launcher.globe = globe;
    TBuilding silo{KIND_SILO, SILO_FULL_CHARGE, from.col, from.row};
    launcher.LaunchRocket(silo, to.col, to.row);
    int frames = 0;
    // Each draw counts as one frame until no marker is left; a launch that adds no marker gives 0.
    while (!globe->markers.empty()) {
        globe->Draw();
        ++frames;
    }
    return frames;
}

// The sides interfere only where one could claim land the other could claim.
std::optional<std::string> Forecast::ContactWithHuman() const {
    const TMatch& match = game_.Match();
    const auto meet = WhereReachesMeet(HUMAN_START_TILE, *match.humanPlayer, COMPUTER_START_TILE, *match.computerPlayer);
    if (!meet) return std::nullopt;
    return "the computer's land can reach tile " + std::to_string(meet->col) + "/" + std::to_string(meet->row) +
           ", which the human's can reach too";
}

ComputerTimeline Forecast::ComputerBuildings(int frames) {
    ComputerTimeline timeline;
    const TPlayer& computer = Computer();
    if (const auto contact = ContactWithHuman()) {
        timeline.limit = ForecastLimit{0, *contact};
        return timeline;
    }
    for (int frame = 1; frame <= frames; ++frame) {
        const bool over = game_.PlayFrame();
        platform_.ClearRecords();
        // The number already listed is the index of the first new building: with 2 listed and 3
        // standing, only the third is added. The min keeps the iterator within the list if it has
        // become shorter.
        auto building = std::next(computer.buildings.begin(),
                                  static_cast<std::ptrdiff_t>(std::min(timeline.buildings.size(),
                                                                       computer.buildings.size())));
        // Must be taken before the loop below, which leaves the iterator at the end.
        const bool built = building != computer.buildings.end();
        for (; building != computer.buildings.end(); ++building) {
            timeline.buildings.push_back({frame, (*building)->kind, {(*building)->col, (*building)->row}});
        }
        // The first reason that holds is the one reported. Contact is tested again only after a
        // new building, because the computer's reach grows with nothing else here.
        if (over) {
            timeline.limit = ForecastLimit{frame, "the match ends"};
        } else if (computer.CountSilos() > SILOS_THAT_PROVOKE_FIRE) {
            timeline.limit = ForecastLimit{frame, "the computer owns more than 3 silos and fires"};
        } else if (const auto contact = built ? ContactWithHuman() : std::nullopt) {
            timeline.limit = ForecastLimit{frame, *contact};
        }
        // Buildings from the limiting frame itself stay in the timeline.
        if (timeline.limit) break;
    }
    return timeline;
}

}  // namespace orbitraid::e2e
