// The cycle of title, play and result screens: what each frame draws and
// reads, how a match ends and what carries over into the next one.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GlobeReference.h"
#include "RecordingGl.h"
#include "ShellFixture.h"
#include "platform/KeyCodes.h"

namespace orbitraid::testing {
namespace {

using Line = ScriptedPlatform::TextLine;

constexpr char TITLE[] = "ORBITRAID - Push Return to start";

void ExpectLines(const std::vector<Line>& actual, const std::vector<Line>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t n = 0; n < expected.size(); ++n) {
        EXPECT_EQ(actual[n].text, expected[n].text) << "line " << n;
        EXPECT_EQ(actual[n].x, expected[n].x) << "line " << n;
        EXPECT_EQ(actual[n].y, expected[n].y) << "line " << n;
        EXPECT_EQ(actual[n].frame, expected[n].frame) << "line " << n;
    }
}

using ShellCycle = ShellTest;

// A whole run through Run(): Escape hit while the title spins is kept for
// play, so the first play frame ends the match with "Looser"; the result is
// drawn over that frame without a clear, and the wait that follows ends the
// run here because the scripted window has no key left to give.
TEST_F(ShellCycle, EscapeHitOnTheTitleEndsTheFirstPlayFrameWithLooser) {
    platform_.At(0, [](ScriptedPlatform& p) {
        p.MovePointer(5, 5);  // off the globe
        p.PressKey(VK_ESCAPE);
    });
    platform_.At(2, [](ScriptedPlatform& p) { p.PressKey(VK_RETURN); });

    EXPECT_THROW(game_.Run(), WindowClosed);

    ExpectLines(platform_.TextLines(), {
                                           {TITLE, 30, 110, 0},
                                           {TITLE, 30, 110, 1},
                                           {"Population: 4800/4800", 0, 0, 2},
                                           {"Capital: 4000$", 0, 12, 2},
                                           {"-1/-1", 270, 0, 2},
                                           {"", 0, 222, 2},
                                           {"Looser", 120, 110, 3},
                                       });
    EXPECT_EQ(GlCallCount("glClear"), 3) << "two title frames and one play frame, no clear for the result";
    for (const GlCall& clear : GlRecording::CallsNamed("glClear")) {
        EXPECT_EQ(clear.args, std::vector<double>{GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT});
    }
    EXPECT_EQ(platform_.FramesPresented(), 4);
}

TEST_F(ShellCycle, TitleSpinsOneDegreePerFrameAndReadsOnlyReturn) {
    StartMatch();
    EXPECT_EQ(Globe().rotLon, 30);
    platform_.PressKey(VK_1);
    platform_.Click(BUTTON_LEFT);
    platform_.MovePointer(5, 5);  // off the globe: the title's frames pick nothing
    for (int frame = 0; frame < 3; ++frame) ASSERT_FALSE(game_.TitleFrame()) << frame;
    EXPECT_EQ(Globe().rotLon, 33);
    EXPECT_EQ(Globe().radius, 120);

    platform_.PressKey(VK_RETURN);
    EXPECT_TRUE(game_.TitleFrame());
    EXPECT_EQ(Globe().rotLon, 34);
    EXPECT_TRUE(Human().buildings.empty()) << "the title screen does not build";

    // The hits made on the title screen act in the first play frame: the well
    // goes onto the start tile, and the click selects what is under the
    // pointer when that frame is drawn, not where the click was made.
    Globe().rotLon = 0;
    platform_.MovePointer(100, 60);  // tile (9, 10) at rotation (0, 0)
    ASSERT_FALSE(game_.PlayFrame());
    ASSERT_EQ(Human().buildings.size(), 1u);
    EXPECT_EQ(Human().buildings.front()->col, 8);
    EXPECT_EQ(Human().buildings.front()->row, 10);
    EXPECT_EQ(Match().selCol, 9) << "the click waited for play";
    EXPECT_EQ(Match().selRow, 10);
}

TEST_F(ShellCycle, TheSelectionMarkerStandsOnTheStartTileOnTheTitleScreen) {
    StartMatch();
    ASSERT_FALSE(Globe().markers.empty());
    EXPECT_EQ(Globe().markers.front(), Match().selectionMarker);
    EXPECT_EQ(Match().selectionMarker->textureSlot, 3);

    GlRecording::Reset();
    game_.TitleFrame();

    const TextureName markerTexture = game_.Textures().markerTextures[3];
    std::vector<GlQuad> markerQuads;
    for (const GlQuad& quad : GlRecording::Quads()) {
        if (quad.texture == markerTexture) markerQuads.push_back(quad);
    }
    ASSERT_EQ(markerQuads.size(), 1u);
    ASSERT_EQ(markerQuads[0].vertices.size(), 4u);
    // Drawn at the title's first rotation, 30 degrees, on the centre of tile (8, 10).
    const auto corners = reference::MarkerCorners(reference::CellCentre(8), reference::CellCentre(10), 90, {30, 0, 120});
    ASSERT_TRUE(corners.has_value());
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_TRUE(reference::StoredFrom(markerQuads[0].vertices[k].x, (*corners)[k].exactX)) << "corner " << k;
        EXPECT_TRUE(reference::StoredFrom(markerQuads[0].vertices[k].y, (*corners)[k].exactY)) << "corner " << k;
    }
    EXPECT_EQ(GlRecording::Quads().back().texture, markerTexture) << "drawn over the globe's cells";
}

struct Collapse {
    const char* name;
    bool humanLosesAll;
    bool computerLosesAll;
    const char* word;
};

class ShellCollapse : public ShellTest, public ::testing::WithParamInterface<Collapse> {};

// The frame in which a side collapses stops right after the ticks: no plan
// step (the computer would otherwise pay for a prospect), no text lines and
// no present. The result word then stands over that unfinished frame.
TEST_P(ShellCollapse, MatchEndsAfterTheTicksAndTheResultNamesTheWinner) {
    const Collapse& c = GetParam();
    StartMatch();
    EnterPlay();
    ASSERT_FALSE(game_.PlayFrame());
    const int capitalBefore = Computer().capital;
    const int presented = platform_.FramesPresented();
    if (c.humanLosesAll) WipeTerritory(TILE_SIDE0);
    if (c.computerLosesAll) WipeTerritory(TILE_SIDE1);
    const std::size_t linesBefore = platform_.TextLines().size();

    EXPECT_TRUE(game_.PlayFrame());
    EXPECT_EQ(platform_.FramesPresented(), presented);
    EXPECT_EQ(platform_.TextLines().size(), linesBefore);
    EXPECT_EQ(Computer().capital, capitalBefore);

    const int clears = GlCallCount("glClear");
    platform_.OnWait([](ScriptedPlatform& p) { p.PressKey(VK_RETURN); });
    game_.ResultScreen();
    EXPECT_EQ(GlCallCount("glClear"), clears);
    EXPECT_EQ(platform_.FramesPresented(), presented + 1);
    ASSERT_EQ(platform_.TextLines().size(), linesBefore + 1);
    const Line& result = platform_.TextLines().back();
    EXPECT_EQ(result.text, c.word);
    EXPECT_EQ(result.x, 120);
    EXPECT_EQ(result.y, 110);
}

INSTANTIATE_TEST_SUITE_P(Sides, ShellCollapse,
                         ::testing::Values(Collapse{"ComputerCollapses", false, true, "Winner"},
                                           Collapse{"HumanCollapses", true, false, "Looser"},
                                           Collapse{"BothCollapse", true, true, "Winner"}),
                         CaseName());

// WaitForKey takes the key that ends it and clears every other key, so a
// Return hit during play cannot skip the next title; mouse hits survive the
// wait and act in the next match's first play frame.
TEST_F(ShellCycle, TheResultWaitConsumesKeysButLeavesClicksForTheNextMatch) {
    StartMatch();
    EnterPlay();
    platform_.PressKey(VK_RETURN);
    platform_.PressKey(VK_ESCAPE);
    ASSERT_TRUE(game_.PlayFrame());
    platform_.OnWait([](ScriptedPlatform& p) {
        p.MovePointer(100, 60);
        p.Click(BUTTON_LEFT);
        p.PressKey(VK_RETURN);
    });
    game_.ResultScreen();

    const auto oldGlobe = Match().globe;
    game_.SetUpMatch();
    EXPECT_NE(Match().globe, oldGlobe);
    EXPECT_EQ(oldGlobe.use_count(), 1) << "nothing of the old match keeps its globe";
    EXPECT_FALSE(game_.TitleFrame()) << "no Return left over from play or from the wait";
    EXPECT_FALSE(game_.TitleFrame());

    platform_.PressKey(VK_RETURN);
    ASSERT_TRUE(game_.TitleFrame());
    Globe().rotLon = 0;  // so that (100, 60) is over tile (9, 10)
    ASSERT_FALSE(game_.PlayFrame());
    EXPECT_EQ(Match().selCol, 9);
    EXPECT_EQ(Match().selRow, 10);
}

TEST_F(ShellCycle, EveryMatchStartsAfresh) {
    StartMatch();
    EnterPlay();
    Match().statusText = "Rocket launched";
    Match().selCol = 20;
    Human().capital = 1;
    Globe().Zoom(50);
    platform_.PressKey(VK_ESCAPE);
    ASSERT_TRUE(game_.PlayFrame());
    platform_.OnWait([](ScriptedPlatform& p) { p.PressKey('A'); });
    game_.ResultScreen();

    game_.SetUpMatch();
    EXPECT_EQ(Match().statusText, "");
    EXPECT_EQ(Match().selCol, 8);
    EXPECT_EQ(Match().selRow, 10);
    EXPECT_EQ(Globe().rotLon, 30);
    EXPECT_EQ(Globe().radius, 120);
    ASSERT_EQ(Globe().markers.size(), 1u);
    EXPECT_FLOAT_EQ(Match().selectionMarker->lon, CellCentre(8));
    EXPECT_FLOAT_EQ(Match().selectionMarker->colat, CellCentre(10));
    EXPECT_EQ(Human().capital, 4000);
    EXPECT_EQ(Human().side, SIDE_HUMAN);
    EXPECT_EQ(Computer().side, SIDE_COMPUTER);
    EXPECT_EQ(Human().globe, Match().globe);
    EXPECT_EQ(Computer().globe, Match().globe);
    EXPECT_EQ(Human().population, 4800);
    EXPECT_EQ(Computer().population, 4800);
    EXPECT_EQ(Globe().Tile(8, 10, LAYER_CODE), TILE_SIDE0);
    EXPECT_EQ(Globe().Tile(42, 10, LAYER_CODE), TILE_SIDE1);
}

// The clear colour is never reset: the tint of the last play frame is kept
// through the result, the whole next title screen and the first clear of the
// next match, whose tint then follows its own (quiet) computer.
TEST_F(ShellCycle, TheClearColourOfTheLastPlayFrameCarriesOver) {
    StartMatch();
    EnterPlay();
    Computer().launchTimer = 234;  // the crest of the pulse: full red
    platform_.PressKey(VK_ESCAPE);
    ASSERT_TRUE(game_.PlayFrame());
    const auto tinted = GlRecording::ClearColor();
    EXPECT_NEAR(tinted[0], 1.0, 1e-6);
    const int colourCalls = GlCallCount("glClearColor");

    platform_.OnWait([](ScriptedPlatform& p) { p.PressKey(VK_RETURN); });
    game_.ResultScreen();
    game_.SetUpMatch();
    for (int frame = 0; frame < 3; ++frame) game_.TitleFrame();
    EXPECT_EQ(GlCallCount("glClearColor"), colourCalls);
    EXPECT_EQ(GlRecording::ClearColor(), tinted);

    EnterPlay();
    GlRecording::Reset();
    ASSERT_FALSE(game_.PlayFrame());
    const auto calls = GlRecording::CallsNamed("glClearColor");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, (std::vector<double>{0, 0, 0.2f, 0}));
}

}  // namespace
}  // namespace orbitraid::testing
