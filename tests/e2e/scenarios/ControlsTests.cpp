// A short match played as a person plays it: Return starts it, the text
// lines show, the pointer names the tile under it, the arrows turn the globe
// the way they point, a click selects a tile of one's own land, 1 builds a
// well there and 3 prospects, the wheel zooms, Escape gives up with "Looser"
// over the last picture, a key brings the next match's title, and the close
// box ends the game on the result screen.
//
// Seeded, so the match is known before it starts: tile 10/10 is the
// player's land without oil under it, so the well built there never pays and
// the money is exact, and the forecast names what the prospect finds.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "Forecast.h"
#include "GameSession.h"
#include "Measures.h"
#include "globe/Tiles.h"
#include "players/TBuilding.h"
#include "shell/PlayControls.h"

namespace orbitraid::e2e {
namespace {

constexpr int SEED = 2;
constexpr TGridPos START_TILE{8, 10};
constexpr TGridPos DRY_TILE{10, 10};

class Controls : public GameSession {
protected:
    Controls() : GameSession("controls") {}

    // Holds the arrow over some frames and measures where the gold land
    // stands then.
    Centroid TurnAndMeasure(const std::string& key, int frames) {
        Drive().Hold(key, frames, Within(5));
        const Sighting after = Take("after-" + key);
        const Centroid home = CentroidIn(after, PixelClass::Human, PLAY_AREA);
        EXPECT_GE(home.count, LAND_IN_SIGHT) << "after " << key << " the gold land is out of sight (in " << after.file << ")";
        return home;
    }

    // The wheel, at the window's right edge: notches away from the user
    // (button 4) or towards (button 5).
    void Turn(int button, int notches) { Window().ClickTimes(button, notches, std::chrono::milliseconds(30)); }
};

TEST_F(Controls, PlayAShortMatchByKeysAndPointer) {
    std::string prospectStatus;
    {
        Forecast atStart(SEED, DataFolder());
        ASSERT_TRUE(atStart.Code(DRY_TILE) == TILE_SIDE0 && !atStart.HasOil(DRY_TILE))
            << "seed " << SEED << ": tile 10/10 is not the player's land without oil at the start; choose a seed that gives that";
        Forecast afterWell(SEED, DataFolder());
        afterWell.Build(DRY_TILE, KIND_WELL);
        prospectStatus = ProspectText(afterWell.Prospect(DRY_TILE));
    }
    StartGame(SEED);

    WaitFor("title", 10, Drive().TextIs(Line::Title, TITLE_TEXT));
    Window().Press("Return");
    const Sighting playStarts = WaitFor("play-starts", 10, Drive().TextIs(Line::Population, "Population: 4800/4800"));
    EXPECT_EQ(Text(playStarts, Line::Capital), "Capital: 4000$") << "in " << playStarts.file;
    EXPECT_EQ(CountInk(playStarts.picture, BandOf(Line::Status)), 0)
        << "the status line shows text before anything happened (in " << playStarts.file << ")";
    EXPECT_EQ(CountInk(playStarts.picture, BandOf(Line::Title)), 0)
        << "the title line is still shown in play (in " << playStarts.file << ")";
    Pass("Return starts play: 'Population: 4800/4800', 'Capital: 4000$', an empty status line");

    // The pick line names the tile under the pointer, and -1/-1 beside the globe.
    EXPECT_EQ(Drive().Pick({4, 120}, Within(5)), "-1/-1") << "with the pointer beside the globe";
    const std::string first = Drive().Pick({110, 150}, Within(5));
    const std::string second = Drive().Pick({215, 80}, Within(5));
    for (const std::string& seen : {first, second}) {
        static const std::regex tile("([0-9]+)/([0-9]+)");
        std::smatch match;
        EXPECT_TRUE(std::regex_match(seen, match, tile) && std::stoi(match[1]) < GRID_COLUMNS &&
                    std::stoi(match[2]) < GRID_ROWS)
            << "with the pointer over the globe the pick line reads '" << seen << "', not a tile";
    }
    EXPECT_NE(first, second) << "the pick line reads the same at two distant places on the globe";
    Pass("the pick line follows the pointer: '-1/-1' beside the globe, '" + first + "' and then '" + second + "' on it");

    // The arrows, with the player's gold land as the landmark: each held
    // while the game shows some frames, two degrees a frame.
    Drive().Face(START_TILE, Within(20));
    const Centroid facing = CentroidIn(Take("facing-home"), PixelClass::Human, PLAY_AREA);
    const Centroid right = TurnAndMeasure("Right", 8);
    EXPECT_GE(right.X(), facing.X() + 5) << "Right moved the gold land from x " << facing.X() << " to " << right.X();
    const Centroid left = TurnAndMeasure("Left", 8);
    EXPECT_LE(left.X(), right.X() - 5) << "Left moved the gold land from x " << right.X() << " to " << left.X();
    const Centroid down = TurnAndMeasure("Down", 5);
    EXPECT_GE(down.Y(), facing.Y() + 4) << "Down moved the gold land from y " << facing.Y() << " to " << down.Y();
    const Centroid up = TurnAndMeasure("Up", 5);
    EXPECT_LE(up.Y(), down.Y() - 4) << "Up moved the gold land from y " << down.Y() << " to " << up.Y();
    Pass("the arrows turn the globe the way they point");

    // The start tile carries the selection frame; a click moves it to a tile
    // two columns away, plain gold land as the forecast said, and 1 builds a
    // well there.
    Drive().Face(START_TILE, Within(20));
    const Pixel start = Drive().Point(START_TILE, Within(20));
    WaitFor("frame-on-8-10", 2, Drive().FrameNear(start));
    const Pixel dry = Drive().Point(DRY_TILE, Within(20));
    WaitFor("plain-gold-10-10", 2, Drive().ClassAt(dry, PixelClass::Human));
    Drive().ClickAt(dry, Within(5));
    const Sighting selected = WaitFor("frame-on-10-10", 5, Drive().FrameNear(dry));
    Pass("a left click on tile 10/10 moves the selection frame there (" + selected.seen + ")");

    Window().Press("1");
    WaitFor("capital-after-well", 5, Drive().TextIs(Line::Capital, "Capital: 3000$"));
    const Sighting well = WaitFor("well-on-10-10", 5, Drive().CountNear(dry, PixelClass::Well, 20));
    Pass("1 builds a well on the selected tile (" + well.seen + ") for 1000 $");

    Window().Press("3");
    const Sighting prospected = WaitFor("prospected", 5, Drive().TextIs(Line::Status, prospectStatus));
    EXPECT_EQ(Text(prospected, Line::Capital), "Capital: 2500$") << "after prospecting (in " << prospected.file << ")";
    Pass("3 prospects: the status line reads '" + prospectStatus + "' as foreseen, 'Capital: 2500$'");

    // The wheel: ten pixels of radius per notch, away from the user to grow.
    Window().MovePointer(300, 120);
    Turn(X_WHEEL_AWAY, 1);
    WaitFor("zoomed-130", 5, Driver::RadiusIs(130));
    Turn(X_WHEEL_TOWARDS, 3);
    const Sighting small = WaitFor("zoomed-100", 5, Driver::RadiusIs(100));
    const auto [top, bottom] = GlobeSpan(small.picture, false);
    EXPECT_TRUE(top >= 19 && top <= 21 && bottom >= 218 && bottom <= 220)
        << "at radius 100 the globe spans y " << top << ".." << bottom << " on the middle column, not 20..219";
    Turn(X_WHEEL_AWAY, 2);
    WaitFor("zoomed-120", 5, Driver::RadiusIs(120));
    Pass("the wheel zooms: radius 130 one notch away, 100 three towards, 120 two away");

    // Escape: "Looser" over the last picture of play. A low tile is selected
    // first, so that the selection frame is not under the word. Not on the
    // middle column: when a longitude line faces the viewer it runs along
    // x = 160, and a pointer on a cell's edge picks nothing.
    Drive().ClickAt({164, 200}, Within(5));
    const Sighting lastPlay = Take("last-play-frame");
    Window().Press("Escape");
    const Sighting looser = WaitFor("looser", 5, Drive().TextIs(Line::Result, "Looser"));
    const long outsideWord = CountDiffering(lastPlay.picture, looser.picture, {0, 0, 320, 110}) +
                             CountDiffering(lastPlay.picture, looser.picture, {0, 126, 320, 240});
    EXPECT_LT(outsideWord, 500) << "around the result word " << outsideWord
                                << " pixels differ from the last picture of play";
    EXPECT_EQ(Text(looser, Line::Capital), "Capital: 2500$") << "the capital line under the result word (in "
                                                             << looser.file << ")";
    Pass("Escape shows 'Looser' over the last picture of play (" + std::to_string(outsideWord) +
         " pixels differ outside the word)");

    // Any key: the next match's title, and Return starts a fresh match.
    Window().Press("space");
    const Sighting nextTitle = WaitFor("next-title", 10, Drive().TextIs(Line::Title, TITLE_TEXT));
    EXPECT_EQ(CountInk(nextTitle.picture, BandOf(Line::Population)), 0)
        << "the next title screen still shows the text lines (in " << nextTitle.file << ")";
    Window().Press("Return");
    const Sighting nextMatch = WaitFor("next-match", 10, Drive().TextIs(Line::Capital, "Capital: 4000$"));
    EXPECT_EQ(Text(nextMatch, Line::Population), "Population: 4800/4800") << "in the next match (" << nextMatch.file << ")";
    Pass("a key brings the next title; Return starts a fresh match with 'Capital: 4000$'");

    // The close box while the game waits for a key on the result screen.
    Window().Press("Escape");
    WaitFor("looser-again", 5, Drive().TextIs(Line::Result, "Looser"));
    CloseGame("on the result screen");
}

}  // namespace
}  // namespace orbitraid::e2e
