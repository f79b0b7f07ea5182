// The human's controls during play: arrows, keys 1 to 3, both buttons, the
// wheel, the alert tint and its alarm, the four text lines, and the cues the
// controls raise.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

#include "CueNames.h"
#include "RecordingGl.h"
#include "ShellFixture.h"
#include "platform/KeyCodes.h"
#include "rockets/TRocket.h"
#include "shell/PlayControls.h"

namespace orbitraid::testing {
namespace {

// Pointer positions over the globe as the match starts (rotLon 30, radius 120).
constexpr int ON_TILE_9_15_X = 150;  // tile (9, 15)
constexpr int ON_TILE_9_15_Y = 110;
constexpr int OFF_GLOBE = 5;  // (5, 5) lies outside the disc

// Play frames straight after the set-up, pointer off the globe and no oil
// anywhere unless a test puts some down.
class Controls : public ShellTest {
protected:
    void SetUp() override {
        StartMatch();
        RemoveAllOil();
        platform_.MovePointer(OFF_GLOBE, OFF_GLOBE);
    }
    void Frame() { ASSERT_FALSE(game_.PlayFrame()); }
    void HoldKey(int code) { platform_.Input().KeyDown(code, false); }
    // The cues raised so far, each with the frame it was raised in.
    std::vector<std::pair<Cue, int>> CuesRaised() const {
        std::vector<std::pair<Cue, int>> cues;
        for (const auto& raised : platform_.Cues()) cues.emplace_back(raised.cue, raised.frame);
        return cues;
    }
};

struct ArrowCase {
    const char* name;
    std::vector<int> held;
    int rotLon;    // after two frames, from 30
    int rotColat;  // after two frames, from 0
};

class ControlsArrows : public Controls, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ControlsArrows, HeldArrowsTurnTheGlobeTwoDegreesEveryFrame) {
    const ArrowCase& c = GetParam();
    for (int key : c.held) HoldKey(key);
    Frame();
    Frame();
    EXPECT_EQ(Globe().rotLon, c.rotLon);
    EXPECT_EQ(Globe().rotColat, c.rotColat);

    for (int key : c.held) platform_.Input().KeyUp(key);
    Frame();
    EXPECT_EQ(Globe().rotLon, c.rotLon) << "released keys stop turning";
    EXPECT_EQ(Globe().rotColat, c.rotColat);
}

INSTANTIATE_TEST_SUITE_P(Keys, ControlsArrows,
                         ::testing::Values(ArrowCase{"Up", {VK_UP}, 30, 356},
                                           ArrowCase{"Down", {VK_DOWN}, 30, 4},
                                           ArrowCase{"Left", {VK_LEFT}, 26, 0},
                                           ArrowCase{"Right", {VK_RIGHT}, 34, 0},
                                           ArrowCase{"UpAndDown", {VK_UP, VK_DOWN}, 30, 0},
                                           ArrowCase{"LeftAndRight", {VK_LEFT, VK_RIGHT}, 30, 0},
                                           ArrowCase{"UpAndRight", {VK_UP, VK_RIGHT}, 34, 356},
                                           ArrowCase{"AllFour", {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT}, 30, 0}),
                         CaseName());

struct KeyCase {
    const char* name;
    int key;
    int capital;
    std::vector<int> kindsBuilt;
    int capitalAfter;
    const char* status;     // the status line afterwards
    std::vector<Cue> cues;  // raised in the first frame, none in the second
};

class ControlsKeys : public Controls, public ::testing::WithParamInterface<KeyCase> {};

// Two hits between frames act once; builds never touch the status line, even
// when refused, while a prospect always reports. A building placed is heard
// once, a refused one not at all; a prospect is heard whatever it found.
TEST_P(ControlsKeys, AKeyHitTwiceBetweenFramesActsOnceOnTheSelectedTile) {
    const KeyCase& c = GetParam();
    Human().capital = c.capital;
    Match().statusText = "before";
    platform_.PressKey(c.key);
    platform_.PressKey(c.key);
    const int frame = platform_.FramesPresented();
    Frame();
    Frame();

    std::vector<std::pair<Cue, int>> expected;
    for (const Cue cue : c.cues) expected.emplace_back(cue, frame);
    EXPECT_EQ(CuesRaised(), expected);

    std::vector<int> kinds;
    for (const auto& building : Human().buildings) {
        EXPECT_EQ(building->col, 8);
        EXPECT_EQ(building->row, 10);
        kinds.push_back(building->kind);
    }
    EXPECT_EQ(kinds, c.kindsBuilt);
    EXPECT_EQ(Human().capital, c.capitalAfter);
    EXPECT_EQ(Match().statusText, c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ControlsKeys,
    ::testing::Values(KeyCase{"WellTwice", VK_1, 4000, {KIND_WELL}, 3000, "before", {Cue::WellBuilt}},
                      KeyCase{"SiloTwice", VK_2, 12000, {KIND_SILO}, 7000, "before", {Cue::SiloBuilt}},
                      KeyCase{"WellUnaffordable", VK_1, 999, {}, 999, "before", {}},
                      KeyCase{"SiloUnaffordable", VK_2, 4999, {}, 4999, "before", {}},
                      KeyCase{"ProspectTwice", VK_3, 4000, {}, 3500, "No Oil found", {Cue::NoOil}},
                      // The player is told "No Oil found" and hears the same.
                      KeyCase{"ProspectUnaffordable", VK_3, 499, {}, 499, "No Oil found", {Cue::NoOil}}),
    CaseName());

// Play reads only the main keyboard's 1, 2 and 3 (49..51), the arrows
// (37..40) and Escape (27). The keypad has codes of its own: its digits
// (96..105) are not the main digits and its 2, 4, 6 and 8 are not arrows,
// and neither they, its operators, Return, a letter nor a function key
// builds, prospects, turns, zooms, selects or ends the match, hit or held.
TEST_F(Controls, KeysWithoutAPlayBindingDoNothing) {
    const struct {
        const char* name;
        int code;
    } keys[] = {
        {"keypad 0", 96},  {"keypad 1", 97},  {"keypad 2", 98},  {"keypad 3", 99},   {"keypad 4", 100},
        {"keypad 5", 101}, {"keypad 6", 102}, {"keypad 7", 103}, {"keypad 8", 104},  {"keypad 9", 105},
        {"keypad *", 106}, {"keypad +", 107}, {"keypad -", 109}, {"keypad .", 110},  {"keypad /", 111},
        {"Return", 13},    {"space", 32},     {"0", 48},         {"4", 52},          {"A", 65},
        {"F1", 112},       {"F2", 113},       {"F3", 114},       {"Num Lock", 144},  {"right Shift", 161},
    };
    Human().capital = 20000;
    Match().statusText = "kept";
    platform_.MovePointer(ON_TILE_9_15_X, ON_TILE_9_15_Y);
    for (const auto& key : keys) {
        SCOPED_TRACE(key.name);
        platform_.PressKey(key.code);
        HoldKey(key.code);
        Frame();
        platform_.Input().KeyUp(key.code);
        ASSERT_TRUE(Human().buildings.empty());
        ASSERT_EQ(Human().capital, 20000);
        ASSERT_EQ(Match().statusText, "kept");
        ASSERT_EQ(std::tuple(Globe().rotLon, Globe().rotColat, Globe().radius), std::tuple(30, 0, 120));
        ASSERT_EQ(std::tuple(Match().selCol, Match().selRow), std::tuple(8, 10));
    }
    // The main row's 1 on the same frame loop does build: the loop above
    // would have seen a binding.
    platform_.PressKey(VK_1);
    Frame();
    EXPECT_EQ(Human().buildings.size(), 1u);
}

TEST_F(Controls, ProspectingReportsTheFirstOwnTileWithOil) {
    Globe().Tile(10, 11, LAYER_OIL) = OIL_DEPOSIT;
    Globe().Tile(11, 9, LAYER_OIL) = OIL_DEPOSIT;  // a later column of the search
    platform_.PressKey(VK_3);
    Frame();
    EXPECT_EQ(Match().statusText, "Oil has been fond at (10/11)");
    EXPECT_EQ(Human().capital, 3500);
    EXPECT_TRUE(Human().buildings.empty());
    EXPECT_EQ(CuesRaised(), (std::vector<std::pair<Cue, int>>{{Cue::OilFound, 0}}));
}

TEST_F(Controls, KeyOnNonTerritoryLeavesEverythingAlone) {
    Match().selCol = 20;  // free land far from both sides
    Match().statusText = "kept";
    platform_.PressKey(VK_1);
    platform_.PressKey(VK_2);
    Human().capital = 20000;
    Frame();
    EXPECT_TRUE(Human().buildings.empty());
    EXPECT_EQ(Human().capital, 20000);
    EXPECT_EQ(Globe().Tile(20, 10, LAYER_CODE), TILE_FREE);
    EXPECT_EQ(Match().statusText, "kept");
    EXPECT_TRUE(CuesRaised().empty()) << "a refused build is silent";
}

// The keys act on the selection as it stood before the click; the click's
// tile is the selection from the next frame on.
TEST_F(Controls, AClickAndAKeyInTheSameFrame) {
    Globe().rotLon = 0;
    platform_.MovePointer(100, 60);  // tile (9, 10), the human's own land
    platform_.Click(BUTTON_LEFT);
    platform_.PressKey(VK_1);
    Frame();
    ASSERT_EQ(Human().buildings.size(), 1u);
    EXPECT_EQ(Human().buildings.back()->col, 8);
    EXPECT_EQ(Human().buildings.back()->row, 10);
    EXPECT_EQ(Match().selCol, 9);
    EXPECT_EQ(Match().selRow, 10);
    EXPECT_FLOAT_EQ(Match().selectionMarker->lon, CellCentre(9));
    EXPECT_FLOAT_EQ(Match().selectionMarker->colat, CellCentre(10));

    platform_.PressKey(VK_1);
    Frame();
    ASSERT_EQ(Human().buildings.size(), 2u);
    EXPECT_EQ(Human().buildings.back()->col, 9);
    EXPECT_EQ(Human().buildings.back()->row, 10);
}

// The marker takes the picked cell's lattice angles, which differ from the
// tile's own when the cell lies on the far half of the lattice.
TEST_F(Controls, AClickOnTheFarHalfMovesTheMarkerToTheCellNotTheTile) {
    Globe().rotLon = 0;
    Globe().rotColat = 180;
    platform_.MovePointer(150, 10);  // lattice cell (13, 36): tile (45, 28)
    platform_.Click(BUTTON_LEFT);
    Frame();
    EXPECT_EQ(Match().selCol, 45);
    EXPECT_EQ(Match().selRow, 28);
    EXPECT_FLOAT_EQ(Match().selectionMarker->lon, CellCentre(13));
    EXPECT_FLOAT_EQ(Match().selectionMarker->colat, CellCentre(36));
}

TEST_F(Controls, AClickOffTheGlobeIsUsedUpAndChangesNothing) {
    platform_.Click(BUTTON_LEFT);
    Frame();
    EXPECT_EQ(Match().selCol, 8);
    EXPECT_EQ(Match().selRow, 10);
    EXPECT_FLOAT_EQ(Match().selectionMarker->lon, CellCentre(8));
    EXPECT_FLOAT_EQ(Match().selectionMarker->colat, CellCentre(10));

    platform_.MovePointer(ON_TILE_9_15_X, ON_TILE_9_15_Y);
    Frame();
    EXPECT_EQ(Globe().pickCol, 9);
    EXPECT_EQ(Match().selCol, 8) << "the click off the globe must not act later";
}

struct RightClickCase {
    const char* name;
    int kind;  // -1: nothing on the selected tile
    int charge;
    bool pointerOnGlobe;
    const char* status;
    bool fires;
    int chargeAfterFrame;  // after the frame's own tick
};

class ControlsRightClick : public Controls, public ::testing::WithParamInterface<RightClickCase> {};

TEST_P(ControlsRightClick, RightClickShowsTheLoadAndFiresOnlyAFullSiloAtATile) {
    const RightClickCase& c = GetParam();
    Human().capital = 20000;
    TBuilding* building = nullptr;
    if (c.kind >= 0) {
        ASSERT_EQ(Human().Build(8, 10, c.kind), 1);
        building = Human().buildings.back().get();
        building->charge = c.charge;
    }
    Match().statusText = "before";
    if (c.pointerOnGlobe) platform_.MovePointer(ON_TILE_9_15_X, ON_TILE_9_15_Y);
    platform_.Click(BUTTON_RIGHT);
    Frame();

    EXPECT_EQ(Match().statusText, c.status);
    if (building != nullptr) {
        EXPECT_EQ(building->charge, c.chargeAfterFrame);
    }
    using Heard = std::vector<std::pair<Cue, int>>;
    const Heard heard = c.fires ? Heard{{Cue::HumanLaunch, 0}} : Heard{};
    EXPECT_EQ(CuesRaised(), heard);
    if (!c.fires) {
        EXPECT_EQ(Globe().markers.size(), 1u);
        EXPECT_EQ(Human().launchTimer, 0);
        return;
    }
    ASSERT_EQ(Globe().markers.size(), 2u);
    EXPECT_EQ(Human().launchTimer, 239);
    const auto* rocket = dynamic_cast<const TRocket*>(Globe().markers.back().get());
    ASSERT_NE(rocket, nullptr);
    // Aimed at the tile under the pointer, not at the selected one.
    EXPECT_FLOAT_EQ(rocket->targetLon, CellCentre(9));
    EXPECT_FLOAT_EQ(rocket->targetColat, CellCentre(15));
}

INSTANTIATE_TEST_SUITE_P(
    Buildings, ControlsRightClick,
    ::testing::Values(
        RightClickCase{"HalfChargedSilo", KIND_SILO, 2500, true, "50% loaded", false, 2502},
        RightClickCase{"FullSilo", KIND_SILO, 5000, true, "Rocket launched", true, 2},
        RightClickCase{"SiloAt2650", KIND_SILO, 2650, true, "53% loaded", false, 2652},
        RightClickCase{"SiloAt2950", KIND_SILO, 2950, true, "59% loaded", false, 2952},
        RightClickCase{"Well", KIND_WELL, 150, true, "3% loaded", false, 152},
        RightClickCase{"NothingOnTheSelectedTile", -1, 0, true, "before", false, 0},
        // Nothing under the pointer is nothing to aim at: the load is shown
        // and the silo keeps its charge.
        RightClickCase{"FullSiloPointerOffGlobe", KIND_SILO, 5000, false, "100% loaded", false, 5000}),
    CaseName());

// A building placed by a key in this frame is found by the right click of the
// same frame, with nothing charged yet.
TEST_F(Controls, ARightClickSeesTheBuildingPlacedEarlierInTheFrame) {
    platform_.PressKey(VK_1);
    platform_.Click(BUTTON_RIGHT);
    Frame();
    ASSERT_EQ(Human().buildings.size(), 1u);
    EXPECT_EQ(Match().statusText, "0% loaded");
}

TEST(ControlsChargeText, WholePercentOfAFullSilo) {
    const struct {
        int charge;
        const char* text;
    } cases[] = {{0, "0% loaded"},      {302, "6% loaded"},    {1450, "29% loaded"},
                 {2650, "53% loaded"},  {2950, "59% loaded"},  {4999, "99% loaded"},
                 {5000, "100% loaded"}};
    for (const auto& c : cases) EXPECT_EQ(ChargeText(c.charge), c.text) << c.charge;
}

struct WheelCase {
    const char* name;
    std::vector<int> notchesBeforeFrame;
    std::vector<int> radiusAfterFrame;
};

class ControlsWheel : public Controls, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(ControlsWheel, EveryFrameZoomsByTheWheelsMoveSinceTheLastFrame) {
    const WheelCase& c = GetParam();
    ASSERT_EQ(c.notchesBeforeFrame.size(), c.radiusAfterFrame.size());
    int position = 0;
    for (std::size_t frame = 0; frame < c.notchesBeforeFrame.size(); ++frame) {
        platform_.Input().WheelMoved(c.notchesBeforeFrame[frame]);
        position += c.notchesBeforeFrame[frame];
        Frame();
        EXPECT_EQ(Globe().radius, c.radiusAfterFrame[frame]) << "frame " << frame;
        EXPECT_EQ(game_.WheelBase(), position) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Turns, ControlsWheel,
    ::testing::Values(WheelCase{"Still", {0, 0}, {120, 120}},
                      WheelCase{"ThreeTowardsTheUser", {-3}, {90}},
                      WheelCase{"ThreeAwayAndBack", {3, -3}, {150, 120}},
                      WheelCase{"ThirteenAtOnce", {-13}, {10}},
                      WheelCase{"ThirteenOnePerFrame",
                                {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
                                {110, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0, 10}}),
    CaseName());

// Switching programs sets the wheel back to 0 but not wheelBase, so the next
// frame undoes the zoom.
TEST_F(Controls, FocusLossZoomsBackWhileWheelBaseIsKept) {
    platform_.Input().WheelMoved(3);
    Frame();
    EXPECT_EQ(Globe().radius, 150);
    platform_.Input().ActivationChanged();
    EXPECT_EQ(game_.WheelBase(), 3);
    Frame();
    EXPECT_EQ(Globe().radius, 120);
    EXPECT_EQ(game_.WheelBase(), 0);
}

// Only play frames zoom. wheelBase outlives the match, so a new globe is not
// zoomed again for the old turns, and turns made between matches wait for play.
TEST_F(Controls, WheelBaseCarriesAcrossMatchesAndTitleTurnsWaitForPlay) {
    platform_.Input().WheelMoved(3);
    Frame();
    ASSERT_EQ(Globe().radius, 150);

    game_.SetUpMatch();
    platform_.Input().WheelMoved(-2);
    EXPECT_FALSE(game_.TitleFrame());
    EXPECT_EQ(Globe().radius, 120);
    EXPECT_EQ(game_.WheelBase(), 3);
    EnterPlay();
    Frame();
    EXPECT_EQ(Globe().radius, 100);
    EXPECT_EQ(game_.WheelBase(), 1);
}

struct TintCase {
    int computerTimer;
    int humanTimer;
    double red;  // as handed to GL, unclamped
};

// The clear colour is set right after the frame's clear, from the computer's
// launch alert as it stands before the frame's ticks; the alarm is set with
// it, as loud as the background is red, and silent where it is not.
TEST_F(Controls, TheBackgroundPulsesRedWithTheComputersLaunchAlertAndTheAlarmWithIt) {
    const TintCase cases[] = {
        {240, 0, 0.8660254}, {239, 0, 0.9063078}, {234, 0, 1.0},       {216, 0, 0.0},
        {200, 0, -0.9848078}, {180, 0, 0.0},      {179, 0, 0.0871557}, {0, 0, 0.0},
        {0, 240, 0.0},  // the human's own launch tints nothing
    };
    for (const TintCase& c : cases) {
        Computer().launchTimer = c.computerTimer;
        Human().launchTimer = c.humanTimer;
        GlRecording::Reset();
        Frame();
        const auto calls = GlRecording::CallsNamed("glClearColor");
        ASSERT_EQ(calls.size(), 1u) << c.computerTimer;
        ASSERT_EQ(calls[0].args.size(), 4u);
        EXPECT_NEAR(calls[0].args[0], c.red, 1e-6) << c.computerTimer;
        EXPECT_EQ(calls[0].args[1], 0.0);
        EXPECT_FLOAT_EQ(static_cast<float>(calls[0].args[2]), 0.2f);
        EXPECT_EQ(calls[0].args[3], 0.0);
        ASSERT_FALSE(platform_.Alarms().empty());
        EXPECT_EQ(platform_.Alarms().back().frame, platform_.FramesPresented() - 1);
        EXPECT_NEAR(platform_.Alarms().back().level, std::max(c.red, 0.0), 1e-6) << c.computerTimer;
    }
}

TEST_F(Controls, FourTextLinesShowTheStateAfterTheTicks) {
    Match().statusText = "hello";
    Frame();
    const int first = platform_.FramesPresented() - 1;
    std::vector<std::tuple<std::string, int, int>> lines;
    for (const auto& line : platform_.TextLinesOfFrame(first)) lines.emplace_back(line.text, line.x, line.y);
    EXPECT_EQ(lines, (std::vector<std::tuple<std::string, int, int>>{{"Population: 4800/4800", 0, 0},
                                                                     {"Capital: 4000$", 0, 12},
                                                                     {"-1/-1", 270, 0},
                                                                     {"hello", 0, 222}}));

    // A well on a claimed tile (9, 10) takes 100 people off the count at the
    // tick, while its claim of column 12 raised the peak; the lines show the
    // tile under the pointer, not the selection.
    Match().selCol = 9;
    platform_.PressKey(VK_1);
    platform_.MovePointer(ON_TILE_9_15_X, ON_TILE_9_15_Y);
    Frame();
    lines.clear();
    for (const auto& line : platform_.TextLinesOfFrame(first + 1)) lines.emplace_back(line.text, line.x, line.y);
    EXPECT_EQ(lines, (std::vector<std::tuple<std::string, int, int>>{{"Population: 5400/5500", 0, 0},
                                                                     {"Capital: 3000$", 0, 12},
                                                                     {"9/15", 270, 0},
                                                                     {"hello", 0, 222}}));
}

}  // namespace
}  // namespace orbitraid::testing
