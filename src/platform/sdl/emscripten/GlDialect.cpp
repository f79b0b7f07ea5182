#include "platform/sdl/GlDialect.h"

#include <emscripten.h>

#include <array>

namespace orbitraid {

namespace {
// WebGL 1 has no other unpack setting that means anything to RGBA rows.
constexpr std::array<std::pair<GLenum, GLint>, 1> TIGHT_UNPACK{{{GL_UNPACK_ALIGNMENT, 4}}};

// The emulation keeps the texturing of each texture unit to itself and
// answers glIsEnabled(GL_TEXTURE_2D) with WebGL's own "no such capability".
// Its record of the active unit says which texture target it draws with.
EM_JS(int, EmulatedTexture2dEnabled, (), {
    return GLImmediate.TexEnvJIT.getTexUnitType(GLImmediate.TexEnvJIT.getActiveTexture()) == 0x0DE1 ? 1 : 0;
});
}  // namespace

// WebGL 1 takes unsized formats only; it stores GL_RGBA with 8 bits a channel.
GLint TextureStorageFormat() { return GL_RGBA; }

// There is no proxy target; WebGL takes any size up to its maximum.
bool TextureSizeAccepted(int width, int height) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    return width <= largest && height <= largest;
}

std::span<const std::pair<GLenum, GLint>> TightUnpackSettings() { return TIGHT_UNPACK; }

bool CapabilityEnabled(GLenum capability) {
    if (capability == GL_TEXTURE_2D) return EmulatedTexture2dEnabled() != 0;
    return glIsEnabled(capability) == GL_TRUE;
}

}  // namespace orbitraid
