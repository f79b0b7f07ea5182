#pragma once
// A real SDL window with an OpenGL context made like the game's: 320 x 240,
// RGBA, double-buffered, no depth, stencil, alpha or accumulation buffer.

#include <SDL.h>

#include <string>

#include "platform/image/RgbaImage.h"

namespace orbitraid::testing {

constexpr int WINDOW_WIDTH = 320;
constexpr int WINDOW_HEIGHT = 240;

class GlWindow {
public:
    GlWindow();  // throws std::runtime_error when no window can be had
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // The state the game sets once at start-up: pixel mapping on the
    // model-view matrix, texturing and blending on.
    static void SetGameState();

    // The back buffer, top row first (window coordinates, y down); opaque,
    // as the window has no alpha buffer.
    static RgbaImage ReadFrame();

    // Writes the back buffer to a PNG file for a person to look at.
    static void SaveFrame(const std::string& path);

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace orbitraid::testing
