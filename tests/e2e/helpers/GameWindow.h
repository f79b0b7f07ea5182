#pragma once
// The game's window on the X display, seen and handled the way a person
// would: its picture, and the keyboard and mouse (through the XTEST
// extension, as xdotool does).
//
// Every drawn frame damages the window; counting the damage reports tells
// how many frames the game has shown since some moment, so that a wait for
// "the game has seen my input and drawn the result" is a condition and not a
// guess at how long that takes.

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <vector>

#include "platform/image/RgbaImage.h"

namespace orbitraid::e2e {

using Clock = std::chrono::steady_clock;

// Thrown when something waited for did not happen in time.
struct TimedOut : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class GameWindow {
public:
    // The window with this id on the display named by DISPLAY.
    explicit GameWindow(unsigned long windowId);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // What the window shows now.
    RgbaImage Grab();

    // Input, in window coordinates and X key names ("Left", "Return", "1").
    void MovePointer(int x, int y);
    // Onto the screen at (x, y), outside the window if it lies there.
    void MovePointerOnScreen(int x, int y);
    void Click(int xButton);
    // `times` clicks `pause` apart, as a person turns the wheel notch by notch.
    void ClickTimes(int xButton, int times, std::chrono::milliseconds pause);
    void KeyDown(const std::string& key);
    void KeyUp(const std::string& key);
    // One press and release, as typed.
    void Press(const std::string& key);

    // Gives the window the keyboard focus, or gives it to the root window
    // (which takes it from every program's window), and waits until the
    // server has done so.
    void Focus(Clock::time_point deadline);
    void FocusRoot(Clock::time_point deadline);

    // What a window manager sends when the window's close box is clicked.
    void RequestClose();

    // How long a key must stay down for the server to repeat it four times:
    // its auto-repeat delay and four intervals, as the server tells them.
    std::chrono::milliseconds PastRepeat();

    // Waits until the game has shown `frames` more frames, counted from when
    // the X server had handled everything sent before the call. Two frames
    // are enough for input to have been read and its result drawn: the frame
    // being drawn when the input arrived may have read its input already.
    void AwaitFrames(int frames, Clock::time_point deadline);

    // Counts every frame the game shows from now on, for as long as the
    // window lasts, calling `shown` with the running count after each. X
    // queues a report for every frame, so a count that falls behind catches
    // up rather than missing frames.
    // Returns once `stop` is requested.
    void CountFrames(const std::function<void(long)>& shown, std::stop_token stop);

    // The ids of the viewable windows whose title is exactly `title`, oldest
    // first, searched through the whole tree: a window manager puts a
    // program's window one level down, into its frame.
    static std::vector<unsigned long> VisibleWindows(const std::string& title);

private:
    // The X connection, kept out of this header: Xlib's macros (None,
    // Status, ...) would clash with ordinary names wherever it is included.
    struct Connection;
    std::unique_ptr<Connection> x_;
};

// The frames the game needs to read input sent now and draw its result.
inline constexpr int FRAMES_TO_SEE_INPUT = 2;

// X's pointer buttons; the wheel's notches are buttons 4 and 5.
inline constexpr int X_LEFT_BUTTON = 1;
inline constexpr int X_RIGHT_BUTTON = 3;
inline constexpr int X_WHEEL_AWAY = 4;
inline constexpr int X_WHEEL_TOWARDS = 5;

}  // namespace orbitraid::e2e
