#pragma once
// Turning an image file into a mipmapped OpenGL texture. Needs a current GL
// context.

#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/image/RgbaImage.h"

namespace orbitraid {

// Decodes the PNG at `path` to 8-bit RGBA, rounds its sides up to powers of
// two (halving further while the GL refuses the size), and uploads a complete
// mipmap chain as GL_RGBA8 into a new texture object. No texture parameter is
// set, so the GL defaults hold. The 2-D texture binding and the pixel unpack
// state current before the call are restored.
// Throws AssetError naming `path` when the file is missing, unreadable, empty,
// truncated or not a valid PNG, or when the GL accepts no size for it.
TextureName LoadTextureFile(const std::string& path);

// Uploads `levels` (level 0 first, each as GL_RGBA8) into a new texture object
// and returns its name. Sets no texture parameters and restores the caller's
// 2-D texture binding and pixel unpack state.
TextureName UploadTexture(const std::vector<RgbaImage>& levels);

}  // namespace orbitraid
