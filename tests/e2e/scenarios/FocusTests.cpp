// Switching to another program and back while an arrow is held: the game
// lets go of the key when it loses the focus, and the key stays up when the
// game gets the focus back until it is pressed again. Then the close box in
// play.
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "GameSession.h"

namespace orbitraid::e2e {
namespace {

// The start tile six columns left of the middle, so that the gold land stays
// in sight while it is turned right: the game hears of a switch only some
// frames after it.
constexpr TGridPos HOME_LEFT_OF_MIDDLE{14, 10};
// A place on the screen outside the game's window.
constexpr Pixel OUTSIDE_WINDOW{600, 450};

class Focus : public GameSession {
protected:
    Focus() : GameSession("focus") {}

    // Where the gold land stands in a new shot, or none when it is out of
    // sight, so that a globe turned too far cannot pass for one standing still.
    std::optional<int> HomeX(const std::string& name) {
        const Sighting shot = Take(name);
        const Centroid home = CentroidIn(shot, PixelClass::Human, PLAY_AREA);
        if (home.count < LAND_IN_SIGHT) return std::nullopt;
        return home.X();
    }

    // Keeps the key held long enough for the server to repeat it a few times.
    void HoldPastRepeat() { std::this_thread::sleep_for(Window().PastRepeat()); }
};

TEST_F(Focus, LosingTheFocusLetsGoOfAHeldArrow) {
    StartGame(1);
    WaitFor("title", 10, Drive().TextIs(Line::Title, TITLE_TEXT));
    Window().Press("Return");
    WaitFor("play-starts", 10, Drive().TextIs(Line::Capital, "Capital: 4000$"));

    Drive().Face(HOME_LEFT_OF_MIDDLE, Within(20));
    const std::optional<int> start = HomeX("home-left");
    ASSERT_TRUE(start) << "the gold land is out of sight with tile 14/10 in the middle";
    Window().KeyDown("Right");
    Drive().AwaitFrames(5, Within(5));  // held for a moment

    // Another program takes the focus; the root window stands for it. X
    // gives the root window's keys to the window under the pointer, so the
    // pointer leaves the game's window first, as it would for another
    // program's window.
    Window().MovePointerOnScreen(OUTSIDE_WINDOW.x, OUTSIDE_WINDOW.y);
    Window().FocusRoot(Within(10).time);
    // The game may draw a frame or two before it hears of the switch; then
    // the land stays put.
    Drive().Still(PixelClass::Human, 10, Within(10));
    const std::optional<int> away = HomeX("focus-away");
    ASSERT_TRUE(away) << "the gold land went out of sight before the game let go of the arrow";
    EXPECT_GE(*away, *start + 5) << "the held arrow did not turn the globe: gold land at x " << *start << ", then "
                                 << *away;
    HoldPastRepeat();
    Drive().AwaitFrames(10, Within(5));
    EXPECT_EQ(HomeX("focus-away-later"), away) << "the globe went on turning with the focus elsewhere";
    Pass("losing the focus lets go of the held arrow: the globe stops");

    Window().Focus(Within(10).time);
    HoldPastRepeat();  // the arrow is still held and repeats: the globe must not move
    Drive().AwaitFrames(10, Within(5));
    const std::optional<int> back = HomeX("focus-back-key-still-down");
    Window().KeyUp("Right");
    // Seen let go before the next press, as a person's fingers would be: X
    // reports a release and a press of the same moment as a repeat.
    Drive().AwaitFrames(FRAMES_TO_SEE_INPUT, Within(5));
    EXPECT_EQ(back, away) << "back in the game with the arrow still held, the globe turns again";
    Pass("back in the game, the arrow held across the switch counts as up");

    Drive().Hold("Right", 6, Within(5));
    const std::optional<int> again = HomeX("pressed-again");
    ASSERT_TRUE(back && again) << "the gold land went out of sight";
    EXPECT_GE(*again, *back + 5) << "a new press of Right after the switch does not turn the globe (" << *back
                                 << " -> " << *again << ")";
    Pass("pressed again, the arrow turns the globe again");

    CloseGame("in play");
}

}  // namespace
}  // namespace orbitraid::e2e
