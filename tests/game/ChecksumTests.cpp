// The state checksum covers every field of a match: changing any one of
// them changes the total and exactly the part it belongs to.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "MatchRunner.h"
#include "SimFixture.h"
#include "StateChecksum.h"
#include "rockets/TRocket.h"

namespace orbitraid::testing {
namespace {

using sim::ChecksumOf;
using sim::ProcessState;
using sim::StatePart;

class Checksum : public SimTest {
protected:
    // A fresh match with a rocket in flight and a well on each side, so
    // that every kind of field exists.
    TMatch& FreshMatch() {
        runner_.Game().SetUpMatch();
        TMatch& match = Match();
        auto rocket = std::make_shared<TRocket>();
        rocket->Attach(match.globe);
        rocket->targetLon = 100;
        rocket->targetColat = 50;
        match.humanPlayer->Build(9, 10, KIND_WELL);
        match.computerPlayer->Build(41, 10, KIND_WELL);
        return match;
    }
    TMatch& Match() { return runner_.Game().Match(); }

    sim::MatchRunner runner_{GOLDEN_MAP};
};

TEST_F(Checksum, EveryFieldCountsInItsOwnPart) {
    struct Case {
        const char* field;
        StatePart part;
        std::function<void(TMatch&, ProcessState&)> change;
    };
    auto rocket = [](TMatch& m) -> TRocket& { return static_cast<TRocket&>(*m.globe->markers.back()); };
    const Case cases[] = {
        {"a tile's code", StatePart::Grid, [](TMatch& m, ProcessState&) { m.globe->Tile(63, 31, LAYER_CODE) ^= 1; }},
        {"a tile's oil", StatePart::Grid, [](TMatch& m, ProcessState&) { m.globe->Tile(0, 0, LAYER_OIL) += 1; }},
        {"a tile's population", StatePart::Grid, [](TMatch& m, ProcessState&) { m.globe->Tile(5, 6, LAYER_POP) += 1; }},
        {"launchTimer", StatePart::Human, [](TMatch& m, ProcessState&) { m.humanPlayer->launchTimer = 7; }},
        {"capital", StatePart::Human, [](TMatch& m, ProcessState&) { m.humanPlayer->capital += 1; }},
        {"a building's charge", StatePart::Human,
         [](TMatch& m, ProcessState&) { m.humanPlayer->buildings.front()->charge += 2; }},
        {"a building's kind", StatePart::Human,
         [](TMatch& m, ProcessState&) { m.humanPlayer->buildings.front()->kind = KIND_SILO; }},
        {"a building's place", StatePart::Human,
         [](TMatch& m, ProcessState&) { m.humanPlayer->buildings.front()->row += 1; }},
        {"the building list", StatePart::Human,
         [](TMatch& m, ProcessState&) { m.humanPlayer->buildings.push_back(std::make_shared<TBuilding>()); }},
        {"the globe a side plays on", StatePart::Human, [](TMatch& m, ProcessState&) { m.humanPlayer->globe.reset(); }},
        {"population", StatePart::Human, [](TMatch& m, ProcessState&) { m.humanPlayer->population -= 100; }},
        {"peakPopulation", StatePart::Human, [](TMatch& m, ProcessState&) { m.humanPlayer->peakPopulation += 100; }},
        {"the human's plan", StatePart::Human, [](TMatch& m, ProcessState&) { m.humanPlayer->plan.front() = "2"; }},
        {"side", StatePart::Computer, [](TMatch& m, ProcessState&) { m.computerPlayer->side = 0; }},
        {"a plan token", StatePart::Computer, [](TMatch& m, ProcessState&) { m.computerPlayer->plan.push_front("4"); }},
        {"planCounter", StatePart::Computer, [](TMatch& m, ProcessState&) { m.computerPlayer->planCounter = 3; }},
        {"rotLon", StatePart::View, [](TMatch& m, ProcessState&) { m.globe->RotateLon(1); }},
        {"rotColat", StatePart::View, [](TMatch& m, ProcessState&) { m.globe->RotateColat(2); }},
        {"radius", StatePart::View, [](TMatch& m, ProcessState&) { m.globe->Zoom(10); }},
        {"pickCol", StatePart::View, [](TMatch& m, ProcessState&) { m.globe->pickCol = -1; }},
        {"pickRow", StatePart::View, [](TMatch& m, ProcessState&) { m.globe->pickRow = 4; }},
        {"pickLon", StatePart::View, [](TMatch& m, ProcessState&) { m.globe->pickLon = 2.8125f; }},
        {"pickColat", StatePart::View, [](TMatch& m, ProcessState&) { m.globe->pickColat = 2.8125f; }},
        {"a marker's lon", StatePart::Markers, [](TMatch& m, ProcessState&) { m.selectionMarker->lon += 0.25f; }},
        {"a marker's colat", StatePart::Markers, [](TMatch& m, ProcessState&) { m.selectionMarker->colat -= 0.25f; }},
        {"a marker's heading", StatePart::Markers, [](TMatch& m, ProcessState&) { m.selectionMarker->heading = 0; }},
        {"a marker's texture", StatePart::Markers, [](TMatch& m, ProcessState&) { m.selectionMarker->textureSlot = 1; }},
        {"a rocket's target", StatePart::Markers, [&](TMatch& m, ProcessState&) { rocket(m).targetLon += 1; }},
        {"a rocket's polar target", StatePart::Markers, [&](TMatch& m, ProcessState&) { rocket(m).targetColat -= 1; }},
        {"the order of markers", StatePart::Markers,
         [](TMatch& m, ProcessState&) { m.globe->markers.splice(m.globe->markers.begin(), m.globe->markers, std::prev(m.globe->markers.end())); }},
        {"which marker is the selection", StatePart::Markers,
         [](TMatch& m, ProcessState&) { m.selectionMarker = m.globe->markers.back(); }},
        {"statusText", StatePart::Shell, [](TMatch& m, ProcessState&) { m.statusText = "No Oil found"; }},
        {"selCol", StatePart::Shell, [](TMatch& m, ProcessState&) { m.selCol = 9; }},
        {"selRow", StatePart::Shell, [](TMatch& m, ProcessState&) { m.selRow = 11; }},
        {"wheelBase", StatePart::Shell, [](TMatch&, ProcessState& p) { p.wheelBase += 1; }},
        {"the generator", StatePart::Random, [](TMatch&, ProcessState& p) { p.generatorState += 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        TMatch& match = FreshMatch();
        ProcessState process = runner_.Process();
        const sim::StateChecksum before = ChecksumOf(match, process);
        c.change(match, process);
        const sim::StateChecksum after = ChecksumOf(match, process);
        EXPECT_NE(after.total, before.total);
        for (std::size_t part = 0; part < sim::STATE_PART_COUNT; ++part) {
            EXPECT_EQ(after.parts[part] != before.parts[part], part == static_cast<std::size_t>(c.part))
                << sim::StatePartName(static_cast<StatePart>(part));
        }
    }
}

// Two games set up alike have the same checksum, though every object of
// one lives at other addresses than its twin's.
TEST_F(Checksum, DependsOnTheStateNotOnWhereItLives) {
    sim::MatchRunner twin(GOLDEN_MAP);
    runner_.Platform().SeedRandom(99);
    runner_.Game().SetUpMatch();
    twin.Platform().SeedRandom(99);
    twin.Game().SetUpMatch();
    EXPECT_EQ(ChecksumOf(Match(), runner_.Process()), ChecksumOf(twin.Game().Match(), twin.Process()));
    twin.Game().Match().globe->Tile(40, 20, LAYER_OIL) ^= OIL_DEPOSIT;
    EXPECT_NE(ChecksumOf(Match(), runner_.Process()), ChecksumOf(twin.Game().Match(), twin.Process()));
}

}  // namespace
}  // namespace orbitraid::testing
