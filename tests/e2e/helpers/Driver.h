#pragma once
// Plays the game in its window the way a person would: looks at the window,
// presses keys, turns the globe, moves the pointer by what the pick line
// says, and waits for what should appear. Every wait has a deadline, in time
// and, where the game's own clock matters, in frames shown; running out of
// it throws TimedOut, saying what was waited for and what was last seen.
// Pictures worth keeping go to the shots folder as NN-NAME.png, numbered in
// the order kept.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "GameWindow.h"
#include "Palette.h"
#include "PlayScreen.h"
#include "Steering.h"
#include "globe/TGridPos.h"

namespace orbitraid::e2e {

// When a wait gives up: at `time`, or once the game has shown more than
// `frame` frames (as the driver's frame clock counts them), whichever comes
// first. For what the game does after so many frames, however fast the
// machine runs it.
struct Deadline {
    Clock::time_point time;
    std::optional<long> frame;
};

// A condition on one picture; `seen` says what it saw, for the log and for
// the message when time runs out.
using Condition = std::function<bool(const RgbaImage&, std::string& seen)>;

// What a wait saw when its condition held, and the file it was kept in.
struct Sighting {
    std::string seen;
    RgbaImage picture;
    std::string file;
};

// What firing showed: the silo's first and last load on the status line
// (percent) and the right clicks it took.
struct FireReport {
    int firstLoad = 0;
    int lastLoad = 0;
    int clicks = 0;
};

class Driver {
public:
    // The game's window; the game's tile textures in `dataFolder` tell what a
    // pixel shows. `frameClock`, when given, tells the frames the game has
    // shown, for deadlines in frames.
    Driver(unsigned long window, std::filesystem::path shots, const std::filesystem::path& dataFolder,
           std::function<long()> frameClock = {});

    GameWindow& Window() { return window_; }
    const Palette& Colours() const { return palette_; }

    // Keeps a picture as NN-NAME.png; returns the file.
    std::string Keep(const RgbaImage& picture, const std::string& name) const;
    // Keeps what the window shows now.
    Sighting Shot(const std::string& name);
    std::string Read(const RgbaImage& picture, Line line) const;

    // Screenshots until the condition holds; keeps the one that showed it.
    Sighting WaitFor(const std::string& name, const Deadline& deadline, const Condition& condition);

    // Conditions for WaitFor.
    Condition TextIs(Line line, std::string expected) const;        // the line reads exactly that
    Condition TextMatches(Line line, std::string regex) const;      // the line matches as a whole
    static Condition Blank(Line line);                              // no ink on the line
    static Condition RadiusIs(int radius);                          // along the middle row, +-1
    // At least 400 pixels of the class, their mean x in least..most.
    Condition CentroidXWithin(PixelClass wanted, int least, int most) const;
    Condition FrameNear(Pixel at) const;  // the selection frame within 8 pixels
    Condition ClassAt(Pixel at, PixelClass wanted) const;  // most pixels around it
    Condition CountNear(Pixel at, PixelClass wanted, int least) const;  // within 4 pixels
    // The capital is `amount`, or `amount` plus what wells have paid since
    // (whole hundreds).
    Condition CapitalNear(int amount) const;
    static Condition RedTint();  // the background tinted red

    // Waits until the game has shown `frames` more frames.
    void AwaitFrames(int frames, const Deadline& deadline);
    // Until the mean position of the class stays put over `frames` frames;
    // returns "N X Y".
    std::string Still(PixelClass wanted, int frames, const Deadline& deadline);
    // Holds a key down while the game shows `frames` frames.
    void Hold(const std::string& key, int frames, const Deadline& deadline);
    // Moves the pointer there; returns what the pick line then reads.
    std::string Pick(Pixel at, const Deadline& deadline);
    // Moves the pointer there and clicks the left button; returns what the
    // pick line read before the click.
    std::string ClickAt(Pixel at, const Deadline& deadline);
    // Turns the globe until the tile lies under the middle of the picture,
    // give or take a tile; returns the tile there.
    std::string Face(TGridPos target, const Deadline& deadline);
    // Moves the pointer onto the middle of the tile; returns where it is.
    Pixel Point(TGridPos target, const Deadline& deadline);
    // Right-clicks, once a second, until the status line reads "Rocket
    // launched".
    FireReport Fire(const Deadline& deadline);
    // After a launch: a rocket comes in over the left rim along the row at
    // rowY and moves towards the middle; returns where it was followed.
    std::string FollowRocket(int rowY, const Deadline& deadline);

private:
    PickReading PickAt(Pixel pixel, const Deadline& deadline);
    Pixel MiddleOfTile(TGridPos tile, Pixel inside, const Deadline& deadline);
    int MiddleAlong(TGridPos tile, Pixel inside, Pixel step, const Deadline& deadline);
    // Why a wait must give up now, or "" while it may go on.
    std::string TooLate(const Deadline& deadline) const;

    GameWindow window_;
    std::filesystem::path shots_;
    Palette palette_;
    std::function<long()> frameClock_;
};

}  // namespace orbitraid::e2e
