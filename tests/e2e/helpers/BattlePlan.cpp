#include "BattlePlan.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "Forecast.h"
#include "globe/Tiles.h"
#include "players/TBuilding.h"
#include "shell/PlayControls.h"

namespace orbitraid::e2e {

namespace {

constexpr TGridPos START_TILE = HUMAN_START_TILE;
// Where the player's silo may go, nearest the start tile first.
constexpr TGridPos SILO_SITES[] = {{8, 10}, {9, 10}, {8, 9}, {9, 9}, {7, 10}, {8, 11}, {7, 9}, {9, 11}, {7, 11}};
// A strike clears at most 25 tiles of 100 people, and a side collapses at
// two fifths of its peak.
constexpr int STRIKE_LOSS = 2500;
constexpr int BUILDINGS_LOSS = 300;

// Each question is asked of a fresh forecast, with the player's earlier
// actions applied first: what the player finds and builds does not depend
// on when a person gets round to it.
class Planner {
public:
    Planner(int seed, std::filesystem::path data) : seed_(seed), data_(std::move(data)) {}

    [[noreturn]] void Unsuitable(const std::string& why) const {
        throw UnsuitableSeed("seed " + std::to_string(seed_) + " does not give the battle this test plays: " + why +
                             "; choose another");
    }

    template <typename Question>
    auto Ask(const std::vector<std::pair<TGridPos, int>>& builds, Question question) const {
        Forecast forecast(seed_, data_);
        for (const auto& [tile, kind] : builds) forecast.Build(tile, kind);
        return question(forecast);
    }

private:
    int seed_;
    std::filesystem::path data_;
};

}  // namespace

BattlePlan PlanBattle(int seed, const std::filesystem::path& dataFolder) {
    const Planner planner(seed, dataFolder);
    BattlePlan plan;

    const auto firstFind = planner.Ask({}, [](Forecast& f) { return f.Prospect(START_TILE); });
    plan.firstStatus = ProspectText(firstFind);
    if (!firstFind) planner.Unsuitable("no oil around the start tile ('" + plan.firstStatus + "')");
    plan.firstWell = *firstFind;
    const auto secondFind =
        planner.Ask({{plan.firstWell, KIND_WELL}}, [&](Forecast& f) { return f.Prospect(plan.firstWell); });
    plan.secondStatus = ProspectText(secondFind);
    if (!secondFind) planner.Unsuitable("no second oil ('" + plan.secondStatus + "')");
    plan.secondWell = *secondFind;

    std::vector<std::pair<TGridPos, int>> builds{{plan.firstWell, KIND_WELL}, {plan.secondWell, KIND_WELL}};
    const auto site = std::find_if(std::begin(SILO_SITES), std::end(SILO_SITES), [&](TGridPos tile) {
        return planner.Ask(builds, [&](Forecast& f) { return f.Code(tile) == TILE_SIDE0; });
    });
    if (site == std::end(SILO_SITES)) planner.Unsuitable("no plain land of the player's near the start tile for a silo");
    plan.silo = *site;
    builds.push_back({plan.silo, KIND_SILO});

    // The computer's buildings; the forecast ends where the computer would
    // fire on its own, or its land could meet the player's.
    const ComputerTimeline computer = planner.Ask(builds, [](Forecast& f) { return f.ComputerBuildings(FORESEEN_FRAMES); });
    const int limit = computer.limit ? computer.limit->frame : FORESEEN_FRAMES;
    if (computer.buildings.empty() || computer.buildings.front().frame != 1 ||
        computer.buildings.front().kind != KIND_WELL) {
        planner.Unsuitable("the computer builds no well in its first frame");
    }
    plan.computerFirstWell = computer.buildings.front().tile;
    std::vector<BuildingEvent> silos;
    std::copy_if(computer.buildings.begin(), computer.buildings.end(), std::back_inserter(silos),
                 [](const BuildingEvent& event) { return event.kind == KIND_SILO; });
    if (silos.empty()) planner.Unsuitable("the computer builds no silo");
    plan.computerSilo = silos.front().tile;
    plan.computerSiloFrame = silos.front().frame;

    // The computer fires once at the launch from the silo it has filled; its
    // next rocket needs a second full silo.
    plan.ourFlight = planner.Ask({}, [&](Forecast& f) { return f.FlightFrames(plan.silo, BATTLE_TARGET); });
    if (plan.ourFlight >= FULL_CHARGE_FRAMES) planner.Unsuitable("the rocket flies longer than a silo takes to refill");
    int secondFull = limit;
    if (silos.size() > 1 && silos[1].frame + FULL_CHARGE_FRAMES <= limit) secondFull = silos[1].frame + FULL_CHARGE_FRAMES;
    const int theirShortest = planner.Ask({}, [&](Forecast& f) {
        int shortest = std::numeric_limits<int>::max();
        for (const BuildingEvent& from : silos) {
            for (const TGridPos to : {plan.firstWell, plan.secondWell, plan.silo}) {
                shortest = std::min(shortest, f.FlightFrames(from.tile, to));
            }
        }
        return shortest;
    });
    plan.lastLaunch = std::min(secondFull + theirShortest - plan.ourFlight - 1, limit - 1);

    // With its three buildings the player keeps enough after one strike.
    plan.humanPeak = planner.Ask(builds, [](Forecast& f) { return f.Human().peakPopulation; });
    if (plan.humanPeak - BUILDINGS_LOSS - STRIKE_LOSS <= plan.humanPeak * 2 / 5) {
        planner.Unsuitable("one strike could wipe out the player (" + std::to_string(plan.humanPeak) + " people at most)");
    }
    return plan;
}

}  // namespace orbitraid::e2e
