// CPU time of one whole play frame on a mid-match state: the globe's Draw
// against the do-nothing GL with the pick and the rockets, the human's input
// (an arrow held, the pointer over the globe), both ticks, the computer's
// plan step and the four text lines on the scripted platform. The state is
// a match the headless runner's bot has played for a while; every 240
// frames the benchmark returns to a copy of it, outside the timing. Run with
// repetitions and read the median.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "MatchCopy.h"
#include "MatchRunner.h"
#include "platform/KeyCodes.h"
#include "rockets/TRocket.h"

namespace orbitraid {
namespace {

constexpr int SEED = 1808985930;     // the golden match that ends in a collapse
constexpr int PLAYED_FRAMES = 9000;  // both sides built up, rockets on the way
constexpr int SEGMENT = 240;         // frames played before going back to the copy
constexpr int REPETITIONS = 10;

class MidMatch {
public:
    MidMatch() {
        runner_.PlayMatch(SEED, PLAYED_FRAMES);
        snapshot_ = sim::CopyMatch(runner_.Game().Match());
        generator_ = runner_.Platform().Generator().State();
        Restore();
    }

    void Restore() {
        runner_.Game().Match() = sim::CopyMatch(snapshot_);
        ScriptedPlatform& platform = runner_.Platform();
        platform.SeedRandom(static_cast<int>(generator_));
        platform.ClearRecords();
        platform.MovePointer(150, 110);
        if (!platform.Input().IsKeyDown(VK_RIGHT)) platform.Input().KeyDown(VK_RIGHT, false);
    }

    TGame& Game() { return runner_.Game(); }
    const TMatch& Snapshot() const { return snapshot_; }

private:
    // The game's own data, as the build lays it beside the program.
    sim::MatchRunner runner_{ORBITRAID_DATA_DIR};
    TMatch snapshot_;
    std::uint32_t generator_ = 0;
};

int RocketsInFlight(const TMatch& match) {
    int rockets = 0;
    for (const auto& marker : match.globe->markers) rockets += dynamic_cast<const TRocket*>(marker.get()) ? 1 : 0;
    return rockets;
}

void BM_PlayFrame(benchmark::State& state) {
    MidMatch match;
    int played = 0;
    bool over = false;
    for (auto _ : state) {
        if (over || played == SEGMENT) {
            state.PauseTiming();
            match.Restore();
            played = 0;
            state.ResumeTiming();
        }
        over = match.Game().PlayFrame();
        ++played;
    }
    const TMatch& start = match.Snapshot();
    state.counters["buildings"] =
        static_cast<double>(start.humanPlayer->buildings.size() + start.computerPlayer->buildings.size());
    state.counters["rockets"] = RocketsInFlight(start);
}
BENCHMARK(BM_PlayFrame)->Repetitions(REPETITIONS)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace orbitraid
