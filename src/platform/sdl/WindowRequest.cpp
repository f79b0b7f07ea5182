/*
 * Turns the game's size, depth and flag arguments into a WindowRequest, and hands the buffer part
 * of such a request to SDL. SDL reads these attributes when it creates a window, so
 * ApplyGlAttributes has to run before SDL_CreateWindow.
 */
#include "platform/sdl/WindowRequest.h"

#include <SDL.h>

namespace orbitraid {

namespace {
constexpr int ALPHA_BITS = 8;
constexpr int DEPTH_BITS = 24;
constexpr int STENCIL_BITS = 8;
constexpr int ACCUMULATION_BITS = 16;

int BitsIf(int flags, int flag, int bits) { return (flags & flag) != 0 ? bits : 0; }
}  // namespace

// With only WINDOW_FLAG_DEPTH given, the request has 24 depth bits, 0 bits for alpha, stencil and
// accumulation, and no double buffer.
WindowRequest MakeWindowRequest(int width, int height, int depth, int flags) {
    WindowRequest request;
    request.width = width;
    request.height = height;
    request.fullscreen = depth != 0;
    request.buffers.doubleBuffer = (flags & WINDOW_FLAG_BACK_BUFFER) != 0;
    request.buffers.alphaBits = BitsIf(flags, WINDOW_FLAG_ALPHA, ALPHA_BITS);
    request.buffers.depthBits = BitsIf(flags, WINDOW_FLAG_DEPTH, DEPTH_BITS);
    request.buffers.stencilBits = BitsIf(flags, WINDOW_FLAG_STENCIL, STENCIL_BITS);
    request.buffers.accumulationBits = BitsIf(flags, WINDOW_FLAG_ACCUMULATION, ACCUMULATION_BITS);
    return request;
}

void ApplyGlAttributes(const GlBufferRequest& buffers) {
    // SDL keeps attributes from one window to the next, so each is written even when it is 0;
    // otherwise an earlier request would linger.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, buffers.doubleBuffer ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, buffers.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, buffers.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, buffers.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_RED_SIZE, buffers.accumulationBits);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_GREEN_SIZE, buffers.accumulationBits);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_BLUE_SIZE, buffers.accumulationBits);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_ALPHA_SIZE, buffers.accumulationBits);
}

}  // namespace orbitraid
