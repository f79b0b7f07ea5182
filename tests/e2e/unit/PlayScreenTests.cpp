// Reading screenshots of the game window, kept in fixtures/: a match in play
// after a well was built on 10/10 and prospected around it, the "Looser"
// screen after it, and the globe zoomed out to radius 100 with the pointer
// beside it.
#include <gtest/gtest.h>

#include <string>

#include "HudReader.h"
#include "Measures.h"
#include "Palette.h"
#include "PlayScreen.h"
#include "platform/image/PngDecoder.h"

namespace orbitraid::e2e {
namespace {

RgbaImage Fixture(const std::string& name) { return DecodePngFile(std::string(ORBITRAID_E2E_FIXTURES) + "/" + name); }

struct LineCase {
    const char* fixture;
    Line line;
    const char* text;
};

class ReadLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ReadLineTest, ReadsWhatTheGameWrote) {
    const LineCase& c = GetParam();
    EXPECT_EQ(ReadText(Fixture(c.fixture), BandOf(c.line)), c.text);
}

// The population and capital lines overlap by four rows; each is read whole.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, ReadLineTest,
    ::testing::Values(LineCase{"play.png", Line::Population, "Population: 5900/6000"},
                      LineCase{"play.png", Line::Capital, "Capital: 2500$"},
                      LineCase{"play.png", Line::Pick, "10/10"},
                      LineCase{"play.png", Line::Status, "Oil has been fond at (7/7)"},
                      LineCase{"play.png", Line::Result, ""},
                      LineCase{"result.png", Line::Result, "Looser"},
                      LineCase{"result.png", Line::Capital, "Capital: 2500$"},
                      LineCase{"zoomed-100.png", Line::Pick, "-1/-1"}));

// The title band is not blank in play: the selection frame's white corners
// stand in it.
TEST(ReadLine, NoInkWhereNothingIsWritten) {
    const RgbaImage play = Fixture("play.png");
    EXPECT_EQ(CountInk(play, BandOf(Line::Result)), 0);
    EXPECT_GT(CountInk(play, BandOf(Line::Status)), 0);
    EXPECT_GT(CountInk(Fixture("result.png"), BandOf(Line::Result)), 0);
}

TEST(ReadLine, ThePickLineOfAFixtureParses) {
    EXPECT_EQ(ParsePick(ReadText(Fixture("play.png"), BandOf(Line::Pick))), (PickReading{true, TGridPos{10, 10}}));
    EXPECT_EQ(ParsePick(ReadText(Fixture("zoomed-100.png"), BandOf(Line::Pick))), (PickReading{true, std::nullopt}));
}

struct ClassCase {
    int x;
    int y;
    PixelClass expected;
};

class ClassifyTest : public ::testing::TestWithParam<ClassCase> {};

// The tiles are told apart by the textures the build lays beside the game.
TEST_P(ClassifyTest, TellsWhichTextureAPixelCameFrom) {
    static const Palette palette = Palette::FromTextures(ORBITRAID_DATA_DIR);
    static const RgbaImage play = Fixture("play.png");
    const ClassCase& c = GetParam();
    EXPECT_EQ(MostCommonClass(play, palette, c.x, c.y, 2).first, c.expected) << c.x << ", " << c.y;
}

INSTANTIATE_TEST_SUITE_P(Fixture, ClassifyTest,
                         ::testing::Values(ClassCase{170, 100, PixelClass::Human},  // the player's land
                                           ClassCase{199, 113, PixelClass::Well},   // on 10/10, framed
                                           ClassCase{100, 150, PixelClass::Free},
                                           ClassCase{60, 120, PixelClass::Blocked},
                                           ClassCase{2, 120, PixelClass::Background}));

TEST(GlobeSpan, MeasuresTheDiscAlongTheMiddleRowAndColumn) {
    const RgbaImage zoomed = Fixture("zoomed-100.png");
    EXPECT_EQ(GlobeSpan(zoomed, true), (std::pair{60, 259}));
    EXPECT_EQ(GlobeSpan(zoomed, false), (std::pair{20, 219}));
}

}  // namespace
}  // namespace orbitraid::e2e
