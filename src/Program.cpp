// The whole run of the program: find the data, open the platform, run the
// game, and turn the ways it can end into an exit status a person understands.

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

#include "Program.h"
#include "platform/DataFile.h"
#include "platform/core/StandardStreams.h"
#include "platform/core/StopRequests.h"
#include "platform/sdl/DisplayErrors.h"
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

// The textures and the map lie beside the program, whatever folder it was
// started from; none when the system cannot say where that is.
std::optional<std::filesystem::path> FindDataFolder() {
    try {
        return ExecutableFolder();
    } catch (const std::runtime_error& failure) {
        std::cerr << PROGRAM << ": cannot find the directory that holds the program: " << failure.what() << "\n";
        return std::nullopt;
    }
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
    const std::filesystem::path where = PathFromUtf8(failure.file());
    std::cerr << PROGRAM << ": cannot use the data file " << failure.file() << ": " << failure.reason() << "\n";
    return ReportInBox(platform,
                        "The data file \"" + Utf8Path(where.filename()) + "\" is unusable:\n" + failure.reason() +
                            "\n\nIt is in the folder\n" + Utf8Path(where.parent_path()) +
                            "\n\nThe game cannot go on without it.",
                        EXIT_BAD_DATA);
}

int ReportFailure(SdlPlatform& platform, const std::exception& failure, int status) {
    std::cerr << PROGRAM << ": " << failure.what() << "\n";
    return ReportInBox(platform, std::string("The game had to stop.\n\n") + failure.what(), status);
}

int RunGame(SdlPlatform& platform, const std::filesystem::path& dataFolder, const ProgramOptions& options) {
    try {
        TGame(platform, dataFolder, options.seed).Run();
    } catch (const WindowClosed&) {
        return EXIT_SUCCESS;  // the close box is how the player ends the game
    } catch (const AssetError& failure) {
        return ReportBadData(platform, failure);
    } catch (const WindowUnavailable& failure) {
        return ReportFailure(platform, failure, EXIT_NO_WINDOW);
    } catch (const std::bad_alloc&) {
        return ReportFailure(platform, std::runtime_error("there is not enough memory for the game to go on"),
                             EXIT_UNEXPECTED);
    } catch (const std::exception& failure) {
        return ReportFailure(platform, failure, EXIT_UNEXPECTED);
    }
    return EXIT_SUCCESS;
}

}  // namespace

int RunProgram(const ProgramOptions& options) {
    SettleStandardStreams();
    const std::optional<std::filesystem::path> dataFolder = FindDataFolder();
    if (!dataFolder) return EXIT_BAD_DATA;
    try {
        SdlPlatform platform;
        EndProcessOnDisplayLoss(EXIT_DISPLAY_LOST);
        EndProcessOnDisplayError(EXIT_UNEXPECTED);
        return RunGame(platform, *dataFolder, options);
    } catch (const DisplayUnavailable& failure) {
        return ReportNoDisplay(failure);
    } catch (const std::exception& failure) {
        std::cerr << PROGRAM << ": " << failure.what() << "\n";
        return EXIT_UNEXPECTED;
    }
}

}  // namespace orbitraid
