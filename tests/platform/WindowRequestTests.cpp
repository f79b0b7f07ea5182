#include <gtest/gtest.h>

#include "platform/sdl/WindowRequest.h"

namespace orbitraid {
namespace {

// The game's own call: a double-buffered window and nothing else, so the
// system hands out no depth, stencil, alpha or accumulation buffer.
TEST(WindowRequestTest, GameCallAsksForABackBufferOnly) {
    const WindowRequest request = MakeWindowRequest(320, 240, 0, 2);
    EXPECT_EQ(request.width, 320);
    EXPECT_EQ(request.height, 240);
    EXPECT_FALSE(request.fullscreen);
    EXPECT_TRUE(request.buffers.doubleBuffer);
    EXPECT_EQ(request.buffers.depthBits, 0);
    EXPECT_EQ(request.buffers.stencilBits, 0);
    EXPECT_EQ(request.buffers.alphaBits, 0);
    EXPECT_EQ(request.buffers.accumulationBits, 0);
}

// Each flag asks for its own buffer and no other.
TEST(WindowRequestTest, EachFlagAsksForItsOwnBuffer) {
    const int flags[] = {WINDOW_FLAG_BACK_BUFFER, WINDOW_FLAG_ALPHA, WINDOW_FLAG_DEPTH, WINDOW_FLAG_STENCIL,
                         WINDOW_FLAG_ACCUMULATION};
    for (const int flag : flags) {
        const GlBufferRequest buffers = MakeWindowRequest(320, 240, 0, flag).buffers;
        EXPECT_EQ(buffers.doubleBuffer, flag == WINDOW_FLAG_BACK_BUFFER) << flag;
        EXPECT_EQ(buffers.alphaBits > 0, flag == WINDOW_FLAG_ALPHA) << flag;
        EXPECT_EQ(buffers.depthBits > 0, flag == WINDOW_FLAG_DEPTH) << flag;
        EXPECT_EQ(buffers.stencilBits > 0, flag == WINDOW_FLAG_STENCIL) << flag;
        EXPECT_EQ(buffers.accumulationBits > 0, flag == WINDOW_FLAG_ACCUMULATION) << flag;
    }
}

TEST(WindowRequestTest, NonZeroDepthTakesTheScreen) {
    EXPECT_TRUE(MakeWindowRequest(320, 240, 32, 2).fullscreen);
    EXPECT_TRUE(MakeWindowRequest(320, 240, 16, 2).fullscreen);
}

}  // namespace
}  // namespace orbitraid
