/*
 * Runs one copy of the game for a test: starts it as a child process, finds its window by title,
 * waits for its first drawn frame, and later checks or forces its end. Starting must come first,
 * because the driver and frame counter that the other calls go through exist only after ShowGame.
 * Waits get their deadlines from Within or ByFrame, both bounded by one end time fixed at
 * construction. The stored exit status tells the clean-up whether the process still needs
 * stopping.
 */
#include "GameSession.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <iostream>
#include <thread>
#include <vector>

#include "Measures.h"
#include "ProgramFolder.h"
#include "platform/image/PngEncoder.h"

extern char** environ;

namespace orbitraid::e2e {

namespace {

constexpr auto CLEAN_UP = std::chrono::seconds(10);
// A year rather than the largest duration, which would overflow when added to the current time.
constexpr auto NO_TIME_LIMIT = std::chrono::hours(24 * 365);
constexpr auto EXIT_POLL = std::chrono::milliseconds(50);
constexpr auto STOP_WAIT = std::chrono::seconds(5);
constexpr int WINDOW_SECONDS = 20;
constexpr int FIRST_FRAME_SECONDS = 30;
constexpr int FOCUS_SECONDS = 10;
constexpr int EXIT_SECONDS = 10;
constexpr const char* GAME_TITLE = "ORBITRAID";
// The globe's disc starts near x 40 on the middle row, so x 2 lies outside it however the globe is
// turned.
constexpr Pixel BESIDE_GLOBE{2, 120};
constexpr Pixel BACKGROUND_PLACES[] = {{2, 2}, {317, 2}, {2, 237}, {317, 237}, {2, 120}, {317, 120}};

// With the variable at 120, waits end 110 s after construction. Text that is not a number makes
// std::stoi throw.
Clock::duration TimeLimit() {
    const char* seconds = std::getenv("ORBITRAID_E2E_SECONDS");
    if (seconds == nullptr) return NO_TIME_LIMIT;
    return std::chrono::seconds(std::stoi(seconds)) - CLEAN_UP;
}

std::string ColourText(Rgba colour) {
    return std::to_string(colour.r) + " " + std::to_string(colour.g) + " " + std::to_string(colour.b);
}

// The exit status once the process has ended, none if it still runs.
std::optional<int> Reap(pid_t pid) {
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the process runs. A status can be collected only once,
    // so whoever gets it must keep it.
    if (waitpid(pid, &status, WNOHANG) != pid) return std::nullopt;
    // A death by signal maps above 128, so SIGKILL (9) gives 137 and cannot pass for a status of
    // 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Looks at the process before the clock, so even a deadline already past gets one check.
std::optional<int> AwaitExit(pid_t pid, Clock::time_point deadline) {
    for (;;) {
        if (const auto status = Reap(pid)) return status;
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(EXIT_POLL);
    }
}

// A program by its path, or by its name on the PATH (an installed game).
pid_t Spawn(const std::vector<std::string>& command, const std::filesystem::path& log) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the open: stderr then shares the log's file offset, and neither stream
    // overwrites the other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> argv;
    // The pointers borrow from the command's strings, which outlive the spawn call; the list must
    // end in a null pointer.
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error("cannot start " + command[0]);
    return pid;
}

// Asks first, and forces only after 5 s; either way the process is reaped. The pid must not have
// been reaped before, since the system may have given its number to another process.
void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    if (!AwaitExit(pid, Clock::now() + STOP_WAIT)) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

RgbaImage DoubledInSize(const RgbaImage& picture) {
    RgbaImage doubled(picture.width * 2, picture.height * 2);
    for (int y = 0; y < doubled.height; ++y) {
        for (int x = 0; x < doubled.width; ++x) doubled.At(x, y) = picture.At(x / 2, y / 2);
    }
    return doubled;
}

}  // namespace

// The clock starts here, so the time spent starting the game counts against the limit too.
GameSession::GameSession(const std::string& shots)
    : build_(FolderOfThisProgram()), shots_(build_ / "e2e-shots" / shots), ends_(Clock::now() + TimeLimit()) {
    std::filesystem::remove_all(shots_);
    std::filesystem::create_directories(shots_);
}

GameSession::~GameSession() {
    StopGame();
    for (const pid_t other : others_) Stop(other);
}

// Lets go of the counter and driver while the window still exists. A negative pid means nothing
// was started, and a stored status means the process is already reaped and must not be signalled.
void GameSession::StopGame() {
    counter_.reset();
    driver_.reset();
    if (game_ < 0 || exitStatus_) return;
    Stop(game_);
}

void GameSession::StartOther(const std::vector<std::string>& command, const std::string& log) {
    others_.push_back(Spawn(command, shots_ / log));
}

// With 3 s of the test left, Within(10) ends in 3 s; with none left it throws instead of giving
// out a deadline already past.
Deadline GameSession::Within(int seconds) const {
    const auto now = Clock::now();
    if (now >= ends_) throw TimedOut("out of the test's time");
    return {std::min(now + std::chrono::seconds(seconds), ends_), std::nullopt};
}

Deadline GameSession::ByFrame(long frame) const {
    if (Clock::now() >= ends_) throw TimedOut("out of the test's time");
    return {ends_, frame};
}

// At frame 50, 400 frames more means giving up at frame 450. Needs the counter, so only after
// ShowGame.
Deadline GameSession::WithinFrames(long frames) const { return ByFrame(FramesNow() + frames); }

void GameSession::StartGame(int seed) {
    const std::filesystem::path game = build_ / "orbitraid-seeded";
    if (!std::filesystem::exists(game)) throw std::runtime_error(game.string() + " is not built");
    ShowGame({game.string(), std::to_string(seed)});
}

void GameSession::ShowGame(const std::vector<std::string>& command) {
    game_ = Spawn(command, shots_ / "game.log");

    const Deadline windowDeadline = Within(WINDOW_SECONDS);
    std::vector<unsigned long> windows;
    while ((windows = GameWindow::VisibleWindows(GAME_TITLE)).empty()) {
        if (Clock::now() >= windowDeadline.time) throw TimedOut(std::string("no window named ") + GAME_TITLE + " appeared");
        std::this_thread::sleep_for(EXIT_POLL);
    }
    window_ = windows.back();
    // The callback looks up the counter when called, not now: it is still null until the last line
    // of this method.
    driver_ = std::make_unique<Driver>(window_, shots_, build_, [this] { return FramesNow(); });
    driver_->WaitFor("first-frame-drawn", Within(FIRST_FRAME_SECONDS), [](const RgbaImage& picture, std::string& seen) {
        const Rgba colour = picture.At(BESIDE_GLOBE.x, BESIDE_GLOBE.y);
        seen = ColourText(colour);
        return colour == BACKGROUND;
    });
    // The shot of that wait is not one of the scenario's.
    std::filesystem::remove(shots_ / "01-first-frame-drawn.png");
    Window().Focus(Within(FOCUS_SECONDS).time);
    counter_ = std::make_unique<FrameCounter>(window_);
}

void GameSession::CloseGame(const std::string& how) {
    Window().RequestClose();
    ExpectEnded(how);
    // A failed ASSERT in ExpectEnded leaves only that method, so control still comes back here and
    // the pass must be conditional.
    if (!HasFailure()) Pass("the close box " + how + " ends the game with status 0");
}

void GameSession::ExpectEnded(const std::string& how) {
    // Kept in the member so that StopGame leaves the finished process alone.
    exitStatus_ = AwaitExit(game_, Within(EXIT_SECONDS).time);
    ASSERT_TRUE(exitStatus_) << "closed " << how << ", the game still runs after " << EXIT_SECONDS << " s";
    std::ifstream log(shots_ / "game.log");
    const std::string said((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(*exitStatus_, 0) << "closed " << how << ", the game ended with status " << *exitStatus_ << ": " << said;
    EXPECT_TRUE(GameWindow::VisibleWindows(GAME_TITLE).empty()) << "closed " << how << ", the game's window is still shown";
}

Centroid GameSession::CentroidIn(const Sighting& shot, PixelClass wanted, const Region& region) const {
    return CentroidOf(shot.picture, Colours(), wanted, region);
}

Pixel GameSession::SelectTile(TGridPos tile) {
    // Turning comes first: the tile's place in the window depends on how the globe stands, so the
    // point is worked out afterwards.
    Drive().Face(tile, Within(20));
    const Pixel at = Drive().Point(tile, Within(20));
    Drive().ClickAt(at, Within(5));
    WaitFor("selected-" + std::to_string(tile.col) + "-" + std::to_string(tile.row), 5, Drive().FrameNear(at));
    return at;
}

void GameSession::ExpectBackground(const Sighting& shot) {
    for (const Pixel place : BACKGROUND_PLACES) {
        const Rgba colour = shot.picture.At(place.x, place.y);
        // EXPECT rather than ASSERT, so one wrong place does not hide the others.
        EXPECT_EQ(colour, BACKGROUND) << "the background at (" << place.x << ", " << place.y << ") is '"
                                      << ColourText(colour) << "', not the dark blue '" << ColourText(BACKGROUND)
                                      << "' (in " << shot.file << ")";
    }
}

void GameSession::KeepScaledCopy(const Sighting& shot, const std::string& file) const {
    EncodePngFile(DoubledInSize(shot.picture), (shots_ / file).string());
}

void GameSession::Note(const std::string& what) { std::cout << "# " << what << std::endl; }

// std::endl flushes each line, so results already reported survive if the test is killed.
void GameSession::Pass(const std::string& what) { std::cout << "ok - " << what << std::endl; }

}  // namespace orbitraid::e2e
