#pragma once
// Keeping the window's client area, not the window manager's frame around
// it, where and as large as the game asks.

struct SDL_Window;

namespace orbitraid {

class ClientAreaKeeper {
public:
    ClientAreaKeeper() = default;  // keeps nothing: a full-screen window
    ClientAreaKeeper(int left, int top, int width, int height)
        : left_(left),
          top_(top),
          width_(width),
          height_(height),
          placing_(true),
          sizing_(true) {}

    // Called after each message of the window system.
    //
    // A window manager puts its frame where the window asked to be, which
    // pushes the client area right and down by the frame's border and title
    // bar. Some managers frame the window as they map it, others a little
    // later, and the window learns of its frame (X11's _NET_FRAME_EXTENTS)
    // from a message like any other. This waits for the frame to be known,
    // then moves the window once so that the client area's top-left corner is
    // at (left, top) on the screen; from then on the window stays wherever the
    // player or the window manager puts it. Without a frame (a bare X server,
    // a window manager that draws none) nothing moves.
    void AfterMessage(SDL_Window* window);

    // The window cannot be resized, and says so to the window manager; some
    // managers resize or maximize it all the same when a pager or a script
    // asks them to. Called when its size changed or it was maximized, this
    // puts it back to the size the game draws. Where it then stands is the
    // window manager's choice (fluxbox leaves it where it maximized it).
    void SizeChanged(SDL_Window* window) const;

private:
    void Place(SDL_Window* window);
    bool HasItsSize(SDL_Window* window) const;

    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool placing_ = false;
    bool sizing_ = false;
};

}  // namespace orbitraid
