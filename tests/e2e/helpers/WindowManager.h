#pragma once
// What a window manager says about the windows it manages, and the requests
// a task bar, a pager or a tiling tool sends it, through the properties and
// messages window managers share (EWMH) on the display named by DISPLAY.

#include <memory>
#include <string>
#include <vector>

namespace orbitraid::e2e {

// A rectangle on the screen.
struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ScreenArea&) const = default;
};
std::string Describe(const ScreenArea& area);  // "X Y WIDTH HEIGHT"

// How far the frame reaches beyond the client area on each side.
struct FrameExtents {
    long left = 0;
    long right = 0;
    long top = 0;
    long bottom = 0;
};

class WindowManager {
public:
    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // The window's client area, wherever the manager put it.
    ScreenArea ClientArea(unsigned long window);
    // The window it sits in (the manager's frame), or the root window.
    unsigned long Parent(unsigned long window);
    unsigned long Root();
    FrameExtents Extents(unsigned long window);
    // Atom names: what the user may do with the window, its state.
    std::vector<std::string> AllowedActions(unsigned long window);
    std::vector<std::string> State(unsigned long window);
    // The window the manager has given the focus, or 0.
    unsigned long Active();

    // Requests, as a task bar or a pager sends them; the manager may refuse.
    void Activate(unsigned long window);
    void Resize(unsigned long window, int width, int height);
    void Maximize(unsigned long window, bool on);

private:
    struct Connection;
    std::unique_ptr<Connection> x_;
};

// Whether the list holds the name.
bool Holds(const std::vector<std::string>& names, const std::string& name);
std::string Joined(const std::vector<std::string>& names);

}  // namespace orbitraid::e2e
