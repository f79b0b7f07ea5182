// Match after match in one game: nothing of an old match outlives the next
// set-up, and the heap does not grow from match to match.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "MatchRunner.h"
#include "MemoryUse.h"
#include "SimFixture.h"
#include "rockets/TRocket.h"

namespace orbitraid::testing {
namespace {

// Twelve short matches leave the heap within a couple of kilobytes of where
// it was; one globe left behind per match adds 24 KiB each time.
constexpr int MATCHES = 12;
constexpr int PLAY_FRAMES = 600;
constexpr int WARM_UP = 3;
constexpr std::size_t ALLOWED_GROWTH = 64 * 1024;

using Soak = SimTest;

// Plays the matches and reads the heap after each; `keep` sees every match
// once it is over and may hold on to parts of it.
sim::MemoryGrowth PlayMatches(const std::function<void(const TMatch&)>& keep) {
    sim::MatchRunner runner(GoldenDir());
    sim::MemoryGrowth growth(WARM_UP, ALLOWED_GROWTH);
    for (int match = 0; match < MATCHES; ++match) {
        runner.PlayMatch(sim::MatchSeed(3, match), PLAY_FRAMES);
        keep(runner.Game().Match());
        growth.Record(sim::HeapInUse());
    }
    return growth;
}

TEST_F(Soak, TheHeapDoesNotGrowFromMatchToMatch) {
    const sim::MemoryGrowth growth = PlayMatches([](const TMatch&) {});
    EXPECT_TRUE(growth.WithinLimit()) << growth.Report();
}

// The same check, with one globe per match kept alive as a leak would: it
// must fail, or it could not catch one.
TEST_F(Soak, TheCheckCatchesAGlobeLeftBehindByEachMatch) {
    std::vector<std::shared_ptr<TGlobe>> leaked;
    const sim::MemoryGrowth growth = PlayMatches([&](const TMatch& match) { leaked.push_back(match.globe); });
    EXPECT_FALSE(growth.WithinLimit()) << growth.Report();
    EXPECT_GT(growth.Growth(), (MATCHES - WARM_UP - 1) * sizeof(TileGrid));
}

// Every object of a match, a rocket in flight included, is gone once the
// next match has been set up: nothing holds a reference back.
TEST_F(Soak, AnOldMatchIsReleasedWhenTheNextIsSetUp) {
    sim::MatchRunner runner(GoldenDir());
    runner.PlayMatch(11, 3000);
    TMatch& old = runner.Game().Match();
    old.humanPlayer->buildings.push_back(std::make_shared<TBuilding>());
    std::make_shared<TRocket>()->Attach(old.globe);
    std::vector<std::weak_ptr<const void>> parts{old.globe, old.humanPlayer, old.computerPlayer, old.selectionMarker};
    for (const auto& marker : old.globe->markers) parts.emplace_back(marker);
    for (const auto* player : {old.humanPlayer.get(), old.computerPlayer.get()}) {
        for (const auto& building : player->buildings) parts.emplace_back(building);
    }
    runner.Game().SetUpMatch();
    for (std::size_t n = 0; n < parts.size(); ++n) EXPECT_TRUE(parts[n].expired()) << "part " << n;
}

}  // namespace
}  // namespace orbitraid::testing
