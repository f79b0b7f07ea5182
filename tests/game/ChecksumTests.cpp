// The state checksum and the match copy walk the records' field lists, so
// every field of a match counts: changing any one of them changes the total
// and exactly the part it belongs to, and a copy of the match carries it.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "MatchCopy.h"
#include "MatchRunner.h"
#include "SimFixture.h"
#include "StateChecksum.h"
#include "rockets/TRocket.h"

namespace orbitraid::testing {
namespace {

using sim::ChecksumOf;
using sim::ProcessState;
using sim::StatePart;

// The marker types keep all their data in their field bases: nothing beside
// the sharing machinery and the virtual table.
static_assert(sizeof(TMarker) == sizeof(void*) + sizeof(std::enable_shared_from_this<TMarker>) + sizeof(TMarkerFields));
static_assert(sizeof(TRocket) == sizeof(TMarker) + sizeof(TRocketFields));

// One change to a field. False for the fields that are records with field
// lists of their own (the match's globe, the sides) and for the machine.
struct Nudge {
    TMatch& match;

    bool operator()(int& value) const {
        value += 1;
        return true;
    }
    bool operator()(float& value) const {
        value += 0.25f;
        return true;
    }
    bool operator()(std::string& text) const {
        text += "!";
        return true;
    }
    bool operator()(std::list<std::string>& plan) const {
        plan.emplace_front(PLAN_FIRE);
        return true;
    }
    bool operator()(TileGrid& tiles) const {
        tiles[63][31][LAYER_POP] += 1;
        return true;
    }
    bool operator()(std::list<std::shared_ptr<TBuilding>>& buildings) const {
        buildings.push_back(std::make_shared<TBuilding>());
        return true;
    }
    // The last marker, a rocket, goes first.
    bool operator()(std::list<std::shared_ptr<TMarker>>& markers) const {
        markers.splice(markers.begin(), markers, std::prev(markers.end()));
        return true;
    }
    bool operator()(std::weak_ptr<TGlobe>& globe) const {
        globe.reset();
        return true;
    }
    bool operator()(std::shared_ptr<TGlobe>& globe) const {
        if (&globe == &match.globe) return false;
        globe.reset();
        return true;
    }
    // The selection becomes the rocket.
    bool operator()(std::shared_ptr<TMarker>& marker) const {
        marker = match.globe->markers.back();
        return true;
    }
    bool operator()(std::shared_ptr<TPlayer>&) const { return false; }
    bool operator()(Platform&) const { return false; }
    bool operator()(const GameTextures&) const { return false; }
};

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

    // For each field of the record that `fieldsIn` lists in a fresh match:
    // nudge it and check that exactly the part `partOf` names changes and that
    // a copy of the match has the nudged checksum.
    template <class FieldsIn, class PartOf>
    void ExpectEveryFieldCounted(const char* record, FieldsIn fieldsIn, PartOf partOf) {
        using Fields = decltype(fieldsIn(Match()));
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (ExpectFieldCounted(record, I, [&](TMatch& match) -> auto& { return std::get<I>(fieldsIn(match)); },
                                partOf),
             ...);
        }(std::make_index_sequence<std::tuple_size_v<Fields>>{});
    }

    template <class FieldIn, class PartOf>
    void ExpectFieldCounted(const char* record, std::size_t index, FieldIn fieldIn, PartOf partOf) {
        SCOPED_TRACE(std::string(record) + ", field " + std::to_string(index));
        TMatch& match = FreshMatch();
        const ProcessState process = runner_.Process();
        const sim::StateChecksum before = ChecksumOf(match, process);
        if (!Nudge{match}(fieldIn(match))) return;
        const sim::StateChecksum after = ChecksumOf(match, process);
        EXPECT_NE(after.total, before.total);
        const StatePart part = partOf(fieldIn(match));
        for (std::size_t p = 0; p < sim::STATE_PART_COUNT; ++p) {
            EXPECT_EQ(after.parts[p] != before.parts[p], p == static_cast<std::size_t>(part))
                << sim::StatePartName(static_cast<StatePart>(p));
        }
        EXPECT_EQ(ChecksumOf(sim::CopyMatch(match), process), after) << "the copy left the change out";
    }

    static auto In(StatePart part) {
        return [part](const auto&) { return part; };
    }

    sim::MatchRunner runner_{GoldenDir()};
};

TEST_F(Checksum, EverySideFieldCountsInItsSidesPart) {
    ExpectEveryFieldCounted("human", [](TMatch& m) { return FieldsOf(*m.humanPlayer); }, In(StatePart::Human));
    ExpectEveryFieldCounted("computer", [](TMatch& m) { return FieldsOf(*m.computerPlayer); }, In(StatePart::Computer));
    ExpectEveryFieldCounted("a building", [](TMatch& m) { return FieldsOf(*m.humanPlayer->buildings.front()); },
                            In(StatePart::Human));
}

// The part of a globe field: the grid, the markers, or else the view.
struct GlobePart {
    StatePart operator()(const TileGrid&) const { return StatePart::Grid; }
    StatePart operator()(const std::list<std::shared_ptr<TMarker>>&) const { return StatePart::Markers; }
    StatePart operator()(const auto&) const { return StatePart::View; }
};

// The part of a field of the match itself: the selection is a marker's flag.
struct MatchPart {
    StatePart operator()(const std::shared_ptr<TMarker>&) const { return StatePart::Markers; }
    StatePart operator()(const auto&) const { return StatePart::Shell; }
};

TEST_F(Checksum, EveryGlobeFieldCountsInTheGridTheViewOrTheMarkers) {
    ExpectEveryFieldCounted("the globe", [](TMatch& m) { return FieldsOf(*m.globe); }, GlobePart{});
}

TEST_F(Checksum, EveryMarkerFieldCountsInTheMarkersPart) {
    auto rocket = [](TMatch& m) -> TRocket& { return dynamic_cast<TRocket&>(*m.globe->markers.back()); };
    ExpectEveryFieldCounted("the selection marker",
                            [](TMatch& m) { return FieldsOf<TMarkerFields>(*m.selectionMarker); },
                            In(StatePart::Markers));
    ExpectEveryFieldCounted("a rocket as a marker", [&](TMatch& m) { return FieldsOf<TMarkerFields>(rocket(m)); },
                            In(StatePart::Markers));
    ExpectEveryFieldCounted("a rocket", [&](TMatch& m) { return FieldsOf<TRocketFields>(rocket(m)); },
                            In(StatePart::Markers));
}

TEST_F(Checksum, EveryShellFieldCountsInTheShellPartAndTheSelectionWithTheMarkers) {
    ExpectEveryFieldCounted("the match", [](TMatch& m) { return FieldsOf(m); }, MatchPart{});
}

// What lies outside the match but decides the next frame all the same.
TEST_F(Checksum, TheWheelBaseAndTheGeneratorCountInTheirParts) {
    TMatch& match = FreshMatch();
    const ProcessState process = runner_.Process();
    const sim::StateChecksum before = ChecksumOf(match, process);
    ProcessState wheel = process;
    wheel.wheelBase += 1;
    ProcessState generator = process;
    generator.generatorState += 1;
    for (const auto& [changed, part] : {std::pair{wheel, StatePart::Shell}, std::pair{generator, StatePart::Random}}) {
        const sim::StateChecksum after = ChecksumOf(match, changed);
        EXPECT_NE(after.total, before.total);
        for (std::size_t p = 0; p < sim::STATE_PART_COUNT; ++p) {
            EXPECT_EQ(after.parts[p] != before.parts[p], p == static_cast<std::size_t>(part))
                << sim::StatePartName(static_cast<StatePart>(p));
        }
    }
}

// Two games set up alike have the same checksum, though every object of
// one lives at other addresses than its twin's.
TEST_F(Checksum, DependsOnTheStateNotOnWhereItLives) {
    sim::MatchRunner twin(GoldenDir());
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
