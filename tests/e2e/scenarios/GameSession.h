#pragma once
// What the end-to-end scenarios share: the seeded game started on the
// display the test runs on (tests/window/gl/run-under-xvfb.sh gives each
// test a private Xvfb), its window found and focused, the driver and the
// frame counter on it, and deadlines cut to the test's time limit. The game
// is stopped when the test ends, however it ends.
//
// The test's time limit comes from ORBITRAID_E2E_SECONDS (CTest sets it to
// the test's TIMEOUT); every wait ends before it, less time to clean up, so
// a slow run fails saying what it waited for rather than being killed.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "Driver.h"
#include "FrameCounter.h"
#include "Region.h"

namespace orbitraid::e2e {

// The window's dark blue beside the globe, as the X server shows it.
inline constexpr Rgba BACKGROUND{0, 0, 51};
inline constexpr const char* TITLE_TEXT = "ORBITRAID - Push Return to start";
// The part of the window between the top and bottom text lines, where tiles
// are counted.
inline constexpr Region PLAY_AREA{0, 28, 320, 222};
inline constexpr Region WHOLE_WINDOW{0, 0, 320, 240};
// At least this many pixels of the player's gold land count as in sight.
inline constexpr long LAND_IN_SIGHT = 400;

class GameSession : public ::testing::Test {
protected:
    // Screenshots go to e2e-shots/SHOTS of the build folder, emptied first.
    explicit GameSession(const std::string& shots);
    ~GameSession() override;

    // orbitraid-seeded SEED from the build folder, shown and drawing its
    // title; its frames counted from then on.
    void StartGame(int seed);
    // Any way of starting the game (installed, under a window manager, ...):
    // its output in the shots folder's game.log, its window found by its
    // title wherever a window manager puts it, waited for until it draws,
    // given the focus, and its frames counted from then on.
    void ShowGame(const std::vector<std::string>& command);
    // The close box's message; the game must end at once with status 0 and
    // take its window with it.
    void CloseGame(const std::string& how);
    // However it was asked to end (`how`), the game ends within 10 s with
    // status 0 and takes its window with it.
    void ExpectEnded(const std::string& how);
    // Another program, its output in the shots folder's LOG, stopped when
    // the test ends.
    void StartOther(const std::vector<std::string>& command, const std::string& log);

    // Deadlines: in SECONDS, or at the test's time limit if that comes
    // first; ByFrame also gives up once the game has shown FRAME frames
    // since StartGame, WithinFrames FRAMES frames from now.
    Deadline Within(int seconds) const;
    Deadline ByFrame(long frame) const;
    Deadline WithinFrames(long frames) const;
    long FramesNow() const { return counter_->Shown(); }

    Driver& Drive() { return *driver_; }
    GameWindow& Window() { return driver_->Window(); }
    const Palette& Colours() const { return driver_->Colours(); }
    Sighting Take(const std::string& name) { return driver_->Shot(name); }
    Sighting WaitFor(const std::string& name, int seconds, const Condition& condition) {
        return driver_->WaitFor(name, Within(seconds), condition);
    }
    std::string Text(const Sighting& shot, Line line) const { return driver_->Read(shot.picture, line); }
    Centroid CentroidIn(const Sighting& shot, PixelClass wanted, const Region& region) const;

    // Turns the tile into view, points at it and clicks; the selection frame
    // must move there. Returns where the pointer is.
    Pixel SelectTile(TGridPos tile);

    // The dark blue at the window's corners and beside the globe's middle.
    static void ExpectBackground(const Sighting& shot);
    // The picture at twice its size, each pixel a 2 x 2 block, so that the
    // small window is readable in a document; kept in the shots folder.
    void KeepScaledCopy(const Sighting& shot, const std::string& file) const;

    const std::filesystem::path& ShotsFolder() const { return shots_; }
    pid_t GamePid() const { return game_; }
    unsigned long GameWindowId() const { return window_; }
    // Where the game's data lies, as the build lays it out; the forecast
    // reads the map from there.
    const std::filesystem::path& DataFolder() const { return build_; }

    static void Note(const std::string& what);
    static void Pass(const std::string& what);

private:
    void StopGame();

    std::filesystem::path build_;
    std::filesystem::path shots_;
    Clock::time_point ends_;
    pid_t game_ = -1;
    unsigned long window_ = 0;
    std::vector<pid_t> others_;
    std::optional<int> exitStatus_;
    std::unique_ptr<Driver> driver_;
    std::unique_ptr<FrameCounter> counter_;
};

}  // namespace orbitraid::e2e
