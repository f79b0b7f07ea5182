// What the shell makes heard: the match's start and end, rockets striking and
// the computer's launches, the alarm beside the red background, and M. The
// cues of the human's own controls are with the controls (ControlsTests).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "CueNames.h"
#include "RecordingGl.h"
#include "ShellFixture.h"
#include "rockets/TRocket.h"
#include "shell/PlayControls.h"

namespace orbitraid::testing {
namespace {

using CueList = std::vector<std::pair<Cue, int>>;

class SoundCues : public ShellTest {
protected:
    void SetUp() override {
        StartMatch();
        EnterPlay();
        platform_.ClearRecords();
    }

    // One play frame; false when it ended the match.
    bool Frame() { return !game_.PlayFrame(); }
    // The frame that the next play frame will be.
    int NextFrame() const { return platform_.FramesPresented(); }

    CueList CuesRaised() const {
        CueList cues;
        for (const auto& raised : platform_.Cues()) cues.emplace_back(raised.cue, raised.frame);
        return cues;
    }

    // A rocket that reaches `target` after `frames` frames of flight along a
    // row, at the game's quarter of a degree a frame.
    std::shared_ptr<TRocket> RocketArrivingIn(int frames, TGridPos target) {
        auto rocket = std::make_shared<TRocket>();
        rocket->Attach(Match().globe);
        rocket->targetLon = CellCentre(target.col);
        rocket->targetColat = CellCentre(target.row);
        // Within a degree of the target it strikes: the step before the last
        // leaves it a degree short, the last three quarters.
        rocket->lon = rocket->targetLon + 0.75f + 0.25f * static_cast<float>(frames);
        rocket->colat = rocket->targetColat;
        return rocket;
    }

    // A full silo of the computer's on its own land, and the human's alert
    // running: its next plan step fires back.
    void ProvokeTheComputer() {
        Globe().Tile(42, 11, LAYER_CODE) = TILE_SILO;
        Computer().buildings.push_back(std::make_shared<TBuilding>(TBuilding{KIND_SILO, SILO_FULL_CHARGE, 42, 11}));
        Human().launchTimer = 100;
    }
};

TEST_F(ShellTest, ReturnOnTheTitleIsHeardAsTheMatchStarts) {
    StartMatch();
    platform_.PressKey(VK_1);  // keys other than Return wait for play, silently
    platform_.PressKey(' ');
    ASSERT_FALSE(game_.TitleFrame());
    ASSERT_FALSE(game_.TitleFrame());
    EXPECT_TRUE(platform_.Cues().empty());

    platform_.PressKey(VK_RETURN);
    ASSERT_TRUE(game_.TitleFrame());
    // Raised as play begins: with the frames presented so far, the first
    // frame of play.
    ASSERT_EQ(platform_.Cues().size(), 1u);
    EXPECT_EQ(platform_.Cues()[0].cue, Cue::MatchStart);
    EXPECT_EQ(platform_.Cues()[0].frame, 3);
}

// Heard once, in the frame whose drawing of the globe made it strike, however
// many rockets strike in that frame.
TEST_F(SoundCues, ARocketStrikingIsHeardInTheFrameItStrikes) {
    const struct {
        const char* name;
        std::vector<int> arrivals;  // frames of flight, one rocket each
        CueList heard;              // frames counted from the first
    } cases[] = {
        {"one", {5}, {{Cue::RocketStrike, 4}}},
        {"two at once", {3, 3}, {{Cue::RocketStrike, 2}}},
        {"two apart", {2, 6}, {{Cue::RocketStrike, 1}, {Cue::RocketStrike, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const int frames : c.arrivals) RocketArrivingIn(frames, {20, 20});
        const int first = NextFrame();
        for (int frame = 0; frame < 8; ++frame) ASSERT_TRUE(Frame());
        ASSERT_EQ(Globe().markers.size(), 1u) << "every rocket struck";
        CueList expected;
        for (const auto& [cue, frame] : c.heard) expected.emplace_back(cue, first + frame);
        EXPECT_EQ(CuesRaised(), expected);
    }
}

TEST_F(SoundCues, TheComputersLaunchIsHeardOnceInTheFrameItFires) {
    ProvokeTheComputer();
    const int first = NextFrame();
    for (int frame = 0; frame < 30; ++frame) ASSERT_TRUE(Frame());
    ASSERT_EQ(Computer().launchTimer, LAUNCH_ALERT_FRAMES - 29) << "it fired in the first frame";
    EXPECT_EQ(CuesRaised(), (CueList{{Cue::ComputerLaunch, first}}));
}

// A match that ends is heard with its word: won, lost by collapse, given up.
TEST_F(SoundCues, TheResultIsHeardWithItsWordAndTheAlarmStops) {
    const struct {
        const char* name;
        int wipedCode;  // territory wiped out before the frame; 0: none
        bool escape;
        const char* word;
        Cue cue;
    } cases[] = {
        {"computer collapses", TILE_SIDE1, false, "Winner", Cue::MatchWon},
        {"human collapses", TILE_SIDE0, false, "Looser", Cue::MatchLost},
        {"Escape", 0, true, "Looser", Cue::MatchLost},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Computer().launchTimer = 230;  // the background red, the alarm sounding
        if (c.wipedCode != 0) WipeTerritory(c.wipedCode);
        if (c.escape) platform_.PressKey(VK_ESCAPE);
        ASSERT_FALSE(Frame());
        ASSERT_GT(platform_.Alarms().back().level, 0.0f);
        platform_.OnWait([](ScriptedPlatform& p) { p.PressKey(VK_RETURN); });
        game_.ResultScreen();

        const int resultFrame = platform_.TextLines().back().frame;
        EXPECT_EQ(platform_.TextLines().back().text, c.word);
        EXPECT_EQ(CuesRaised(), (CueList{{c.cue, resultFrame}}));
        EXPECT_EQ(platform_.Alarms().back().level, 0.0f);
        EXPECT_EQ(platform_.Alarms().back().frame, resultFrame);
    }
}

// The computer builds and prospects, the globe turns, the player points and
// clicks about: none of it is heard.
TEST_F(SoundCues, NothingIsHeardWithoutAnEvent) {
    const int computerCapital = Computer().capital;
    const std::size_t computerBuildings = Computer().buildings.size();
    platform_.Input().KeyDown(VK_RIGHT, false);
    for (int frame = 0; frame < 300; ++frame) {
        if (frame % 50 == 0) {
            platform_.MovePointer(100 + frame / 5, 60 + frame / 10);
            platform_.Click(BUTTON_LEFT);
        }
        GlRecording::Reset();
        ASSERT_TRUE(Frame());
    }
    ASSERT_NE(Computer().capital, computerCapital) << "the computer has not acted, so this shows nothing";
    ASSERT_GT(Computer().buildings.size(), computerBuildings);
    EXPECT_EQ(CuesRaised(), CueList{});
    for (const auto& alarm : platform_.Alarms()) ASSERT_EQ(alarm.level, 0.0f) << "frame " << alarm.frame;
    EXPECT_TRUE(platform_.Mutings().empty());
}

// Over a whole launch alert the alarm is set in every frame to the red share
// of the background set in the same frame: four pulses, then silence.
TEST_F(SoundCues, TheAlarmFollowsTheRedOfTheBackground) {
    ProvokeTheComputer();
    int pulses = 0;
    bool sounding = false;
    for (int frame = 0; frame < LAUNCH_ALERT_FRAMES + 40; ++frame) {
        GlRecording::Reset();
        ASSERT_TRUE(Frame());
        const auto tint = GlRecording::CallsNamed("glClearColor");
        ASSERT_EQ(tint.size(), 1u);
        const auto& alarm = platform_.Alarms().back();
        ASSERT_EQ(alarm.frame, platform_.FramesPresented() - 1);
        ASSERT_FLOAT_EQ(alarm.level, std::max(0.0f, static_cast<float>(tint[0].args[0]))) << "frame " << frame;
        if (alarm.level > 0 && !sounding) ++pulses;
        sounding = alarm.level > 0;
    }
    EXPECT_EQ(pulses, 4);
    EXPECT_EQ(Computer().launchTimer, 0);
    EXPECT_EQ(platform_.Alarms().back().level, 0.0f);
}

TEST_F(ShellTest, MMutesAndUnmutesOnEveryScreenAndAcrossMatches) {
    StartMatch();
    platform_.PressKey(VK_M);
    ASSERT_FALSE(game_.TitleFrame());
    EXPECT_TRUE(game_.SoundMuted());
    EnterPlay();
    platform_.PressKey(VK_M);
    ASSERT_FALSE(game_.PlayFrame());
    EXPECT_FALSE(game_.SoundMuted());
    platform_.PressKey(VK_M);
    platform_.PressKey(VK_ESCAPE);
    ASSERT_TRUE(game_.PlayFrame());
    EXPECT_TRUE(game_.SoundMuted());
    // M on the result screen leaves it, as any key does, and unmutes.
    platform_.OnWait([](ScriptedPlatform& p) { p.PressKey(VK_M); });
    game_.ResultScreen();
    EXPECT_FALSE(game_.SoundMuted());
    // Muted on the next title, and so through play and a result left with
    // another key.
    game_.SetUpMatch();
    platform_.PressKey(VK_M);
    ASSERT_FALSE(game_.TitleFrame());
    EnterPlay();
    platform_.PressKey(VK_ESCAPE);
    ASSERT_TRUE(game_.PlayFrame());
    platform_.OnWait([](ScriptedPlatform& p) { p.PressKey(VK_RETURN); });
    game_.ResultScreen();
    game_.SetUpMatch();
    EXPECT_TRUE(game_.SoundMuted());

    // Each change told to the platform in the frame of its key.
    std::vector<std::pair<bool, int>> mutings;
    for (const auto& muting : platform_.Mutings()) mutings.emplace_back(muting.muted, muting.frame);
    EXPECT_EQ(mutings, (std::vector<std::pair<bool, int>>{{true, 1}, {false, 3}, {true, 4}, {false, 5}, {true, 6}}));
    // Muting is the platform's to carry out: the cues are still raised.
    ASSERT_FALSE(platform_.Cues().empty());
}

}  // namespace
}  // namespace orbitraid::testing
