#include <gtest/gtest.h>

#include "platform/sdl/WindowRequest.h"

namespace orbitraid {
namespace {

// Each flag asks for its own buffer and no other; the game's own call, flag
// 2, is a double-buffered window with no depth, stencil, alpha or
// accumulation buffer.
TEST(WindowRequestTest, EachFlagAsksForItsOwnBuffer) {
    // The numbers of the flags argument: 2 back buffer, 4 alpha, 8 depth,
    // 16 stencil, 32 accumulation.
    for (const int flag : {2, 4, 8, 16, 32}) {
        const GlBufferRequest buffers = MakeWindowRequest(320, 240, 0, flag).buffers;
        EXPECT_EQ(buffers.doubleBuffer, flag == 2) << flag;
        EXPECT_EQ(buffers.alphaBits > 0, flag == 4) << flag;
        EXPECT_EQ(buffers.depthBits > 0, flag == 8) << flag;
        EXPECT_EQ(buffers.stencilBits > 0, flag == 16) << flag;
        EXPECT_EQ(buffers.accumulationBits > 0, flag == 32) << flag;
    }
}

// Depth 0 is a window of the size asked for; any other depth takes the screen.
TEST(WindowRequestTest, NonZeroDepthTakesTheScreen) {
    for (const int depth : {0, 16, 32}) {
        const WindowRequest request = MakeWindowRequest(320, 240, depth, 2);
        EXPECT_EQ(request.width, 320) << depth;
        EXPECT_EQ(request.height, 240) << depth;
        EXPECT_EQ(request.fullscreen, depth != 0) << depth;
    }
}

}  // namespace
}  // namespace orbitraid
