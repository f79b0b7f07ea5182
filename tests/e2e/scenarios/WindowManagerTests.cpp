// The game under a real window manager as Debian sets it up (started by
// tests/package/with-window-manager.sh, named in ORBITRAID_WINDOW_MANAGER),
// started through the command line in ORBITRAID_E2E_GAME ("orbitraid": the
// installed command, or the build's, first on the PATH): a frame with a
// close button, the client area at (32, 32), no resizing, held keys let go
// across a switch to another program and back, and the frame's close button
// ends the game with status 0. Another program's window, which the window
// manager may resize, shows that the requests used here work at all.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <thread>

#include "GameSession.h"
#include "Measures.h"
#include "WindowManager.h"

namespace orbitraid::e2e {
namespace {

constexpr const char* OTHER_TITLE = "xlogo";
// In the screen's bottom-right corner, clear of the game.
constexpr const char* OTHER_GEOMETRY = "100x80+440+300";
constexpr ScreenArea GAME_AREA{32, 32, 320, 240};
constexpr int WAIT_SECONDS = 10;
constexpr auto POLL = std::chrono::milliseconds(50);
// Turning by an arrow's two degrees a frame changes thousands of pixels of
// the play area; a globe standing still changes none, or the few of a
// building the computer puts up in view.
constexpr long TURNED = 2000;
constexpr long STILL = 400;
// Frames between two pictures compared: with an arrow held, at least eight
// of them turn the globe (the first two may have read the keyboard before).
constexpr int APART = 10;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') throw std::runtime_error(std::string(name) + " is not set");
    return value;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The file a command's name leads to: a path as it is, a bare name through
// the PATH, as the shell finds it; every link followed.
std::filesystem::path Executable(const std::string& name) {
    if (name.find('/') != std::string::npos) return std::filesystem::canonical(name);
    std::istringstream path(Environment("PATH"));
    for (std::string folder; std::getline(path, folder, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (access(candidate.c_str(), X_OK) == 0) return std::filesystem::canonical(candidate);
    }
    throw std::runtime_error(name + " is not on the PATH");
}

std::filesystem::path ProcessLink(pid_t pid, const char* what) {
    return std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/" + what);
}

class WindowManagerTest : public GameSession {
protected:
    WindowManagerTest() : GameSession("window-manager-" + Environment("ORBITRAID_WINDOW_MANAGER")) {}
    ~WindowManagerTest() override {
        if (!elsewhere_.empty()) std::filesystem::remove_all(elsewhere_);
    }

    // Until the condition holds, which leaves what it saw in `seen`.
    void PollUntil(const std::string& what, const std::function<bool(std::string& seen)>& condition) {
        const Deadline deadline = Within(WAIT_SECONDS);
        std::string seen;
        while (!condition(seen)) {
            if (Clock::now() >= deadline.time) throw TimedOut("waited in vain for " + what + "; last seen: " + seen);
            std::this_thread::sleep_for(POLL);
        }
    }

    void WaitActive(unsigned long window) {
        PollUntil("window " + std::to_string(window) + " to become the active window", [&](std::string& seen) {
            const unsigned long active = manager_.Active();
            seen = "the window manager names " + std::to_string(active);
            return active == window;
        });
    }

    void WaitForArea(unsigned long window, const ScreenArea& wanted, const std::string& what) {
        PollUntil(what + ": the client area at '" + Describe(wanted) + "'", [&](std::string& seen) {
            const ScreenArea area = manager_.ClientArea(window);
            seen = "client area " + Describe(area) + " (x y width height)";
            return area == wanted;
        });
    }

    void Activate(unsigned long window) {
        manager_.Activate(window);
        WaitActive(window);
    }

    // Types the command in a folder that has nothing to do with the game;
    // the process must be the executable the command leads to, still working
    // in the folder it was started in.
    void StartInstalledGame() {
        const std::vector<std::string> command = Words(Environment("ORBITRAID_E2E_GAME"));
        ASSERT_FALSE(command.empty());
        const std::filesystem::path real = Executable(command.front());
        std::string folder = (std::filesystem::temp_directory_path() / "orbitraid-elsewhere.XXXXXX").string();
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        elsewhere_ = std::filesystem::canonical(folder);
        const std::filesystem::path here = std::filesystem::current_path();
        std::filesystem::current_path(elsewhere_);
        ShowGame(command);
        std::filesystem::current_path(here);
        EXPECT_EQ(ProcessLink(GamePid(), "exe"), real) << "the command started another program";
        EXPECT_EQ(ProcessLink(GamePid(), "cwd"), elsewhere_) << "the game moved from the folder it was started in";
    }

    // How many pixels of the play area differ visibly over APART frames from
    // now; the two pictures are kept as NAME-a and NAME-b.
    long GlobeChange(const std::string& name) {
        const Sighting before = Take(name + "-a");
        Drive().AwaitFrames(APART, Within(5));
        const Sighting after = Take(name + "-b");
        return CountDiffering(before.picture, after.picture, PLAY_AREA);
    }

    void ExpectGlobeTurning(const std::string& name, const std::string& why) {
        const long changed = GlobeChange(name);
        EXPECT_GE(changed, TURNED) << why << ": the globe does not turn, only " << changed << " pixels changed";
    }

    long ExpectGlobeStill(const std::string& name, const std::string& why) {
        const long changed = GlobeChange(name);
        EXPECT_LT(changed, STILL) << why << ": the globe turns, " << changed << " pixels changed";
        return changed;
    }

    // The close button is the last of the title bar's buttons, a square as
    // high as the title bar at its right end.
    void ClickCloseButton(unsigned long window) {
        const ScreenArea area = manager_.ClientArea(window);
        const FrameExtents frame = manager_.Extents(window);
        Window().MovePointerOnScreen(static_cast<int>(area.x + area.width + frame.right - frame.top / 2),
                                     static_cast<int>(area.y - frame.top / 2));
        Window().Click(X_LEFT_BUTTON);
    }

    // Each step says it passed only while nothing before has failed.
    void Passed(const std::string& what) {
        if (!HasFailure()) Pass(what);
    }

    WindowManager manager_;
    std::filesystem::path elsewhere_;
};

TEST_F(WindowManagerTest, FramesPlacesKeepsTheSizeSwitchesAndCloses) {
    // The other program. The window manager resizes and maximizes it when
    // asked, and puts it back.
    StartOther({OTHER_TITLE, "-geometry", OTHER_GEOMETRY}, "xlogo.log");
    unsigned long other = 0;
    PollUntil("a window named xlogo", [&](std::string& seen) {
        const auto windows = GameWindow::VisibleWindows(OTHER_TITLE);
        seen = std::to_string(windows.size()) + " windows";
        if (!windows.empty()) other = windows.back();
        return other != 0;
    });
    WaitActive(other);
    const ScreenArea placed = manager_.ClientArea(other);
    const ScreenArea grown{placed.x, placed.y, 160, 140};
    manager_.Resize(other, grown.width, grown.height);
    WaitForArea(other, grown, "xlogo, asked to grow to 160 x 140");
    manager_.Maximize(other, true);
    PollUntil("the window manager to maximize xlogo", [&](std::string& seen) {
        const ScreenArea area = manager_.ClientArea(other);
        seen = std::to_string(area.width) + " x " + std::to_string(area.height);
        return area.width > GAME_AREA.width && area.height > GAME_AREA.height;
    });
    manager_.Maximize(other, false);
    WaitForArea(other, grown, "xlogo, put back after maximizing");
    Passed("the window manager resizes and maximizes an ordinary window when asked");

    StartInstalledGame();
    const unsigned long game = GameWindowId();
    WaitActive(game);
    const FrameExtents frame = manager_.Extents(game);
    const unsigned long parent = manager_.Parent(game);
    ASSERT_TRUE(parent != manager_.Root() && frame.top > 0)
        << "no frame: parent " << parent << ", extents left " << frame.left << " right " << frame.right << " top "
        << frame.top << " bottom " << frame.bottom;
    const std::vector<std::string> actions = manager_.AllowedActions(game);
    ASSERT_TRUE(Holds(actions, "_NET_WM_ACTION_CLOSE")) << "the window manager offers no close action: "
                                                        << Joined(actions);
    Passed("a frame: title bar and border " + std::to_string(frame.top) + ", " + std::to_string(frame.left) + ", " +
         std::to_string(frame.right) + ", " + std::to_string(frame.bottom) + " pixels; a close action");

    WaitForArea(game, GAME_AREA, "placed by the window manager");
    Passed("the client area's top-left is at (32, 32), the frame's at (" + std::to_string(32 - frame.left) + ", " +
         std::to_string(32 - frame.top) + ")");
    Drive().Keep(GameWindow(manager_.Root()).Grab(), "screen");

    for (const char* action : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"}) {
        EXPECT_FALSE(Holds(actions, action)) << "the window manager offers " << action << ": " << Joined(actions);
    }
    manager_.Resize(game, 400, 300);
    manager_.Maximize(game, true);
    // The window manager takes requests in order: once it has done one made
    // after those, it has refused them, or done them (fluxbox does, whatever
    // the window says) and the game then takes its own size back.
    const ScreenArea shrunk{placed.x, placed.y, 120, 100};
    manager_.Resize(other, shrunk.width, shrunk.height);
    WaitForArea(other, shrunk, "xlogo, asked to shrink to 120 x 100");
    PollUntil("the game's window to keep 320 x 240, not maximized", [&](std::string& seen) {
        const ScreenArea area = manager_.ClientArea(game);
        const std::vector<std::string> state = manager_.State(game);
        seen = std::to_string(area.width) + " x " + std::to_string(area.height) + ", state " + Joined(state);
        return area.width == GAME_AREA.width && area.height == GAME_AREA.height &&
               !Holds(state, "_NET_WM_STATE_MAXIMIZED_VERT") && !Holds(state, "_NET_WM_STATE_MAXIMIZED_HORZ");
    });
    const ScreenArea kept = manager_.ClientArea(game);
    Passed("the window manager offers no resizing or maximizing; asked to, the window keeps 320 x 240 at " +
         std::to_string(kept.x) + " " + std::to_string(kept.y));

    Activate(game);
    const Sighting title = WaitFor("title", 10, Drive().TextIs(Line::Title, TITLE_TEXT));
    ExpectBackground(title);
    Window().Press("Return");
    const Sighting play = WaitFor("play-starts", 10, Drive().TextIs(Line::Population, "Population: 4800/4800"));
    ASSERT_EQ(Text(play, Line::Capital), "Capital: 4000$") << "at the start of a match (in " << play.file << ")";
    Window().KeyDown("Right");
    ExpectGlobeTurning("held-right", "Right held in play");

    // A click inside the other program's window, near its top-left corner;
    // the window manager gives it the focus.
    GameWindow otherWindow(other);
    otherWindow.MovePointer(20, 20);
    otherWindow.Click(X_LEFT_BUTTON);
    WaitActive(other);
    // The game may draw a frame or two before it hears of the switch; then
    // the globe stays put (the sea, which nothing is built on, as the
    // landmark).
    Drive().Still(PixelClass::Blocked, APART, Within(10));
    const long away = ExpectGlobeStill("away", "with the focus on another program and Right still held");
    Passed("switched to another program with Right held: the globe stops (" + std::to_string(away) +
         " pixels change over " + std::to_string(APART) + " frames)");

    // As a task bar does; the game sees no click. (A click on the title bar
    // would do, but jwm now and then opens its root menu for one, which then
    // holds the keyboard.)
    Activate(game);
    ExpectGlobeStill("back", "back in the game with Right still held from before the switch");
    std::this_thread::sleep_for(Window().PastRepeat());  // Right is still held, long enough to repeat
    const long later = ExpectGlobeStill("back-later", "a little later, Right still held and repeating");
    Window().KeyUp("Right");
    // Seen let go before the next press, as a person's fingers would be: X
    // reports a release and a press of the same moment as a repeat.
    Drive().AwaitFrames(FRAMES_TO_SEE_INPUT, Within(5));
    Passed("back in the game, the Right held across the switch counts as up (" + std::to_string(later) +
         " pixels change while it repeats)");
    Window().KeyDown("Right");
    ExpectGlobeTurning("pressed-again", "Right pressed again");
    Window().KeyUp("Right");
    Passed("pressed again, Right turns the globe again");

    ClickCloseButton(game);
    ExpectEnded("by the frame's close button");
    Passed("the frame's close button ends the game with status 0");
}

}  // namespace
}  // namespace orbitraid::e2e
