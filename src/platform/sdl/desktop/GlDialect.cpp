#include "platform/sdl/GlDialect.h"

#include <array>

namespace orbitraid {

namespace {
constexpr std::array<std::pair<GLenum, GLint>, 6> TIGHT_UNPACK{{
    {GL_UNPACK_SWAP_BYTES, GL_FALSE},
    {GL_UNPACK_LSB_FIRST, GL_FALSE},
    {GL_UNPACK_ROW_LENGTH, 0},
    {GL_UNPACK_SKIP_ROWS, 0},
    {GL_UNPACK_SKIP_PIXELS, 0},
    {GL_UNPACK_ALIGNMENT, 4},
}};
}  // namespace

GLint TextureStorageFormat() { return GL_RGBA8; }

// The proxy target answers for this driver's memory and formats, which the
// bare maximum size does not.
bool TextureSizeAccepted(int width, int height) {
    glTexImage2D(GL_PROXY_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    GLint acceptedWidth = 0;
    glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &acceptedWidth);
    return acceptedWidth != 0;
}

std::span<const std::pair<GLenum, GLint>> TightUnpackSettings() { return TIGHT_UNPACK; }

bool CapabilityEnabled(GLenum capability) { return glIsEnabled(capability) == GL_TRUE; }

}  // namespace orbitraid
