// orbitraid-e2e-drive: plays the game in its window for the end-to-end
// scripts, one step per call, the way a person would: it looks at the window,
// presses keys, turns the globe, moves the pointer by what the pick line says,
// and waits for what should appear. Every wait has a deadline; running out of
// time prints what was waited for and what was last seen, and ends with
// status 1. Screenshots worth keeping go to SHOTS as NN-NAME.png.
//
//   orbitraid-e2e-drive WINDOW SHOTS [by-frame COUNT_FILE FRAME] COMMAND...
//
// With by-frame, the waits of wait, fire and follow-rocket also give up once
// the frame count that count-frames keeps in COUNT_FILE passes FRAME: for
// what the game does after so many frames, however fast the machine runs it.
//
//   shot NAME                       keep what the window shows; prints the file
//   wait NAME SECONDS CONDITION     screenshots until CONDITION holds, kept as
//                                   NAME; prints what it saw. CONDITION:
//       text LINE TEXT              the line reads exactly TEXT (LINE: title,
//                                   result, population, capital, pick, status)
//       like LINE REGEX             the line matches REGEX as a whole
//       blank LINE                  the line has no ink
//       radius R                    the globe's radius along the middle row is R (+-1)
//       centroid-x CLASS MIN MAX    at least 400 pixels of CLASS, their mean x in MIN..MAX
//       frame-near X Y              the selection frame stands within 8 pixels of (X, Y)
//       class-at X Y CLASS          most pixels around (X, Y) are CLASS
//       count-near X Y CLASS LEAST  at least LEAST pixels of CLASS within 4 of (X, Y)
//       capital-near AMOUNT         the capital is AMOUNT, or AMOUNT plus what
//                                   wells have paid since (whole hundreds)
//       red                         the background is tinted red
//   still CLASS FRAMES SECONDS      waits until the mean position of CLASS stays
//                                   put over FRAMES frames; prints "N X Y"
//   hold KEY FRAMES SECONDS         holds a key down while the game shows FRAMES frames
//   frames N SECONDS                waits until the game has shown N more frames
//   count-frames FILE               counts the frames the game shows from now on,
//                                   keeping the count in FILE, until the window
//                                   goes; run it in the background
//   pick X Y SECONDS                moves the pointer to (X, Y); prints the pick line
//   click X Y SECONDS               moves the pointer to (X, Y) and clicks the left button
//   face COL ROW SECONDS            turns the globe until that tile lies under the
//                                   middle of the picture, give or take a tile
//   point COL ROW SECONDS           moves the pointer onto the middle of the tile;
//                                   prints "X Y"
//   fire SECONDS                    right-clicks, once a second, until the status line
//                                   reads "Rocket launched"; prints the first and
//                                   the last load seen and the number of clicks
//   follow-rocket ROW_Y SECONDS     after a launch: a rocket comes in over the left
//                                   rim along the row at ROW_Y and moves towards
//                                   the middle; prints where it was followed

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "CommandLine.h"
#include "GameWindow.h"
#include "HudReader.h"
#include "Measures.h"
#include "Palette.h"
#include "PlayScreen.h"
#include "Steering.h"
#include "WholeNumber.h"
#include "globe/TGlobe.h"
#include "platform/image/PngEncoder.h"
#include "players/TBuilding.h"
#include "shell/TGame.h"

namespace {

using namespace orbitraid;
using namespace orbitraid::e2e;

constexpr int X_LEFT_BUTTON = 1;
constexpr int X_RIGHT_BUTTON = 3;
constexpr int FRAME_REACH = 8;            // the selection frame's middle from the tile's
constexpr int FRAME_LEAST_PIXELS = 3;     // near the poles the frame is squeezed to a few
constexpr int LAND_LEAST_PIXELS = 400;
constexpr int CLASS_HALF = 2;             // class-at looks at a 5 x 5 block
constexpr int NEAR = 4;                   // count-near looks at a 9 x 9 block
constexpr int RED_LEAST = 60;
constexpr int FACE_SLACK = 1;             // tiles
constexpr int POINT_STEPS = 40;
constexpr int TILE_RUN_LIMIT = 24;         // pixels from the pointer; a cell is 6 to 12 across
constexpr int ROCKET_DISTANCE = 30;       // pixels a rocket must be followed for
constexpr int ROCKET_BAND = 30;           // rows above and below its row
constexpr auto POLL_PAUSE = std::chrono::milliseconds(20);
constexpr auto FIRE_PAUSE = std::chrono::seconds(1);
// The middle of the picture, a little off the exact middle: a longitude line
// facing the viewer runs along x = 160, and a pointer on a cell's edge picks
// nothing.
constexpr Pixel MIDDLE_POINTER{MIDDLE_X + 3, MIDDLE_Y + 3};

// The command's words, and deadlines among them.
class Args : public CommandLine {
public:
    using CommandLine::CommandLine;
    Clock::time_point Deadline() {
        const int seconds = Number();
        if (seconds <= 0) throw Usage("a deadline is a positive number of seconds");
        return Clock::now() + std::chrono::seconds(seconds);
    }
};

// A condition on one picture; `seen` says what it saw, for the log and for
// the message when time runs out.
using Condition = std::function<bool(const RgbaImage&, std::string& seen)>;

// The frame by which something must have happened, counted in a file kept
// by count-frames.
struct FrameLimit {
    std::filesystem::path countFile;
    long frame = 0;

    long Now() const {
        long count = 0;
        std::ifstream(countFile) >> count;
        return count;
    }
};

class Driver {
public:
    Driver(unsigned long window, std::filesystem::path shots, std::optional<FrameLimit> frameLimit)
        : window_(window), shots_(std::move(shots)),
          palette_(Palette::FromTextures(std::filesystem::read_symlink("/proc/self/exe").parent_path().string())),
          frameLimit_(std::move(frameLimit)) {}

    std::string Run(const std::string& command, Args& args);

private:
    std::string Keep(const RgbaImage& picture, const std::string& name) const;
    std::string Read(const RgbaImage& picture, Line line) const { return ReadText(picture, BandOf(line)); }
    Condition ParseCondition(Args& args) const;
    std::string WaitFor(const std::string& name, Clock::time_point deadline, const Condition& condition);
    PickReading PickAt(Pixel pixel, Clock::time_point deadline);
    std::string Still(PixelClass wanted, int frames, Clock::time_point deadline);
    std::string Hold(const std::string& key, int frames, Clock::time_point deadline);
    std::string Face(TGridPos target, Clock::time_point deadline);
    std::string Point(TGridPos target, Clock::time_point deadline);
    Pixel MiddleOfTile(TGridPos tile, Pixel inside, Clock::time_point deadline);
    int MiddleAlong(TGridPos tile, Pixel inside, Pixel step, Clock::time_point deadline);
    std::string Fire(Clock::time_point deadline);
    std::string FollowRocket(Clock::time_point deadline, int rowY);
    void CountFrames(const std::filesystem::path& file);

    // Why a wait must give up now, or "" while it may go on.
    std::string TooLate(Clock::time_point deadline) const;

    GameWindow window_;
    std::filesystem::path shots_;
    Palette palette_;
    std::optional<FrameLimit> frameLimit_;
};

std::string Driver::TooLate(Clock::time_point deadline) const {
    if (Clock::now() >= deadline) return "in the time allowed";
    if (frameLimit_) {
        const long now = frameLimit_->Now();
        if (now > frameLimit_->frame) {
            return "by frame " + std::to_string(frameLimit_->frame) + " (now " + std::to_string(now) + ")";
        }
    }
    return "";
}

// Numbered in the order kept, after whatever the folder holds already.
std::string Driver::Keep(const RgbaImage& picture, const std::string& name) const {
    int number = 1;
    for (const auto& entry : std::filesystem::directory_iterator(shots_)) {
        const std::string file = entry.path().filename().string();
        if (file.size() > 3 && std::isdigit(static_cast<unsigned char>(file[0])) && file[2] == '-') {
            number = std::max(number, std::stoi(file.substr(0, 2)) + 1);
        }
    }
    std::ostringstream path;
    path << (shots_ / "").string() << (number < 10 ? "0" : "") << number << "-" << name << ".png";
    EncodePngFile(picture, path.str());
    return path.str();
}

Condition Driver::ParseCondition(Args& args) const {
    const std::string kind = args.Word();
    if (kind == "text" || kind == "like") {
        const Line line = args.TextLine();
        const std::string expected = args.Word();
        const bool exact = kind == "text";
        return [this, line, expected, exact](const RgbaImage& picture, std::string& seen) {
            seen = Read(picture, line);
            return exact ? seen == expected : std::regex_match(seen, std::regex(expected));
        };
    }
    if (kind == "blank") {
        const Line line = args.TextLine();
        return [line](const RgbaImage& picture, std::string& seen) {
            const long ink = CountInk(picture, BandOf(line));
            seen = std::to_string(ink) + " ink pixels";
            return ink == 0;
        };
    }
    if (kind == "radius") {
        const int radius = args.Number();
        return [radius](const RgbaImage& picture, std::string& seen) {
            const auto [left, right] = GlobeSpan(picture, true);
            const int now = (right - left + 1) / 2;
            seen = "radius " + std::to_string(now);
            return std::abs(now - radius) <= 1;
        };
    }
    if (kind == "centroid-x") {
        const PixelClass wanted = args.Class();
        const int least = args.Number(), most = args.Number();
        return [this, wanted, least, most](const RgbaImage& picture, std::string& seen) {
            const Centroid c = CentroidOf(picture, palette_, wanted, {0, 0, picture.width, picture.height});
            seen = c.Text();
            return c.count >= LAND_LEAST_PIXELS && c.X() >= least && c.X() <= most;
        };
    }
    if (kind == "frame-near") {
        const int x = args.Number(), y = args.Number();
        return [this, x, y](const RgbaImage& picture, std::string& seen) {
            const Region around{x - 12, y - 12, x + 13, y + 13};
            const Centroid c = CentroidOf(picture, palette_, PixelClass::Marker, around);
            seen = std::to_string(c.count) + " frame pixels around (" + std::to_string(c.X()) + ", " +
                   std::to_string(c.Y()) + ")";
            return c.count >= FRAME_LEAST_PIXELS && std::abs(c.X() - x) <= FRAME_REACH &&
                   std::abs(c.Y() - y) <= FRAME_REACH;
        };
    }
    if (kind == "class-at") {
        const int x = args.Number(), y = args.Number();
        const PixelClass wanted = args.Class();
        return [this, x, y, wanted](const RgbaImage& picture, std::string& seen) {
            const auto [most, percent] = MostCommonClass(picture, palette_, x, y, CLASS_HALF);
            seen = std::string(NameOf(most)) + " (" + std::to_string(percent) + "%)";
            return most == wanted;
        };
    }
    if (kind == "count-near") {
        const int x = args.Number(), y = args.Number();
        const PixelClass wanted = args.Class();
        const int least = args.Number();
        return [this, x, y, wanted, least](const RgbaImage& picture, std::string& seen) {
            const Region around{x - NEAR, y - NEAR, x + NEAR + 1, y + NEAR + 1};
            const long count = CentroidOf(picture, palette_, wanted, around).count;
            seen = std::to_string(count) + " " + NameOf(wanted) + " pixels";
            return count >= least;
        };
    }
    if (kind == "capital-near") {
        const int amount = args.Number();
        return [this, amount](const RgbaImage& picture, std::string& seen) {
            seen = Read(picture, Line::Capital);
            static const std::regex capital("Capital: ([0-9]+)\\$");
            std::smatch match;
            if (!std::regex_match(seen, match, capital)) return false;
            const int now = std::stoi(match[1]);
            return now >= amount && (now - amount) % WELL_PAYMENT == 0;
        };
    }
    if (kind == "red") {
        return [](const RgbaImage& picture, std::string& seen) {
            const Rgba colour = picture.At(2, MIDDLE_Y);
            seen = "background " + std::to_string(colour.r) + " " + std::to_string(colour.g) + " " +
                   std::to_string(colour.b);
            return colour.r >= RED_LEAST && IsBackground(colour);
        };
    }
    throw Usage("no condition " + kind);
}

std::string Driver::WaitFor(const std::string& name, Clock::time_point deadline, const Condition& condition) {
    std::string seen;
    for (;;) {
        const RgbaImage picture = window_.Grab();
        if (condition(picture, seen)) {
            Keep(picture, name);
            return seen;
        }
        if (const std::string late = TooLate(deadline); !late.empty()) {
            const std::string file = Keep(picture, name + "-timeout");
            throw TimedOut(name + ": not seen " + late + "; last seen: '" + seen + "' in " + file);
        }
        std::this_thread::sleep_for(POLL_PAUSE);
    }
}

// The pick line once the game has drawn a frame with the pointer there.
PickReading Driver::PickAt(Pixel pixel, Clock::time_point deadline) {
    window_.MovePointer(pixel.x, pixel.y);
    window_.AwaitFrames(FRAMES_TO_SEE_INPUT, deadline);
    return ParsePick(Read(window_.Grab(), Line::Pick));
}

std::string Driver::Still(PixelClass wanted, int frames, Clock::time_point deadline) {
    const Region whole{0, 0, WINDOW_WIDTH, WINDOW_HEIGHT};
    std::string previous = CentroidOf(window_.Grab(), palette_, wanted, whole).Text();
    for (;;) {
        try {
            window_.AwaitFrames(frames, deadline);
        } catch (const TimedOut&) {
            throw TimedOut(std::string("the ") + NameOf(wanted) + " pixels did not stay put over " +
                           std::to_string(frames) + " frames; last at " + previous);
        }
        const std::string now = CentroidOf(window_.Grab(), palette_, wanted, whole).Text();
        if (now == previous) return now;
        previous = now;
    }
}

std::string Driver::Hold(const std::string& key, int frames, Clock::time_point deadline) {
    window_.KeyDown(key);
    try {
        window_.AwaitFrames(frames, deadline);
    } catch (...) {
        window_.KeyUp(key);
        throw;
    }
    window_.KeyUp(key);
    window_.AwaitFrames(FRAMES_TO_SEE_INPUT, deadline);
    return key + " held over " + std::to_string(frames) + " frames";
}

// Holds the arrows that bring the tile nearer while watching the pick line
// under the middle of the picture, and lets go once it is near enough.
std::string Driver::Face(TGridPos target, Clock::time_point deadline) {
    std::string held;
    const auto letGo = [&] {
        if (!held.empty()) window_.KeyUp(held);
        held.clear();
    };
    PickReading reading = PickAt(MIDDLE_POINTER, deadline);
    try {
        for (;;) {
            if (Clock::now() >= deadline) {
                throw TimedOut("could not turn tile " + TileText(target) + " under the middle of the picture");
            }
            if (!reading.tile) {
                // Beside a cell's edge for a moment, or the line half drawn: look again.
                window_.AwaitFrames(1, deadline);
                reading = ParsePick(Read(window_.Grab(), Line::Pick));
                continue;
            }
            const ArrowTurn turn = TurnTowards(*reading.tile, target, FACE_SLACK);
            const Arrow arrow = turn.across != Arrow::None ? turn.across : turn.upDown;
            if (arrow == Arrow::None) {
                letGo();
                break;
            }
            if (held != KeyName(arrow)) {
                letGo();
                held = KeyName(arrow);
                window_.KeyDown(held);
            }
            window_.AwaitFrames(1, deadline);
            reading = ParsePick(Read(window_.Grab(), Line::Pick));
        }
    } catch (...) {
        letGo();
        throw;
    }
    // The globe may have turned on for a frame or two after letting go.
    reading = PickAt(MIDDLE_POINTER, deadline);
    if (!reading.tile || TurnTowards(*reading.tile, target, FACE_SLACK) != ArrowTurn{}) return Face(target, deadline);
    return TileText(*reading.tile);
}

std::string Driver::Point(TGridPos target, Clock::time_point deadline) {
    PointerSteer steer(target, MIDDLE_POINTER);
    std::string seen;
    for (int step = 0; step < POINT_STEPS && Clock::now() < deadline; ++step) {
        const PickReading reading = PickAt(steer.Current(), deadline);
        seen = Read(window_.Grab(), Line::Pick);
        if (steer.Arrived(reading)) {
            const Pixel middle = MiddleOfTile(target, steer.Current(), deadline);
            return std::to_string(middle.x) + " " + std::to_string(middle.y);
        }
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
Pixel Driver::MiddleOfTile(TGridPos tile, Pixel inside, Clock::time_point deadline) {
    Pixel middle = inside;
    middle.x += MiddleAlong(tile, middle, Pixel{1, 0}, deadline);
    middle.y += MiddleAlong(tile, middle, Pixel{0, 1}, deadline);
    window_.MovePointer(middle.x, middle.y);
    return middle;
}

// How many steps along `step` from `inside` the middle of the tile's run lies.
int Driver::MiddleAlong(TGridPos tile, Pixel inside, Pixel step, Clock::time_point deadline) {
    const auto readsTile = [&](int steps) {
        const PickReading reading = PickAt({inside.x + steps * step.x, inside.y + steps * step.y}, deadline);
        return reading.tile && *reading.tile == tile;
    };
    int low = 0;
    while (low > -TILE_RUN_LIMIT && readsTile(low - 1)) --low;
    int high = 0;
    while (high < TILE_RUN_LIMIT && readsTile(high + 1)) ++high;
    return (low + high) / 2;
}

std::string Driver::Fire(Clock::time_point deadline) {
    static const std::regex load("([0-9]+)% loaded");
    std::vector<std::string> loads;
    for (int clicks = 1;; ++clicks) {
        window_.Click(X_RIGHT_BUTTON);
        window_.AwaitFrames(FRAMES_TO_SEE_INPUT, deadline);
        const RgbaImage picture = window_.Grab();
        const std::string status = Read(picture, Line::Status);
        std::smatch match;
        if (status == "Rocket launched") {
            Keep(picture, "rocket-launched");
            if (loads.empty()) throw TimedOut("the silo fired at the first click, without showing its load");
            return loads.front() + " " + loads.back() + " " + std::to_string(clicks);
        }
        if (!std::regex_match(status, match, load)) throw TimedOut("a right click on the silo showed '" + status + "'");
        loads.push_back(match[1]);
        if (const std::string late = TooLate(deadline - FIRE_PAUSE); !late.empty()) {
            throw TimedOut("the silo did not fire " + late + "; the last load shown: " + status);
        }
        std::this_thread::sleep_for(FIRE_PAUSE);
    }
}

std::string Driver::FollowRocket(Clock::time_point deadline, int rowY) {
    const RgbaImage atLaunch = window_.Grab();
    const int rimX = MIDDLE_X - static_cast<int>(std::sqrt(START_RADIUS * START_RADIUS -
                                                           (rowY - MIDDLE_Y) * (rowY - MIDDLE_Y)));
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

// Written to a scratch file and renamed, so a reader sees a whole number.
void Driver::CountFrames(const std::filesystem::path& file) {
    const std::filesystem::path scratch = file.string() + ".new";
    window_.CountFrames([&](long count) {
        std::ofstream(scratch) << count << "\n";
        std::filesystem::rename(scratch, file);
    });
}

std::string Driver::Run(const std::string& command, Args& args) {
    std::string result;
    if (command == "shot") {
        result = Keep(window_.Grab(), args.Word());
    } else if (command == "wait") {
        const std::string name = args.Word();
        const auto deadline = args.Deadline();
        const Condition condition = ParseCondition(args);
        args.ExpectEnd();
        result = WaitFor(name, deadline, condition);
        return result;
    } else if (command == "still") {
        const PixelClass wanted = args.Class();
        const int frames = args.Number();
        result = Still(wanted, frames, args.Deadline());
    } else if (command == "hold") {
        const std::string key = args.Word();
        const int frames = args.Number();
        result = Hold(key, frames, args.Deadline());
    } else if (command == "frames") {
        const int frames = args.Number();
        window_.AwaitFrames(frames, args.Deadline());
        result = std::to_string(frames) + " frames shown";
    } else if (command == "count-frames") {
        const std::filesystem::path file = args.Word();
        args.ExpectEnd();
        CountFrames(file);
    } else if (command == "pick" || command == "click") {
        const int x = args.Number(), y = args.Number();
        const auto deadline = args.Deadline();
        window_.MovePointer(x, y);
        window_.AwaitFrames(FRAMES_TO_SEE_INPUT, deadline);
        result = Read(window_.Grab(), Line::Pick);
        if (command == "click") {
            window_.Click(X_LEFT_BUTTON);
            window_.AwaitFrames(FRAMES_TO_SEE_INPUT, deadline);
        }
    } else if (command == "face" || command == "point") {
        const int col = args.Number(), row = args.Number();
        const auto deadline = args.Deadline();
        result = command == "face" ? Face({col, row}, deadline) : Point({col, row}, deadline);
    } else if (command == "fire") {
        result = Fire(args.Deadline());
    } else if (command == "follow-rocket") {
        const int rowY = args.Number();
        result = FollowRocket(args.Deadline(), rowY);
    } else {
        throw Usage("no command " + command);
    }
    args.ExpectEnd();
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::string form = "orbitraid-e2e-drive WINDOW SHOTS [by-frame COUNT_FILE FRAME] COMMAND...";
        if (argc < 4) throw Usage(form);
        int command = 3;
        std::optional<FrameLimit> frameLimit;
        if (std::string(argv[3]) == "by-frame") {
            if (argc < 7) throw Usage(form);
            frameLimit = FrameLimit{argv[4], std::stol(argv[5])};
            command = 6;
        }
        Driver driver(std::stoul(argv[1], nullptr, 0), argv[2], frameLimit);
        Args args(argc, argv, command + 1);
        std::cout << driver.Run(argv[command], args) << std::endl;
        return 0;
    } catch (const Usage& usage) {
        std::cerr << "orbitraid-e2e-drive: " << usage.what() << "\n";
        return 2;
    } catch (const std::exception& failure) {
        std::cerr << "orbitraid-e2e-drive: " << failure.what() << "\n";
        return 1;
    }
}
