// CPU time of the players' per-frame work on a mid-match world: both sides'
// Tick (a walk over a few dozen buildings and the 2048-tile population
// recount) and the computer's PlanStep. Each runs in repetitions; read the
// median.
#include <benchmark/benchmark.h>

#include <memory>

#include "globe/GameTextures.h"
#include "globe/TGlobe.h"
#include "globe/Tiles.h"
#include "platform/headless/ScriptedPlatform.h"
#include "players/TPlayer.h"

namespace orbitraid {
namespace {

constexpr int BUILDINGS_PER_SIDE = 30;
constexpr int REPETITIONS = 15;

// Both sides after some minutes of play: each has built a mix of wells and
// silos over its half of the globe, claiming the land around them; a fringe
// of blocked tiles and oil under every seventh tile.
struct MidMatch {
    MidMatch() : platform(4242), globe(std::make_shared<TGlobe>(platform, textures)) {
        human.globe = globe;
        computer.globe = globe;
        computer.side = SIDE_COMPUTER;
        for (int col = 0; col < GRID_COLUMNS; ++col) {
            for (int row = 0; row < GRID_ROWS; ++row) {
                if ((col * GRID_ROWS + row) % 7 == 0) globe->Tile(col, row, LAYER_OIL) = OIL_DEPOSIT;
                if (row == 0 || row == GRID_ROWS - 1) globe->Tile(col, row, LAYER_CODE) = TILE_BLOCKED;
            }
        }
        Settle(human, 2);
        Settle(computer, 34);
    }

    // Spreads a side's buildings over 28 columns from firstCol, growing its
    // land outwards from one start tile as the game would.
    void Settle(TPlayer& player, int firstCol) {
        globe->Tile(firstCol, 10, LAYER_CODE) = player.TerritoryCode();
        player.Build(firstCol, 10, StartClaimKind(player.side));
        for (int i = 0; i < BUILDINGS_PER_SIDE; ++i) {
            const int col = firstCol + (i * 5) % 28;
            const int row = 4 + (i * 3) % 24;
            globe->Tile(col, row, LAYER_CODE) = player.TerritoryCode();
            player.capital = 100000;
            player.Build(col, row, i % 4 == 0 ? KIND_SILO : KIND_WELL);
        }
        player.capital = 3000;
    }

    ScriptedPlatform platform;
    GameTextures textures;
    std::shared_ptr<TGlobe> globe;
    TPlayer human{platform};
    TPlayer computer{platform};
};

void BM_TickBothSides(benchmark::State& state) {
    MidMatch match;
    for (auto _ : state) {
        match.human.Tick();
        match.computer.Tick();
        benchmark::DoNotOptimize(match.human.population);
        benchmark::DoNotOptimize(match.computer.population);
    }
    state.counters["buildings"] = static_cast<double>(match.human.buildings.size() + match.computer.buildings.size());
    state.counters["population"] = match.human.population + match.computer.population;
}
BENCHMARK(BM_TickBothSides)->Repetitions(REPETITIONS)->ReportAggregatesOnly(true);

// The dearest step that leaves the world as it was: a drilling goal with
// money to spend and no oil around the site, so each step searches for a
// border site and prospects the block around it. The plan, counter and money
// are put back after each step (a few stores).
void BM_PlanStepDrilling(benchmark::State& state) {
    MidMatch match;
    for (int col = 0; col < GRID_COLUMNS; ++col) {
        for (int row = 0; row < GRID_ROWS; ++row) match.globe->Tile(col, row, LAYER_OIL) = 0;
    }
    for (auto _ : state) {
        match.computer.plan.assign(1, std::string(PLAN_DRILL));
        match.computer.planCounter = 0;
        match.computer.capital = 4000;
        match.computer.PlanStep(match.human);
        benchmark::DoNotOptimize(match.computer.capital);
    }
}
BENCHMARK(BM_PlanStepDrilling)->Repetitions(REPETITIONS)->ReportAggregatesOnly(true);

// Under fire with silos still charging: the step tries every silo, drawing a
// target among the human's buildings for each, and fires nothing.
void BM_PlanStepHoldingFire(benchmark::State& state) {
    MidMatch match;
    match.human.launchTimer = 1000000;
    for (const auto& building : match.computer.buildings) building->charge = 0;
    match.computer.plan.assign(1, std::string(PLAN_DRILL));
    match.computer.capital = 0;
    for (auto _ : state) {
        match.computer.PlanStep(match.human);
        benchmark::DoNotOptimize(match.computer.plan.size());
    }
    state.counters["silos"] = match.computer.CountSilos();
}
BENCHMARK(BM_PlanStepHoldingFire)->Repetitions(REPETITIONS)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace orbitraid
