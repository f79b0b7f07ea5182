/*
 * Drives the game's window from outside: it sends pointer and key input, waits for frames to pass,
 * grabs a picture and judges the pixels or the text read from them. Condition makers return
 * closures which WaitFor runs on fresh pictures until one holds or the deadline passes. Steering
 * is a feedback loop, where each pick line reading decides the next arrow key or pointer move.
 * Pictures that show a success or a timeout are numbered into the shots folder. A deadline's frame
 * limit counts only where TooLate is asked; waits that go through AwaitFrames are bound by its
 * time alone.
 */
#include "Driver.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <regex>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "HudReader.h"
#include "Measures.h"
#include "globe/TGlobe.h"
#include "platform/image/PngEncoder.h"
#include "players/TBuilding.h"
#include "shell/TGame.h"

namespace orbitraid::e2e {

namespace {

constexpr int FRAME_REACH = 8;         // the selection frame's middle from the tile's
constexpr int FRAME_LEAST_PIXELS = 3;  // near the poles the frame is squeezed to a few
constexpr int FRAME_AROUND = 12;       // frame-near looks at a 25 x 25 block
// Applies to whatever class CentroidXWithin is given, so that a few stray pixels cannot pass for a
// mean position.
constexpr int LAND_LEAST_PIXELS = 400;
constexpr int CLASS_HALF = 2;  // class-at looks at a 5 x 5 block
constexpr int NEAR = 4;        // count-near looks at a 9 x 9 block
constexpr int RED_LEAST = 60;
constexpr int FACE_SLACK = 1;  // tiles
constexpr int POINT_STEPS = 40;
// Bounds the search in each direction separately, so one axis costs at most 48 successful probes.
constexpr int TILE_RUN_LIMIT = 24;   // pixels from the pointer; a cell is 6 to 12 across
constexpr int ROCKET_DISTANCE = 30;  // pixels a rocket must be followed for
constexpr int ROCKET_BAND = 30;      // rows above and below its row
constexpr auto POLL_PAUSE = std::chrono::milliseconds(20);
// Also taken off Fire's deadline, so changing it moves the moment when Fire gives up.
constexpr auto FIRE_PAUSE = std::chrono::seconds(1);
// The middle of the picture, a little off the exact middle: a longitude line
// facing the viewer runs along x = 160, and a pointer on a cell's edge picks
// nothing.
constexpr Pixel MIDDLE_POINTER{MIDDLE_X + 3, MIDDLE_Y + 3};

}  // namespace

// Without a frameClock, frame limits in deadlines are ignored and only the time counts.
Driver::Driver(unsigned long window, std::filesystem::path shots, const std::filesystem::path& dataFolder,
               std::function<long()> frameClock)
    : window_(window), shots_(std::move(shots)), palette_(Palette::FromTextures(dataFolder.string())),
      frameClock_(std::move(frameClock)) {}

// The answer is a fragment that callers splice into their message after words like "not seen".
// Time is tested first, so it is the reason given when both limits have passed.
std::string Driver::TooLate(const Deadline& deadline) const {
    if (Clock::now() >= deadline.time) return "in the time allowed";
    if (deadline.frame && frameClock_) {
        const long now = frameClock_();
        // The limit frame itself is still in time: with a limit of 500, frame 500 may go on and
        // 501 is too late.
        if (now > *deadline.frame) {
            return "by frame " + std::to_string(*deadline.frame) + " (now " + std::to_string(now) + ")";
        }
    }
    return "";
}

// Numbered in the order kept, after whatever the folder holds already.
std::string Driver::Keep(const RgbaImage& picture, const std::string& name) const {
    int number = 1;
    // The folder is scanned again for each picture, so numbering goes on from earlier runs. The
    // highest number counts and gaps stay open: with 01-a.png and 07-b.png there, the next is 08.
    // The folder must exist, or the iterator throws.
    for (const auto& entry : std::filesystem::directory_iterator(shots_)) {
        const std::string file = entry.path().filename().string();
        // The length test guards file[2], and the cast is needed because isdigit is undefined for
        // negative char values.
        if (file.size() > 3 && std::isdigit(static_cast<unsigned char>(file[0])) && file[2] == '-') {
            number = std::max(number, std::stoi(file.substr(0, 2)) + 1);
        }
    }
    std::ostringstream path;
    path << (shots_ / "").string() << (number < 10 ? "0" : "") << number << "-" << name << ".png";
    EncodePngFile(picture, path.str());
    return path.str();
}

Sighting Driver::Shot(const std::string& name) {
    // `seen` stays empty, since no condition was tested.
    Sighting shot{"", window_.Grab(), ""};
    shot.file = Keep(shot.picture, name);
    return shot;
}

std::string Driver::Read(const RgbaImage& picture, Line line) const { return ReadText(picture, BandOf(line)); }

// Like the other non-static conditions, the closure keeps `this`, so it must not be used after the
// driver is gone.
Condition Driver::TextIs(Line line, std::string expected) const {
    return [this, line, expected = std::move(expected)](const RgbaImage& picture, std::string& seen) {
        seen = Read(picture, line);
        return seen == expected;
    };
}

Condition Driver::TextMatches(Line line, std::string regex) const {
    // The pattern is compiled once, when the condition is made, so a malformed one throws there
    // and not in the middle of a wait.
    return [this, line, pattern = std::regex(regex)](const RgbaImage& picture, std::string& seen) {
        seen = Read(picture, line);
        return std::regex_match(seen, pattern);
    };
}

Condition Driver::Blank(Line line) {
    return [line](const RgbaImage& picture, std::string& seen) {
        const long ink = CountInk(picture, BandOf(line));
        seen = std::to_string(ink) + " ink pixels";
        return ink == 0;
    };
}

Condition Driver::RadiusIs(int radius) {
    return [radius](const RgbaImage& picture, std::string& seen) {
        const auto [left, right] = GlobeSpan(picture, true);
        // Both ends of the span belong to the globe, hence the + 1: a span from 60 to 259 is 200
        // pixels wide and gives radius 100, which passes for a wanted radius of 99 to 101.
        const int now = (right - left + 1) / 2;
        seen = "radius " + std::to_string(now);
        return std::abs(now - radius) <= 1;
    };
}

Condition Driver::CentroidXWithin(PixelClass wanted, int least, int most) const {
    return [this, wanted, least, most](const RgbaImage& picture, std::string& seen) {
        const Centroid c = CentroidOf(picture, palette_, wanted, {0, 0, picture.width, picture.height});
        seen = c.Text();
        // The count comes first, because the mean of too few pixels says nothing about where the
        // land lies.
        return c.count >= LAND_LEAST_PIXELS && c.X() >= least && c.X() <= most;
    };
}

Condition Driver::FrameNear(Pixel at) const {
    return [this, at](const RgbaImage& picture, std::string& seen) {
        // The right and bottom edges of a Region are exclusive, so the + 1 makes the block
        // symmetrical around `at`. It reaches further than FRAME_REACH, so a frame a little off
        // the expected place is still largely inside when its mean is taken.
        const Region around{at.x - FRAME_AROUND, at.y - FRAME_AROUND, at.x + FRAME_AROUND + 1,
                            at.y + FRAME_AROUND + 1};
        const Centroid c = CentroidOf(picture, palette_, PixelClass::Marker, around);
        seen = std::to_string(c.count) + " frame pixels around (" + std::to_string(c.X()) + ", " +
               std::to_string(c.Y()) + ")";
        return c.count >= FRAME_LEAST_PIXELS && std::abs(c.X() - at.x) <= FRAME_REACH &&
               std::abs(c.Y() - at.y) <= FRAME_REACH;
    };
}

Condition Driver::ClassAt(Pixel at, PixelClass wanted) const {
    return [this, at, wanted](const RgbaImage& picture, std::string& seen) {
        // The percentage is only reported; the wanted class needs to be the most common one, not
        // to reach a given share.
        const auto [most, percent] = MostCommonClass(picture, palette_, at.x, at.y, CLASS_HALF);
        seen = std::string(NameOf(most)) + " (" + std::to_string(percent) + "%)";
        return most == wanted;
    };
}

Condition Driver::CountNear(Pixel at, PixelClass wanted, int least) const {
    return [this, at, wanted, least](const RgbaImage& picture, std::string& seen) {
        const Region around{at.x - NEAR, at.y - NEAR, at.x + NEAR + 1, at.y + NEAR + 1};
        const long count = CentroidOf(picture, palette_, wanted, around).count;
        seen = std::to_string(count) + " " + NameOf(wanted) + " pixels";
        return count >= least;
    };
}

Condition Driver::CapitalNear(int amount) const {
    return [this, amount](const RgbaImage& picture, std::string& seen) {
        seen = Read(picture, Line::Capital);
        static const std::regex capital("Capital: ([0-9]+)\\$");
        std::smatch match;
        // `seen` already holds the raw line here, so a timeout shows what stood there instead of a
        // capital.
        if (!std::regex_match(seen, match, capital)) return false;
        const int now = std::stoi(match[1]);
        // With payments of 100 and an amount of 500, readings of 500 and 700 pass, while 650 and
        // 400 do not.
        return now >= amount && (now - amount) % WELL_PAYMENT == 0;
    };
}

Condition Driver::RedTint() {
    return [](const RgbaImage& picture, std::string& seen) {
        // One pixel near the left edge, on the middle row, stands for the whole background;
        // IsBackground must accept it as well as the red being strong enough.
        const Rgba colour = picture.At(2, MIDDLE_Y);
        seen = "background " + std::to_string(colour.r) + " " + std::to_string(colour.g) + " " +
               std::to_string(colour.b);
        return colour.r >= RED_LEAST && IsBackground(colour);
    };
}

// The condition is tested before the deadline, so at least one picture is looked at even when the
// deadline has already passed, and a picture that shows the wanted thing counts although it came
// late.
Sighting Driver::WaitFor(const std::string& name, const Deadline& deadline, const Condition& condition) {
    std::string seen;
    for (;;) {
        RgbaImage picture = window_.Grab();
        if (condition(picture, seen)) {
            std::string file = Keep(picture, name);
            return {seen, std::move(picture), std::move(file)};
        }
        if (const std::string late = TooLate(deadline); !late.empty()) {
            // The picture kept is the very one `seen` describes, so message and file agree.
            const std::string file = Keep(picture, name + "-timeout");
            throw TimedOut(name + ": not seen " + late + "; last seen: '" + seen + "' in " + file);
        }
        std::this_thread::sleep_for(POLL_PAUSE);
    }
}

void Driver::AwaitFrames(int frames, const Deadline& deadline) { window_.AwaitFrames(frames, deadline.time); }

// The pick line once the game has drawn a frame with the pointer there.
PickReading Driver::PickAt(Pixel pixel, const Deadline& deadline) {
    window_.MovePointer(pixel.x, pixel.y);
    // The pick line is part of the drawn picture, so a grab straight after the move could still
    // show the tile under the old pointer position.
    window_.AwaitFrames(FRAMES_TO_SEE_INPUT, deadline.time);
    return ParsePick(Read(window_.Grab(), Line::Pick));
}

// Takes the same steps as PickAt but hands back the raw text, for callers that compare or log the
// line itself.
std::string Driver::Pick(Pixel at, const Deadline& deadline) {
    window_.MovePointer(at.x, at.y);
    window_.AwaitFrames(FRAMES_TO_SEE_INPUT, deadline.time);
    return Read(window_.Grab(), Line::Pick);
}

std::string Driver::ClickAt(Pixel at, const Deadline& deadline) {
    std::string picked = Pick(at, deadline);
    window_.Click(X_LEFT_BUTTON);
    // Lets the game take in the click before the caller looks at the window.
    window_.AwaitFrames(FRAMES_TO_SEE_INPUT, deadline.time);
    return picked;
}

std::string Driver::Still(PixelClass wanted, int frames, const Deadline& deadline) {
    const Region whole{0, 0, WINDOW_WIDTH, WINDOW_HEIGHT};
    std::string previous = CentroidOf(window_.Grab(), palette_, wanted, whole).Text();
    for (;;) {
        // The wait's own message would not tell what was being watched, so it is replaced by one
        // with the class and its last position.
        try {
            window_.AwaitFrames(frames, deadline.time);
        } catch (const TimedOut&) {
            throw TimedOut(std::string("the ") + NameOf(wanted) + " pixels did not stay put over " +
                           std::to_string(frames) + " frames; last at " + previous);
        }
        const std::string now = CentroidOf(window_.Grab(), palette_, wanted, whole).Text();
        // The whole text is compared, so a changed pixel count restarts the comparison even if the
        // mean stays where it was.
        if (now == previous) return now;
        previous = now;
    }
}

void Driver::Hold(const std::string& key, int frames, const Deadline& deadline) {
    window_.KeyDown(key);
    // The key is released on every way out; otherwise a timeout would leave it down for whatever
    // uses the window next.
    try {
        window_.AwaitFrames(frames, deadline.time);
    } catch (...) {
        window_.KeyUp(key);
        throw;
    }
    window_.KeyUp(key);
    window_.AwaitFrames(FRAMES_TO_SEE_INPUT, deadline.time);
}

// Holds the arrows that bring the tile nearer while watching the pick line
// under the middle of the picture, and lets go once it is near enough.
std::string Driver::Face(TGridPos target, const Deadline& deadline) {
    std::string held;
    // Clearing `held` makes a second call harmless, so the catch block can call it whether or not
    // a key is down.
    const auto letGo = [&] {
        if (!held.empty()) window_.KeyUp(held);
        held.clear();
    };
    PickReading reading = PickAt(MIDDLE_POINTER, deadline);
    try {
        for (;;) {
            if (Clock::now() >= deadline.time) {
                throw TimedOut("could not turn tile " + TileText(target) + " under the middle of the picture");
            }
            // Any key already held stays down here, so the globe can turn on past the edge.
            if (!reading.tile) {
                // Beside a cell's edge for a moment, or the line half drawn: look again.
                window_.AwaitFrames(1, deadline.time);
                reading = ParsePick(Read(window_.Grab(), Line::Pick));
                continue;
            }
            const ArrowTurn turn = TurnTowards(*reading.tile, target, FACE_SLACK);
            // One arrow at a time: the tile is brought round sideways first, and only then up or
            // down.
            const Arrow arrow = turn.across != Arrow::None ? turn.across : turn.upDown;
            if (arrow == Arrow::None) {
                letGo();
                break;
            }
            // While the direction stays the same the key stays down, so the globe keeps turning; a
            // change releases the old key before pressing the new one.
            if (held != KeyName(arrow)) {
                letGo();
                held = KeyName(arrow);
                window_.KeyDown(held);
            }
            window_.AwaitFrames(1, deadline.time);
            reading = ParsePick(Read(window_.Grab(), Line::Pick));
        }
    } catch (...) {
        letGo();
        throw;
    }
    // The globe may have turned on for a frame or two after letting go.
    reading = PickAt(MIDDLE_POINTER, deadline);
    // Starts over with the same deadline if the globe overshot. No key is held at this point, and
    // the time check in the loop ends the repetition.
    if (!reading.tile || TurnTowards(*reading.tile, target, FACE_SLACK) != ArrowTurn{}) return Face(target, deadline);
    return TileText(*reading.tile);
}

Pixel Driver::Point(TGridPos target, const Deadline& deadline) {
    // The steering begins at the middle of the picture, so the tile should be facing the viewer,
    // as Face leaves it.
    PointerSteer steer(target, MIDDLE_POINTER);
    std::string seen;
    for (int step = 0; step < POINT_STEPS && Clock::now() < deadline.time; ++step) {
        const PickReading reading = PickAt(steer.Current(), deadline);
        seen = Read(window_.Grab(), Line::Pick);
        if (steer.Arrived(reading)) return MiddleOfTile(target, steer.Current(), deadline);
        steer.Next(reading);
    }
    throw TimedOut("could not point at tile " + TileText(target) + "; the pick line read '" + seen + "' at " +
                   std::to_string(steer.Current().x) + ", " + std::to_string(steer.Current().y));
}

// The pick line reads the tile anywhere on its cell, up to its edges; a
// pointer near an edge has the neighbouring cells in the pixels around it.
// So the pointer goes to the middle of the cell: across, then down, the
// middle of the run of pixels through it where the pick line still reads
// the tile.
Pixel Driver::MiddleOfTile(TGridPos tile, Pixel inside, const Deadline& deadline) {
    Pixel middle = inside;
    // The column is settled first, and the vertical run is then measured through that new column.
    middle.x += MiddleAlong(tile, middle, Pixel{1, 0}, deadline);
    middle.y += MiddleAlong(tile, middle, Pixel{0, 1}, deadline);
    // Probing left the pointer at the last pixel tried. No frames are awaited after this move, so
    // a caller must wait before reading the pick line.
    window_.MovePointer(middle.x, middle.y);
    return middle;
}

// How many steps along `step` from `inside` the middle of the tile's run lies.
int Driver::MiddleAlong(TGridPos tile, Pixel inside, Pixel step, const Deadline& deadline) {
    const auto readsTile = [&](int steps) {
        const PickReading reading = PickAt({inside.x + steps * step.x, inside.y + steps * step.y}, deadline);
        return reading.tile && *reading.tile == tile;
    };
    // `inside` itself is taken to read the tile and is not probed. The search walks outwards until
    // the first pixel that reads otherwise.
    int low = 0;
    while (low > -TILE_RUN_LIMIT && readsTile(low - 1)) --low;
    int high = 0;
    while (high < TILE_RUN_LIMIT && readsTile(high + 1)) ++high;
    // With low = -2 and high = 5 the run is 8 pixels long and the answer is 1; an odd sum rounds
    // towards `inside`.
    return (low + high) / 2;
}

FireReport Driver::Fire(const Deadline& deadline) {
    static const std::regex load("([0-9]+)% loaded");
    std::vector<int> loads;
    // Leaves room for the pause below, so that it ends before the real deadline. The frame limit
    // is passed on unchanged.
    const Deadline beforeNextClick{deadline.time - FIRE_PAUSE, deadline.frame};
    for (int clicks = 1;; ++clicks) {
        window_.Click(X_RIGHT_BUTTON);
        window_.AwaitFrames(FRAMES_TO_SEE_INPUT, deadline.time);
        const RgbaImage picture = window_.Grab();
        const std::string status = Read(picture, Line::Status);
        std::smatch match;
        if (status == "Rocket launched") {
            Keep(picture, "rocket-launched");
            // A report needs a first and a last load, and front() and back() are undefined on an
            // empty vector.
            if (loads.empty()) throw TimedOut("the silo fired at the first click, without showing its load");
            // The launching click shows no load, so loads of 40 and 80 followed by a launch give
            // 40, 80 and 3 clicks.
            return {loads.front(), loads.back(), clicks};
        }
        // Any other status ends the attempt at once instead of clicking on until the deadline.
        if (!std::regex_match(status, match, load)) throw TimedOut("a right click on the silo showed '" + status + "'");
        loads.push_back(std::stoi(match[1]));
        if (const std::string late = TooLate(beforeNextClick); !late.empty()) {
            throw TimedOut("the silo did not fire " + late + "; the last load shown: " + status);
        }
        std::this_thread::sleep_for(FIRE_PAUSE);
    }
}

std::string Driver::FollowRocket(int rowY, const Deadline& deadline) {
    // The reference that later pictures are compared with, so it has to be taken before the rocket
    // comes into view.
    const RgbaImage atLaunch = window_.Grab();
    // Where the globe's left edge crosses the row, by Pythagoras: with a radius of 100 and a row
    // 60 off the middle, the rim lies 80 left of the middle. The row must cross the globe, or the
    // root is of a negative number. It holds only for a globe at its starting size.
    const int rimX = MIDDLE_X - static_cast<int>(std::sqrt(START_RADIUS * START_RADIUS -
                                                           (rowY - MIDDLE_Y) * (rowY - MIDDLE_Y)));
    // Only the left half is watched, because the rocket is expected over the left rim.
    const Region band{0, rowY - ROCKET_BAND, MIDDLE_X, rowY + ROCKET_BAND};
    RocketTracker tracker(rimX, ROCKET_DISTANCE);
    for (;;) {
        const RgbaImage picture = window_.Grab();
        if (tracker.Follow(NewBlobs(picture, atLaunch, PixelClass::Marker, band, palette_))) {
            Keep(picture, "rocket-flies");
            break;
        }
        if (const std::string late = TooLate(deadline); !late.empty()) {
            std::string track;
            // The positions followed so far go into the message, to tell a rocket that was lost
            // halfway from one that was not seen at all.
            for (const int x : tracker.Track()) track += std::to_string(x) + " ";
            throw TimedOut("no rocket came in over the rim at x " + std::to_string(rimX) + " " + late + "; track: " +
                           track + "in " + Keep(picture, "rocket-timeout"));
        }
        std::this_thread::sleep_for(POLL_PAUSE);
    }
    const std::vector<int> track = tracker.Track();
    return "from x " + std::to_string(track.front()) + " to " + std::to_string(track.back()) + " in " +
           std::to_string(track.size()) + " pictures";
}

}  // namespace orbitraid::e2e
