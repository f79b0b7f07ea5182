/*
 * Opens the SDL window and OpenGL context that the tests draw into, sets the fixed-function state
 * they start from, and reads finished frames back. A GlWindow must exist before the static
 * functions are called, because they act on whichever context is current and hold no link to the
 * window. Frames are never swapped to the screen here: they are read from the back buffer and
 * turned top row first, and SaveFrame then encodes them as PNG.
 */
#include "GlWindow.h"

#include <GL/gl.h>

#include <stdexcept>

#include "platform/image/PngEncoder.h"

namespace orbitraid::testing {

namespace {

void RequestGameAttributes() {
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_RED_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_GREEN_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_BLUE_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_ALPHA_SIZE, 0);
}

}  // namespace

GlWindow::GlWindow() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("SDL_Init: ") + SDL_GetError());
    // SDL reads these attributes when it creates the window and context, so they must be set after
    // SDL_Init and before SDL_CreateWindow.
    RequestGameAttributes();
    window_ = SDL_CreateWindow("orbitraid gl probe", 32, 32, WINDOW_WIDTH, WINDOW_HEIGHT, SDL_WINDOW_OPENGL);
    if (window_ != nullptr) context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        // The message is copied first because the clean-up calls could replace it. A throwing
        // constructor gets no destructor call, so the window and SDL are released here.
        const std::string error = SDL_GetError();
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        SDL_Quit();
        throw std::runtime_error("no GL window: " + error);
    }
    SDL_GL_MakeCurrent(window_, context_);
}

GlWindow::~GlWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

void GlWindow::SetGameState() {
    glViewport(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glOrtho(0, WINDOW_WIDTH, WINDOW_HEIGHT, 0, -1, 1);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_CULL_FACE);
    glColor4f(1, 1, 1, 1);
}

RgbaImage GlWindow::ReadFrame() {
    RgbaImage bottomUp(WINDOW_WIDTH, WINDOW_HEIGHT);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.pixels.data());
    RgbaImage topDown(WINDOW_WIDTH, WINDOW_HEIGHT);
    for (int y = 0; y < WINDOW_HEIGHT; ++y)
        for (int x = 0; x < WINDOW_WIDTH; ++x) topDown.At(x, y) = bottomUp.At(x, WINDOW_HEIGHT - 1 - y);
    return topDown;
}

void GlWindow::SaveFrame(const std::string& path) { EncodePngFile(ReadFrame(), path); }

}  // namespace orbitraid::testing
