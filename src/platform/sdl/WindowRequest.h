#pragma once
// What OpenWindow's arguments ask of the window and its OpenGL buffers.

#include "platform/Platform.h"

namespace orbitraid {

struct GlBufferRequest {
    bool doubleBuffer = false;
    int alphaBits = 0;
    int depthBits = 0;
    int stencilBits = 0;
    int accumulationBits = 0;  // per colour channel
};

struct WindowRequest {
    int width = 0;
    int height = 0;
    // Depth 0 is a window on the desktop; any other depth takes the screen.
    bool fullscreen = false;
    GlBufferRequest buffers;
};

// A buffer that is not asked for is requested with 0 bits, so the system
// does not hand one out by default (SDL would add a 16-bit depth buffer).
WindowRequest MakeWindowRequest(int width, int height, int depth, int flags);

// Sets SDL's OpenGL attributes for the next window.
void ApplyGlAttributes(const GlBufferRequest& buffers);

}  // namespace orbitraid
