// orbitraid-e2e-drive: the driver (Driver.h) from the command line, one step
// per call, for the shell scripts that play the game where it is installed
// or under Wine. Every wait has a deadline; running out of time prints what
// was waited for and what was last seen, and ends with status 1.
// Screenshots worth keeping go to SHOTS as NN-NAME.png.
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

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "CommandLine.h"
#include "Driver.h"
#include "ProgramFolder.h"

namespace {

using namespace orbitraid;
using namespace orbitraid::e2e;

// The command's words, and deadlines among them.
class Args : public CommandLine {
public:
    using CommandLine::CommandLine;
    Clock::time_point Time() {
        const int seconds = Number();
        if (seconds <= 0) throw Usage("a deadline is a positive number of seconds");
        return Clock::now() + std::chrono::seconds(seconds);
    }
    Pixel At() {
        const int x = Number();
        return {x, Number()};
    }
    TGridPos Tile() {
        const int col = Number();
        return {col, Number()};
    }
};

// The frame count that count-frames keeps in a file.
long FramesCounted(const std::filesystem::path& file) {
    long count = 0;
    std::ifstream(file) >> count;
    return count;
}

// Written to a scratch file and renamed, so a reader sees a whole number.
void CountFrames(unsigned long window, const std::filesystem::path& file) {
    const std::filesystem::path scratch = file.string() + ".new";
    GameWindow(window).CountFrames(
        [&](long count) {
            std::ofstream(scratch) << count << "\n";
            std::filesystem::rename(scratch, file);
        },
        std::stop_token{});
}

Condition ParseCondition(const Driver& driver, Args& args) {
    const std::string kind = args.Word();
    if (kind == "text") {
        const Line line = args.TextLine();
        return driver.TextIs(line, args.Word());
    }
    if (kind == "like") {
        const Line line = args.TextLine();
        return driver.TextMatches(line, args.Word());
    }
    if (kind == "blank") return Driver::Blank(args.TextLine());
    if (kind == "radius") return Driver::RadiusIs(args.Number());
    if (kind == "centroid-x") {
        const PixelClass wanted = args.Class();
        const int least = args.Number();
        return driver.CentroidXWithin(wanted, least, args.Number());
    }
    if (kind == "frame-near") return driver.FrameNear(args.At());
    if (kind == "class-at") {
        const Pixel at = args.At();
        return driver.ClassAt(at, args.Class());
    }
    if (kind == "count-near") {
        const Pixel at = args.At();
        const PixelClass wanted = args.Class();
        return driver.CountNear(at, wanted, args.Number());
    }
    if (kind == "capital-near") return driver.CapitalNear(args.Number());
    if (kind == "red") return Driver::RedTint();
    throw Usage("no condition " + kind);
}

std::string Run(Driver& driver, const std::string& command, Args& args, std::optional<long> frameLimit) {
    const auto deadline = [&] { return Deadline{args.Time(), frameLimit}; };
    std::string result;
    if (command == "shot") {
        result = driver.Shot(args.Word()).file;
    } else if (command == "wait") {
        const std::string name = args.Word();
        const Deadline until = deadline();
        const Condition condition = ParseCondition(driver, args);
        args.ExpectEnd();
        result = driver.WaitFor(name, until, condition).seen;
    } else if (command == "still") {
        const PixelClass wanted = args.Class();
        const int frames = args.Number();
        result = driver.Still(wanted, frames, deadline());
    } else if (command == "hold") {
        const std::string key = args.Word();
        const int frames = args.Number();
        driver.Hold(key, frames, deadline());
        result = key + " held over " + std::to_string(frames) + " frames";
    } else if (command == "frames") {
        const int frames = args.Number();
        driver.AwaitFrames(frames, deadline());
        result = std::to_string(frames) + " frames shown";
    } else if (command == "pick" || command == "click") {
        const Pixel at = args.At();
        const Deadline until = deadline();
        result = command == "click" ? driver.ClickAt(at, until) : driver.Pick(at, until);
    } else if (command == "face") {
        const TGridPos tile = args.Tile();
        result = driver.Face(tile, deadline());
    } else if (command == "point") {
        const TGridPos tile = args.Tile();
        const Pixel middle = driver.Point(tile, deadline());
        result = std::to_string(middle.x) + " " + std::to_string(middle.y);
    } else if (command == "fire") {
        const FireReport report = driver.Fire(deadline());
        result = std::to_string(report.firstLoad) + " " + std::to_string(report.lastLoad) + " " +
                 std::to_string(report.clicks);
    } else if (command == "follow-rocket") {
        const int rowY = args.Number();
        result = driver.FollowRocket(rowY, deadline());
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
        const unsigned long window = std::stoul(argv[1], nullptr, 0);
        int command = 3;
        std::optional<long> frameLimit;
        std::filesystem::path countFile;
        if (std::string(argv[3]) == "by-frame") {
            if (argc < 7) throw Usage(form);
            countFile = argv[4];
            frameLimit = std::stol(argv[5]);
            command = 6;
        }
        Args args(argc, argv, command + 1);
        if (std::string(argv[command]) == "count-frames") {
            const std::filesystem::path file = args.Word();
            args.ExpectEnd();
            CountFrames(window, file);
            return 0;
        }
        Driver driver(window, argv[2], FolderOfThisProgram(), [countFile] { return FramesCounted(countFile); });
        std::cout << Run(driver, argv[command], args, frameLimit) << std::endl;
        return 0;
    } catch (const Usage& usage) {
        std::cerr << "orbitraid-e2e-drive: " << usage.what() << "\n";
        return 2;
    } catch (const std::exception& failure) {
        std::cerr << "orbitraid-e2e-drive: " << failure.what() << "\n";
        return 1;
    }
}
