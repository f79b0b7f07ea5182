#pragma once
// What the OpenGL 1.1 the game draws with accepts, where the GLs it meets
// differ. A desktop system has a real GL 1.1 driver (desktop/GlDialect.cpp);
// the browser has Emscripten's emulation of GL 1.1 on WebGL
// (emscripten/GlDialect.cpp), which knows no sized internal formats, no
// proxy textures and no unpack settings beyond the row alignment, and does
// not report the texturing it emulates through glIsEnabled.

#include <GL/gl.h>

#include <span>
#include <utility>

namespace orbitraid {

// The internal format textures are stored in: 8 bits a channel.
GLint TextureStorageFormat();

// Whether the GL would take an RGBA texture of this size. Needs a current
// context; leaves no texture behind.
bool TextureSizeAccepted(int width, int height);

// The pixel unpack settings, with their values, under which rows of RGBA
// pixels are read tightly packed: those this GL has.
std::span<const std::pair<GLenum, GLint>> TightUnpackSettings();

// glIsEnabled, right also for GL_TEXTURE_2D.
bool CapabilityEnabled(GLenum capability);

}  // namespace orbitraid
