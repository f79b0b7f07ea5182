// Start-up: the order of the first platform calls, the GL state set once for
// the whole run and the textures, read from the data folder the game was
// given, in their slots.
#include <GL/gl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RecordingGl.h"
#include "ShellFixture.h"
#include "platform/Platform.h"
#include "shell/TGame.h"

namespace orbitraid::testing {
namespace {

using ::testing::InSequence;
using ::testing::Return;
using ::testing::StrictMock;

// Both tests that use this wrap it in StrictMock, so a platform call that no expectation names
// fails the test. Leaving a method without an expectation is therefore itself a check that
// start-up does not call it.
class MockPlatform : public Platform {
public:
    MOCK_METHOD(void, OpenWindow, (int, int, int, int, int), (override));
    MOCK_METHOD(void, PresentFrame, (int), (override));
    MOCK_METHOD(int, KeyHitCount, (int), (override));
    MOCK_METHOD(bool, IsKeyDown, (int), (override));
    MOCK_METHOD(int, ButtonHitCount, (int), (override));
    MOCK_METHOD(int, WheelPosition, (), (override));
    MOCK_METHOD(int, PointerX, (), (override));
    MOCK_METHOD(int, PointerY, (), (override));
    MOCK_METHOD(int, WaitForKey, (), (override));
    MOCK_METHOD(int, ClockMs, (), (override));
    MOCK_METHOD(void, SeedRandom, (int), (override));
    MOCK_METHOD(int, RandomInt, (int, int), (override));
    MOCK_METHOD(TextureName, LoadTexture, (const std::string&), (override));
    MOCK_METHOD(void, DrawHudText, (const std::string&, int, int), (override));
    MOCK_METHOD(void, PlayCue, (Cue), (override));
    MOCK_METHOD(void, SetAlarm, (float), (override));
    MOCK_METHOD(void, SetMuted, (bool), (override));
};

// A file of the data folder, as the game names it to the platform.
std::string InFolder(const char* folder, const char* name) { return std::string(folder) + "/" + name; }

// ExpectSameCalls compares this list by position, so the order of the rows is part of the check,
// and its length is what each texture load is measured against. The glOrtho row gives 240 as the
// bottom and 0 as the top, which puts the origin in the upper left corner with y growing
// downwards, as pointer coordinates do.
const std::vector<GlCall> GL_START_STATE = {
    {"glViewport", {0, 0, 320, 240}},
    {"glOrtho", {0, 320, 240, 0, -1, 1}},
    {"glEnable", {GL_TEXTURE_2D}},
    {"glEnable", {GL_BLEND}},
    {"glBlendFunc", {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}},
    {"glClearColor", {0, 0, 0.2f, 0}},
};

void ExpectSameCalls(const std::vector<GlCall>& actual, const std::vector<GlCall>& expected) {
    // A fatal check, because the loop indexes both lists up to the expected length and would read
    // past the end of a shorter one. It leaves only this helper: the calling test carries on with
    // its next line.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t n = 0; n < expected.size(); ++n) {
        EXPECT_EQ(actual[n].name, expected[n].name) << "call " << n;
        EXPECT_EQ(actual[n].args, expected[n].args) << "call " << n << " " << expected[n].name;
    }
}

TEST(ShellStartUp, SeedsFromTheClockOpensTheWindowSetsGlThenLoadsTexturesInOrder) {
    // The recording is shared by all tests in the program, and the check inside OpenWindow needs
    // it empty at the start.
    GlRecording::Reset();
    StrictMock<MockPlatform> platform;
    const std::vector<std::string> files = {"t1.png", "t2.png", "t3.png", "t4.png",
                                            "t5.png", "t6.png", "s1.png", "s3.png"};
    {
        // Expectations made while this object lives must be met in the order they are written:
        // clock, seed, window, then the eight textures. It has done its work at the end of the
        // block, before the game exists.
        InSequence order;
        EXPECT_CALL(platform, ClockMs()).WillOnce(Return(987654));
        EXPECT_CALL(platform, SeedRandom(987654));
        // The lambda runs at the moment the game opens the window, so it sees only the GL calls
        // made up to then. A check after StartUp could not tell which came first.
        EXPECT_CALL(platform, OpenWindow(320, 240, 0, 60, 2)).WillOnce([] {
            EXPECT_TRUE(GlRecording::Calls().empty()) << "GL used before the window exists";
        });
        TextureName name = 101;
        for (const std::string& file : files) {
            // The name is captured by value because the lambda runs in StartUp, long after the
            // loop has moved on. So t1.png answers 101, t6.png 106, s1.png 107 and s3.png 108, and
            // the slots checked below show which file went where.
            EXPECT_CALL(platform, LoadTexture(InFolder(FREE_LAND_DATA, file.c_str()))).WillOnce([name] {
                EXPECT_EQ(GlRecording::Calls().size(), GL_START_STATE.size())
                    << "textures load once the GL state is set";
                return name;
            });
            ++name;
        }
    }

    TGame game(platform, FREE_LAND_DATA);
    game.StartUp();

    // Still the same six calls after all the loads, so start-up makes no further recorded GL call
    // once the textures are in.
    ExpectSameCalls(GlRecording::Calls(), GL_START_STATE);
    EXPECT_THAT(game.Textures().terrainTextures, ::testing::ElementsAre(101, 102, 103, 104, 105, 106));
    // Marker slots 0 and 2 have no file and stay 0, while s1.png and s3.png take slots 1 and 3.
    EXPECT_THAT(game.Textures().markerTextures, ::testing::ElementsAre(0, 107, 0, 108));
    // No expectation covers WheelPosition, so this 0 must come about without reading the wheel.
    EXPECT_EQ(game.WheelBase(), 0);
}

TEST(ShellStartUp, SeedTakenFromTheScriptedClockDrivesTheGenerator) {
    ScriptedPlatform platform(77);
    // Read before the game does it. No frame is presented in between, and the comparison below
    // relies on StartUp getting the same reading.
    const int clock = platform.ClockMs();
    TGame game(platform, FREE_LAND_DATA);
    game.StartUp();
    // A fresh generator with the same seed has the same state only if start-up seeds from the
    // clock and then draws no numbers of its own.
    EXPECT_EQ(platform.Generator().State(), Random(clock).State());
    EXPECT_TRUE(platform.WindowOpen());
}

// The test launcher's seam: a given seed replaces the clock's reading, and
// two games given the same seed scatter the same oil.
TEST(ShellStartUp, AGivenSeedReplacesTheClock) {
    StrictMock<MockPlatform> platform;
    EXPECT_CALL(platform, ClockMs()).Times(0);
    EXPECT_CALL(platform, SeedRandom(4242));
    EXPECT_CALL(platform, OpenWindow).Times(1);
    // The names do not matter here, so all eight loads get the same one.
    EXPECT_CALL(platform, LoadTexture).Times(8).WillRepeatedly(Return(1));
    TGame(platform, FREE_LAND_DATA, 4242).StartUp();

    // Games started at different clock readings.
    const auto oilOf = [](int seed, int framesBefore) {
        // A platform of its own for each run, so the only differences between runs are the seed
        // and the frames presented beforehand.
        ScriptedPlatform scripted;
        scripted.OpenWindow(WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_DEPTH, FRAME_RATE, WINDOW_FLAG_BACK_BUFFER);
        for (int frame = 0; frame < framesBefore; ++frame) scripted.PresentFrame(PRESENT_PACED);
        TGame game(scripted, FREE_LAND_DATA, seed);
        game.StartUp();
        game.SetUpMatch();
        std::vector<std::int32_t> oil;
        // Flattened column by column, so that comparing two vectors compares the oil tile by tile.
        for (const auto& column : game.Match().globe->tiles) {
            for (const auto& tile : column) oil.push_back(tile[LAYER_OIL]);
        }
        return oil;
    };
    EXPECT_EQ(oilOf(4242, 0), oilOf(4242, 30));
    // Without this, oil that ignored the seed altogether would pass the line above.
    EXPECT_NE(oilOf(4242, 0), oilOf(4243, 0));
}

// One row of the asset test: what is made to fail and the file the error must name. The first
// field labels the case in the test's output.
struct UnusableAsset {
    const char* name;
    const char* dataFolder;
    const char* failingTexture;  // nullptr: all textures load
    const char* expectedFile;    // the name of the file in dataFolder
};

// A folder that does not exist, so nothing in it can be read.
constexpr const char* NO_DATA = ORBITRAID_FREE_LAND_DATA "/no-such-folder";

class ShellAssets : public ::testing::TestWithParam<UnusableAsset> {};

// Run has no way to go on without its data: the error leaves it for main to report.
TEST_P(ShellAssets, AnUnusableDataFileEndsRunWithAnAssetError) {
    const UnusableAsset& c = GetParam();
    GlRecording::Reset();
    ScriptedPlatform platform;
    // The failure is registered under the folder and name together, since that is how the game
    // asks for the file.
    if (c.failingTexture != nullptr) platform.FailTexture(InFolder(c.dataFolder, c.failingTexture), "not a PNG");
    TGame game(platform, c.dataFolder);
    // Caught by hand rather than with EXPECT_THROW, because the file carried by the error is
    // checked too. FAIL covers a Run that returns normally, and an exception of another type
    // passes this handler and fails the test.
    try {
        game.Run();
        FAIL() << "Run returned";
    } catch (const AssetError& error) {
        EXPECT_EQ(error.file(), InFolder(c.dataFolder, c.expectedFile));
    }
    EXPECT_EQ(platform.FramesPresented(), 0);
}

// t4.png fails in the middle of the loading order and s3.png at its very end. The third case makes
// no texture fail and leaves the missing folder to stop the map.
INSTANTIATE_TEST_SUITE_P(Files, ShellAssets,
                         ::testing::Values(UnusableAsset{"texture", FREE_LAND_DATA, "t4.png", "t4.png"},
                                           UnusableAsset{"marker", FREE_LAND_DATA, "s3.png", "s3.png"},
                                           UnusableAsset{"map", NO_DATA, nullptr, "map"}),
                         CaseName());

}  // namespace
}  // namespace orbitraid::testing
