// The whole order of work in a play frame, seen as one list of events: the GL
// calls, the platform's input queries, text lines and sounds, and the two
// sides' operations, in the order they happened.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "CueNames.h"
#include "GlobeReference.h"
#include "RecordingGl.h"
#include "ShellFixture.h"
#include "platform/KeyCodes.h"
#include "rockets/TRocket.h"

namespace orbitraid::testing {
namespace {

// The scripted platform hands out texture names in load order: t1..t6 are
// 1..6, s1 is 7 and s3 is 8.
constexpr unsigned LAST_TERRAIN_TEXTURE = 6;
constexpr unsigned ROCKET_TEXTURE_NAME = 7;
constexpr unsigned SELECTION_TEXTURE_NAME = 8;

// Events in the order they happen. GL calls are read from the recording
// whenever something else is noted, so both kinds fall into place; a marker's
// quad becomes one word for what it shows, the calls that draw the globe's
// cells become "cell" (and are kept apart, word by word, for a closer look),
// and the pointer reads are kept apart too (the rules leave open whether a
// frame reads the pointer once or per cell).
class Timeline {
public:
    void Note(const std::string& event) {
        TakeGlCalls();
        events_.push_back(event);
    }
    void NotePointerRead() {
        TakeGlCalls();
        pointerReads_.push_back(events_.size());
    }
    // The events with each run of lattice cells as one "cells".
    std::vector<std::string> Events() {
        TakeGlCalls();
        std::vector<std::string> events;
        for (const std::string& event : events_) {
            if (event == "cell" && !events.empty() && events.back() == "cells") continue;
            events.push_back(event == "cell" ? "cells" : event);
        }
        return events;
    }
    // The calls that drew the cells, in order: client-state calls by name, a
    // terrain bind as "bind" and its texture's name, glDrawArrays by name.
    std::vector<std::string> CellCalls() {
        TakeGlCalls();
        return cellCalls_;
    }
    // For each pointer read, the event that came just before it.
    std::vector<std::string> EventsBeforePointerReads() {
        TakeGlCalls();
        std::vector<std::string> before;
        for (const std::size_t at : pointerReads_) before.push_back(at == 0 ? "" : events_[at - 1]);
        return before;
    }

private:
    void TakeGlCalls() {
        const std::vector<GlCall>& calls = GlRecording::Calls();
        for (; glCallsSeen_ < calls.size(); ++glCallsSeen_) {
            const GlCall& call = calls[glCallsSeen_];
            const bool terrainBind =
                call.name == "glBindTexture" && static_cast<unsigned>(call.args.at(1)) <= LAST_TERRAIN_TEXTURE;
            if (terrainBind) {
                events_.push_back("cell");
                cellCalls_.push_back("bind " + std::to_string(static_cast<unsigned>(call.args.at(1))));
            } else if (CELL_ARRAY_CALLS.count(call.name) > 0) {
                events_.push_back("cell");
                cellCalls_.push_back(call.name);
            } else if (call.name == "glBindTexture") {
                const auto texture = static_cast<unsigned>(call.args.at(1));
                events_.push_back(texture == ROCKET_TEXTURE_NAME      ? "rocket quad"
                                  : texture == SELECTION_TEXTURE_NAME ? "selection quad"
                                                                       : "texture " + std::to_string(texture));
            } else if (call.name != "glBegin" && call.name != "glTexCoord2f" && call.name != "glVertex3f" &&
                       call.name != "glEnd") {
                events_.push_back(call.name);
            }
        }
    }

    inline static const std::set<std::string> CELL_ARRAY_CALLS = {
        "glEnableClientState", "glDisableClientState", "glVertexPointer", "glTexCoordPointer", "glDrawArrays"};

    std::vector<std::string> events_;
    std::vector<std::string> cellCalls_;
    std::vector<std::size_t> pointerReads_;
    std::size_t glCallsSeen_ = 0;
};

// The scripted platform seen through a platform that notes every query the
// game makes of it before passing it on.
class NotingPlatform : public Platform {
public:
    explicit NotingPlatform(Timeline& timeline) : timeline_(timeline) {}

    // The script behind the queries: keys, clicks, the pointer, the wheel.
    ScriptedPlatform script;

    void OpenWindow(int width, int height, int depth, int rate, int flags) override {
        script.OpenWindow(width, height, depth, rate, flags);
    }
    void PresentFrame(int syncMode) override {
        timeline_.Note("PresentFrame");
        script.PresentFrame(syncMode);
    }
    int KeyHitCount(int code) override {
        timeline_.Note("KeyHitCount " + std::to_string(code));
        return script.KeyHitCount(code);
    }
    bool IsKeyDown(int code) override {
        timeline_.Note("IsKeyDown " + std::to_string(code));
        return script.IsKeyDown(code);
    }
    int ButtonHitCount(int button) override {
        timeline_.Note("ButtonHitCount " + std::to_string(button));
        return script.ButtonHitCount(button);
    }
    int WheelPosition() override {
        timeline_.Note("WheelPosition");
        return script.WheelPosition();
    }
    int PointerX() override {
        timeline_.NotePointerRead();
        return script.PointerX();
    }
    int PointerY() override {
        timeline_.NotePointerRead();
        return script.PointerY();
    }
    int WaitForKey() override { return script.WaitForKey(); }
    int ClockMs() override { return script.ClockMs(); }
    void SeedRandom(int seed) override { script.SeedRandom(seed); }
    int RandomInt(int a, int b) override { return script.RandomInt(a, b); }
    TextureName LoadTexture(const std::string& path) override { return script.LoadTexture(path); }
    void DrawHudText(const std::string& text, int x, int y) override {
        timeline_.Note("text at " + std::to_string(x) + "," + std::to_string(y));
        script.DrawHudText(text, x, y);
    }
    void PlayCue(Cue cue) override {
        timeline_.Note("cue " + CueName(cue));
        script.PlayCue(cue);
    }
    void SetAlarm(float level) override {
        timeline_.Note("SetAlarm");
        script.SetAlarm(level);
    }
    void SetMuted(bool muted) override {
        timeline_.Note(muted ? "SetMuted on" : "SetMuted off");
        script.SetMuted(muted);
    }

private:
    Timeline& timeline_;
};

// Every field of a side but the platform, through the type's one field list
// (the platform comes last there).
void CopyState(TPlayer& to, const TPlayer& from) {
    auto target = FieldsOf(to);
    const auto source = FieldsOf(from);
    constexpr std::size_t count = std::tuple_size_v<decltype(target)>;
    static_assert(std::is_same_v<std::tuple_element_t<count - 1, decltype(target)>, Platform&>);
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((std::get<I>(target) = std::get<I>(source)), ...);
    }(std::make_index_sequence<count - 1>{});
}

// A side that notes its ticks and plan steps, and, for the human, the
// actions the controls ask of it.
class NotingPlayer : public TPlayer {
public:
    NotingPlayer(const TPlayer& original, Platform& platform, Timeline& timeline, std::string name, bool notesActions)
        : TPlayer(platform), timeline_(timeline), name_(std::move(name)), notesActions_(notesActions) {
        CopyState(*this, original);
    }

    void Tick() override {
        timeline_.Note(name_ + " Tick");
        TPlayer::Tick();
    }
    void PlanStep(const TPlayer& humanPlayer) override {
        timeline_.Note(name_ + " PlanStep");
        TPlayer::PlanStep(humanPlayer);
    }
    int Build(int col, int row, int kind) override {
        NoteAction("Build " + std::to_string(kind) + " at " + Tile(col, row));
        return TPlayer::Build(col, row, kind);
    }
    std::optional<TGridPos> Prospect(int col, int row) override {
        NoteAction("Prospect at " + Tile(col, row));
        return TPlayer::Prospect(col, row);
    }
    int LaunchRocket(TBuilding& building, int targetCol, int targetRow) override {
        NoteAction("LaunchRocket from " + Tile(building.col, building.row) + " to " + Tile(targetCol, targetRow));
        return TPlayer::LaunchRocket(building, targetCol, targetRow);
    }

private:
    static std::string Tile(int col, int row) { return std::to_string(col) + "," + std::to_string(row); }
    void NoteAction(const std::string& action) {
        if (notesActions_) timeline_.Note(name_ + " " + action);
    }

    Timeline& timeline_;
    std::string name_;
    bool notesActions_;
};

// A rocket in flight that notes when the globe's walk reaches it.
class NotingRocket : public TRocket {
public:
    Timeline* timeline = nullptr;
    void Draw() override {
        timeline->Note("rocket moves");
        TRocket::Draw();
    }
};

struct FrameCase {
    const char* name;
    // Sets the frame up on the match once the sides note what they do.
    std::function<void(TMatch&, NotingPlatform&, Timeline&)> arrange;
    std::vector<std::string> events;
    bool matchOver;
};

void PrintTo(const FrameCase& frame, std::ostream* out) { *out << frame.name; }

const std::vector<std::string> INPUT_QUERIES = {
    "IsKeyDown 38",     "IsKeyDown 40",     "IsKeyDown 37",     "IsKeyDown 39",     "KeyHitCount 49",
    "KeyHitCount 50",   "KeyHitCount 51",   "ButtonHitCount 1", "ButtonHitCount 2", "WheelPosition",
};
const std::vector<std::string> TEXT_LINES = {"text at 0,0", "text at 0,12", "text at 270,0", "text at 0,222"};

std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The alarm is set beside the tint, in every frame.
const std::vector<std::string> CLEAR_AND_GLOBE = {"glClear", "glClearColor", "SetAlarm", "cells", "selection quad"};
const std::vector<std::string> TICKS = {"human Tick", "computer Tick"};
// M, which mutes, is read after the Escape test, outside the game's own order.
const std::vector<std::string> PRESENT_AND_KEYS = {"PresentFrame", "KeyHitCount 27", "KeyHitCount 77"};
// A frame in which nothing is pressed and nobody collapses.
const std::vector<std::string> QUIET_FRAME =
    Concat({CLEAR_AND_GLOBE, INPUT_QUERIES, TICKS, {"computer PlanStep"}, TEXT_LINES, PRESENT_AND_KEYS});

const FrameCase FRAME_CASES[] = {
    {"Quiet", [](TMatch&, NotingPlatform&, Timeline&) {}, QUIET_FRAME, false},
    // Escape is read last, after the frame has been shown.
    {"Escape", [](TMatch&, NotingPlatform& platform, Timeline&) { platform.script.PressKey(VK_ESCAPE); }, QUIET_FRAME, true},
    // Every control in use, with a rocket in flight: the rocket moves while
    // the globe is drawn, after the cells and the selection; the keys act on
    // the selection before the click moves it; the right click fires from the
    // silo the click has just selected. Each action is heard right after it,
    // but the silo refused on the new well's tile.
    {"EveryControl",
     [](TMatch& match, NotingPlatform& platform, Timeline& timeline) {
         for (auto& column : match.globe->tiles) {
             for (auto& tile : column) tile[LAYER_OIL] = 0;
         }
         match.globe->rotLon = 0;
         match.humanPlayer->capital = 20000;
         match.globe->Tile(9, 10, LAYER_CODE) = TILE_SILO;
         match.humanPlayer->buildings.push_back(std::make_shared<TBuilding>(TBuilding{KIND_SILO, 5000, 9, 10}));
         auto rocket = std::make_shared<NotingRocket>();
         rocket->timeline = &timeline;
         rocket->Attach(match.globe);
         rocket->lon = 100;
         rocket->colat = 90;
         rocket->targetLon = 170;
         rocket->targetColat = 90;
         platform.script.MovePointer(100, 60);  // tile (9, 10)
         platform.script.Input().KeyDown(VK_UP, false);
         platform.script.PressKey(VK_1);
         platform.script.PressKey(VK_2);
         platform.script.PressKey(VK_3);
         platform.script.Click(BUTTON_LEFT);
         platform.script.Click(BUTTON_RIGHT);
         platform.script.Input().WheelMoved(1);
     },
     {"glClear", "glClearColor", "SetAlarm", "cells", "selection quad", "rocket moves", "rocket quad",
      "IsKeyDown 38", "IsKeyDown 40", "IsKeyDown 37", "IsKeyDown 39",
      "KeyHitCount 49", "human Build 0 at 8,10", "cue WellBuilt",
      "KeyHitCount 50", "human Build 1 at 8,10",
      "KeyHitCount 51", "human Prospect at 8,10", "cue NoOil",
      "ButtonHitCount 1",
      "ButtonHitCount 2", "human LaunchRocket from 9,10 to 9,10", "cue HumanLaunch",
      "WheelPosition",
      "human Tick", "computer Tick", "computer PlanStep",
      "text at 0,0", "text at 0,12", "text at 270,0", "text at 0,222",
      "PresentFrame", "KeyHitCount 27", "KeyHitCount 77"},
     false},
    // A rocket striking is heard once the globe is drawn; a rocket the
    // computer fires in its plan step, after the plan step.
    {"StrikeAndComputerLaunch",
     [](TMatch& match, NotingPlatform&, Timeline& timeline) {
         auto rocket = std::make_shared<NotingRocket>();
         rocket->timeline = &timeline;
         rocket->Attach(match.globe);
         rocket->lon = rocket->targetLon = static_cast<float>(CellCentreAngle(20));
         rocket->colat = rocket->targetColat = static_cast<float>(CellCentreAngle(20));
         // A full silo of the computer's, and the human's alert running: its
         // plan step fires back.
         match.globe->Tile(42, 11, LAYER_CODE) = TILE_SILO;
         match.computerPlayer->buildings.push_back(
             std::make_shared<TBuilding>(TBuilding{KIND_SILO, SILO_FULL_CHARGE, 42, 11}));
         match.humanPlayer->launchTimer = 100;
     },
     Concat({CLEAR_AND_GLOBE,
             {"rocket moves", "rocket quad", "cue RocketStrike"},
             INPUT_QUERIES,
             TICKS,
             {"computer PlanStep", "cue ComputerLaunch"},
             TEXT_LINES,
             PRESENT_AND_KEYS}),
     false},
    // M after the frame is shown.
    {"Mute", [](TMatch&, NotingPlatform& platform, Timeline&) { platform.script.PressKey(VK_M); },
     Concat({CLEAR_AND_GLOBE, INPUT_QUERIES, TICKS, {"computer PlanStep"}, TEXT_LINES, PRESENT_AND_KEYS,
             {"SetMuted on"}}),
     false},
    // A side without people ends the frame right after the ticks.
    {"Collapse",
     [](TMatch& match, NotingPlatform&, Timeline&) {
         for (auto& column : match.globe->tiles) {
             for (auto& tile : column) {
                 if (tile[LAYER_CODE] == TILE_SIDE1) tile = {TILE_FREE, tile[LAYER_OIL], 0};
             }
         }
     },
     Concat({CLEAR_AND_GLOBE, INPUT_QUERIES, TICKS}),
     true},
};

// However the land lies, a frame stays within these.
constexpr std::size_t MOST_BINDS_A_FRAME = 20;
constexpr std::size_t MOST_DRAWS_A_FRAME = 20;

const std::vector<std::string> CELL_ARRAY_SET_UP = {"glEnableClientState", "glEnableClientState", "glVertexPointer",
                                                    "glTexCoordPointer"};
const std::vector<std::string> CELL_ARRAY_CLOSE = {"glDisableClientState", "glDisableClientState"};

// The calls that draw the globe's cells at its present view: the arrays set
// up once, then a bind and a draw for each tile code among the cells in view,
// the codes ascending (the scripted platform names code k's texture k + 1),
// then the arrays off again. The cells in view come from the reference.
std::vector<std::string> CellCallsFor(const TGlobe& globe) {
    std::set<int> codes;
    for (const reference::Cell& cell : reference::Frame({globe.rotLon, globe.rotColat, globe.radius})) {
        const reference::Tile tile = reference::TileOfCell(cell.i, cell.j);
        codes.insert(globe.Tile(tile.col, tile.row, LAYER_CODE));
    }
    std::vector<std::string> calls = CELL_ARRAY_SET_UP;
    for (const int code : codes) {
        calls.push_back("bind " + std::to_string(code + 1));
        calls.push_back("glDrawArrays");
    }
    calls.insert(calls.end(), CELL_ARRAY_CLOSE.begin(), CELL_ARRAY_CLOSE.end());
    return calls;
}

class PlayFrameOrder : public ::testing::TestWithParam<FrameCase> {
protected:
    PlayFrameOrder() { GlRecording::Reset(); }

    Timeline timeline_;
    NotingPlatform platform_{timeline_};
    TGame game_{platform_, FREE_LAND_DATA};
};

TEST_P(PlayFrameOrder, FollowsTheOrderOfWork) {
    const FrameCase& c = GetParam();
    game_.StartUp();
    game_.SetUpMatch();
    platform_.script.PressKey(VK_RETURN);
    ASSERT_TRUE(game_.TitleFrame());
    TMatch& match = game_.Match();
    match.humanPlayer = std::make_shared<NotingPlayer>(*match.humanPlayer, platform_, timeline_, "human", true);
    match.computerPlayer = std::make_shared<NotingPlayer>(*match.computerPlayer, platform_, timeline_, "computer", false);
    c.arrange(match, platform_, timeline_);
    const std::vector<std::string> cellCalls = CellCallsFor(*match.globe);

    GlRecording::Reset();
    timeline_ = Timeline{};
    EXPECT_EQ(game_.PlayFrame(), c.matchOver);

    const std::vector<std::string> events = timeline_.Events();
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(timeline_.CellCalls(), cellCalls);
    // The frame's binds and draws: one each per tile code in view and per
    // marker quad (the scripted platform's text makes no GL calls).
    const auto markerQuads = static_cast<std::size_t>(std::count_if(events.begin(), events.end(), [](const std::string& e) {
        return e == "selection quad" || e == "rocket quad";
    }));
    const std::size_t binds = GlRecording::CallsNamed("glBindTexture").size();
    const std::size_t draws = GlRecording::CallsNamed("glBegin").size() + GlRecording::CallsNamed("glDrawArrays").size();
    const std::size_t groups = (cellCalls.size() - CELL_ARRAY_SET_UP.size() - CELL_ARRAY_CLOSE.size()) / 2;
    EXPECT_EQ(binds, groups + markerQuads);
    EXPECT_EQ(draws, groups + markerQuads);
    EXPECT_LE(binds, MOST_BINDS_A_FRAME);
    EXPECT_LE(draws, MOST_DRAWS_A_FRAME);
    // The pointer is read while the globe is drawn: after the tint and the
    // alarm, before the first input query.
    const std::vector<std::string> beforePointer = timeline_.EventsBeforePointerReads();
    ASSERT_FALSE(beforePointer.empty());
    for (const std::string& event : beforePointer) EXPECT_TRUE(event == "SetAlarm" || event == "cell") << event;
}

INSTANTIATE_TEST_SUITE_P(Frames, PlayFrameOrder, ::testing::ValuesIn(FRAME_CASES), CaseName());

}  // namespace
}  // namespace orbitraid::testing
