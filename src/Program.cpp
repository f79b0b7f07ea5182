// The whole run of the program: find the data, open the platform, run the
// game, and turn the ways it can end into an exit status a person understands.

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "Program.h"
#include "platform/sdl/SdlPlatform.h"
#include "shell/TGame.h"

namespace orbitraid {

namespace {

constexpr int EXIT_BAD_DATA = 1;
constexpr int EXIT_NO_WINDOW = 2;
constexpr int EXIT_UNEXPECTED = 3;
constexpr const char* PROGRAM = "orbitraid";
constexpr const char* BOX_TITLE = "ORBITRAID";

// The textures and the map are looked up by bare names beside the program,
// whatever directory it was started from.
bool EnterExecutableDirectory() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) std::filesystem::current_path(executable.parent_path(), error);
    if (error) {
        std::cerr << PROGRAM << ": cannot find the directory that holds the program: "
                  << error.message() << "\n";
    }
    return !error;
}

int ReportNoDisplay(const std::exception& failure) {
    std::cerr << PROGRAM << ": no display to open the game window on (" << failure.what()
              << "); without a screen, run it under a virtual display: xvfb-run -a ./orbitraid\n";
    return EXIT_NO_WINDOW;
}

int ReportBadData(SdlPlatform& platform, const AssetError& failure) {
    const std::string where = std::filesystem::absolute(failure.file()).string();
    std::cerr << PROGRAM << ": cannot use the data file " << where << ": " << failure.reason() << "\n";
    platform.ShowErrorBox(BOX_TITLE, "The game cannot go on: its data file \"" + failure.file() +
                                         "\" is unusable.\n\n" + failure.reason() + "\n\n" + where);
    return EXIT_BAD_DATA;
}

int ReportFailure(SdlPlatform& platform, const std::exception& failure, int status) {
    std::cerr << PROGRAM << ": " << failure.what() << "\n";
    platform.ShowErrorBox(BOX_TITLE, std::string("The game had to stop.\n\n") + failure.what());
    return status;
}

int RunGame(SdlPlatform& platform, const ProgramOptions& options) {
    try {
        TGame(platform, options.seed).Run();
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
        return RunGame(platform, options);
    } catch (const DisplayUnavailable& failure) {
        return ReportNoDisplay(failure);
    }
}

}  // namespace orbitraid
