// The title screen as a person first sees it: the dark blue window, the globe
// as a disc of radius 120 in the middle, turning to the right, the selection
// frame on the player's start tile, the title line; then the close box.
// Also takes the README's picture of the title screen.
#include <gtest/gtest.h>

#include "GameSession.h"
#include "Measures.h"

namespace orbitraid::e2e {
namespace {

class TitleScreen : public GameSession {
protected:
    TitleScreen() : GameSession("title") {}
};

TEST_F(TitleScreen, ShowsTheTurningGlobeAndTheTitleAndClosesByTheCloseBox) {
    StartGame(1);

    const Sighting first = Take("first-frame");
    ExpectBackground(first);
    const auto [left, right] = GlobeSpan(first.picture, true);
    const auto [top, bottom] = GlobeSpan(first.picture, false);
    Note("globe from x " + std::to_string(left) + " to " + std::to_string(right) + " along the middle row, from y " +
         std::to_string(top) + " to " + std::to_string(bottom) + " along the middle column");
    EXPECT_TRUE(left >= 38 && left <= 42 && right >= 277 && right <= 281)
        << "the globe spans x " << left << ".." << right << " on the middle row, not 40..279 (radius 120 around x 160)";
    EXPECT_TRUE(top == 0 && bottom == 239) << "the globe spans y " << top << ".." << bottom
                                           << " on the middle column, not the window's full height (radius 120 around y 120)";

    EXPECT_EQ(Text(first, Line::Title), TITLE_TEXT) << "the title line (in " << first.file << ")";
    EXPECT_EQ(CountInk(first.picture, BandOf(Line::Population)), 0)
        << "the title screen shows text where the population line goes (in " << first.file << ")";
    EXPECT_EQ(CountInk(first.picture, BandOf(Line::Status)), 0)
        << "the title screen shows text where the status line goes (in " << first.file << ")";
    Pass("dark blue background, the globe a disc around (160, 120), the title line and no play text");

    // The player's land comes round once every 360 frames; catch it a little
    // left of the middle.
    const Sighting before =
        Drive().WaitFor("home-comes-round", WithinFrames(400), Drive().CentroidXWithin(PixelClass::Human, 110, 150));
    const Centroid home = CentroidIn(before, PixelClass::Human, WHOLE_WINDOW);

    // The selection frame is dark with grey and white corners. Nothing is
    // built before play, so frame-, well- or silo-coloured pixels amid the
    // gold land can only be the frame: it must sit on the start tile, the
    // land's middle.
    const Region around{home.X() - 12, home.Y() - 12, home.X() + 13, home.Y() + 13};
    long framePixels = 0;
    for (const PixelClass part : {PixelClass::Marker, PixelClass::Well, PixelClass::Silo}) {
        framePixels += CentroidIn(before, part, around).count;
    }
    EXPECT_GE(framePixels, 12) << "no selection frame on the start tile in the middle of the gold land at ("
                               << home.X() << ", " << home.Y() << ") (in " << before.file << ")";
    Pass("the selection frame sits on the player's start tile (" + std::to_string(framePixels) +
         " pixels around the gold land's middle)");

    // The title globe turns a degree a frame, two pixels near the middle. Ten
    // frames later the land stands further right; turning the wrong way, it
    // could only come back in from the right rim after half a turn.
    Drive().AwaitFrames(10, Within(5));
    const Sighting later = Take("home-moves-right");
    const Centroid moved = CentroidIn(later, PixelClass::Human, WHOLE_WINDOW);
    EXPECT_TRUE(moved.count >= LAND_IN_SIGHT && moved.X() >= home.X() + 10)
        << "ten frames on, the gold land is at x " << moved.X() << " (" << moved.count << " pixels), not right of "
        << home.X() << " (in " << later.file << ")";
    const long changed = CountDiffering(before.picture, later.picture, WHOLE_WINDOW);
    EXPECT_GT(changed, 1000) << "only " << changed << " pixels changed while the globe turned";
    Pass("the globe turns by itself: the gold land moved right from x " + std::to_string(home.X()) + " to " +
         std::to_string(moved.X()));

    // The README's picture: the player's land in view, the title across it.
    KeepScaledCopy(later, "readme-title.png");

    CloseGame("on the title screen");
}

}  // namespace
}  // namespace orbitraid::e2e
