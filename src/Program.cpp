// The whole run of the program: find the data, open the platform, run the
// game, and turn the ways it can end into an exit status a person understands.

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "Program.h"
#include "platform/core/StopRequests.h"
#include "platform/sdl/DisplayLoss.h"
#include "platform/sdl/ExecutableFolder.h"
#include "platform/sdl/SdlPlatform.h"
#include "shell/TGame.h"

namespace orbitraid {

namespace {

constexpr int EXIT_BAD_DATA = 1;
constexpr int EXIT_NO_WINDOW = 2;
constexpr int EXIT_UNEXPECTED = 3;
constexpr int EXIT_DISPLAY_LOST = 4;
constexpr const char* PROGRAM = "orbitraid";
constexpr const char* BOX_TITLE = "ORBITRAID";

// The textures and the map are looked up by bare names beside the program,
// whatever directory it was started from.
bool EnterExecutableDirectory() {
    std::string reason;
    try {
        std::error_code error;
        std::filesystem::current_path(ExecutableFolder(), error);
        if (!error) return true;
        reason = error.message();
    } catch (const std::runtime_error& failure) {
        reason = failure.what();
    }
    std::cerr << PROGRAM << ": cannot find the directory that holds the program: " << reason << "\n";
    return false;
}

int ReportNoDisplay(const std::exception& failure) {
    std::cerr << PROGRAM << ": no display to open the game window on (" << failure.what()
              << "); without a screen, run it under a virtual display: xvfb-run -a ./orbitraid\n";
    return EXIT_NO_WINDOW;
}

// The box runs a loop of its own, where a stop request would go unseen: from
// here on one ends the program with the box's status. A stop that came
// before, while a file was being read, is still a stop and shows no box.
int ReportInBox(SdlPlatform& platform, const std::string& message, int status) {
    EndProcessOnStopRequest(status);
    if (platform.StopRequested()) return EXIT_SUCCESS;
    platform.ShowErrorBox(BOX_TITLE, message);
    return status;
}

// The file's name and what is wrong with it come first, each on a line of
// its own; the folder, which may be long, after them.
int ReportBadData(SdlPlatform& platform, const AssetError& failure) {
    const std::filesystem::path where = std::filesystem::absolute(failure.file());
    std::cerr << PROGRAM << ": cannot use the data file " << where.string() << ": " << failure.reason() << "\n";
    return ReportInBox(platform,
                        "The data file \"" + failure.file() + "\" is unusable:\n" + failure.reason() +
                            "\n\nIt is in the folder\n" + where.parent_path().string() +
                            "\n\nThe game cannot go on without it.",
                        EXIT_BAD_DATA);
}

int ReportFailure(SdlPlatform& platform, const std::exception& failure, int status) {
    std::cerr << PROGRAM << ": " << failure.what() << "\n";
    return ReportInBox(platform, std::string("The game had to stop.\n\n") + failure.what(), status);
}

int RunGame(SdlPlatform& platform, const ProgramOptions& options) {
    try {
        TGame(platform, MAP_PATH, options.seed).Run();
    } catch (const WindowClosed&) {
        return EXIT_SUCCESS;  // the close box is how the player ends the game
    } catch (const AssetError& failure) {
        return ReportBadData(platform, failure);
    } catch (const WindowUnavailable& failure) {
        return ReportFailure(platform, failure, EXIT_NO_WINDOW);
    } catch (const std::exception& failure) {
        return ReportFailure(platform, failure, EXIT_UNEXPECTED);
    }
    return EXIT_SUCCESS;
}

}  // namespace

int RunProgram(const ProgramOptions& options) {
    if (!EnterExecutableDirectory()) return EXIT_BAD_DATA;
    try {
        SdlPlatform platform;
        EndProcessOnDisplayLoss(EXIT_DISPLAY_LOST);
        return RunGame(platform, options);
    } catch (const DisplayUnavailable& failure) {
        return ReportNoDisplay(failure);
    } catch (const std::exception& failure) {
        std::cerr << PROGRAM << ": " << failure.what() << "\n";
        return EXIT_UNEXPECTED;
    }
}

}  // namespace orbitraid
