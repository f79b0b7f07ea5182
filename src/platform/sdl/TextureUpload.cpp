#include "platform/sdl/TextureUpload.h"

#include <GL/gl.h>

#include <array>
#include <utility>
#include <vector>

#include "platform/image/Mipmaps.h"
#include "platform/image/PngDecoder.h"
#include "platform/image/Resample.h"

namespace orbitraid {

namespace {

// The pixel unpack settings glTexImage2D reads our tightly packed rows with.
// Whatever the caller had is put back afterwards.
constexpr std::array<std::pair<GLenum, GLint>, 6> TIGHT_UNPACK{{
    {GL_UNPACK_SWAP_BYTES, GL_FALSE},
    {GL_UNPACK_LSB_FIRST, GL_FALSE},
    {GL_UNPACK_ROW_LENGTH, 0},
    {GL_UNPACK_SKIP_ROWS, 0},
    {GL_UNPACK_SKIP_PIXELS, 0},
    {GL_UNPACK_ALIGNMENT, 4},
}};

// Sets the tight unpack state and the texture binding for the life of an
// upload and restores the caller's on the way out, even when it throws.
class UploadState {
public:
    UploadState() {
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &binding_);
        for (std::size_t i = 0; i < TIGHT_UNPACK.size(); ++i) {
            glGetIntegerv(TIGHT_UNPACK[i].first, &saved_[i]);
            glPixelStorei(TIGHT_UNPACK[i].first, TIGHT_UNPACK[i].second);
        }
    }
    ~UploadState() {
        for (std::size_t i = 0; i < TIGHT_UNPACK.size(); ++i) glPixelStorei(TIGHT_UNPACK[i].first, saved_[i]);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(binding_));
    }
    UploadState(const UploadState&) = delete;
    UploadState& operator=(const UploadState&) = delete;

private:
    GLint binding_ = 0;
    std::array<GLint, TIGHT_UNPACK.size()> saved_{};
};

bool SizeAccepted(int width, int height) {
    glTexImage2D(GL_PROXY_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    GLint acceptedWidth = 0;
    glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &acceptedWidth);
    return acceptedWidth != 0;
}

std::pair<int, int> TextureSize(const RgbaImage& picture, const std::string& path) {
    const auto size = FitPowerOfTwoSize(picture.width, picture.height, SizeAccepted);
    if (!size) throw AssetError(path, "the GL accepts no texture size for it");
    return *size;
}

void UploadLevel(int level, const RgbaImage& image) {
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
}

GLuint NewBoundTexture() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    return texture;
}

}  // namespace

TextureName UploadTexture(const std::vector<RgbaImage>& levels) {
    const UploadState state;
    const GLuint texture = NewBoundTexture();
    for (std::size_t level = 0; level < levels.size(); ++level) UploadLevel(static_cast<int>(level), levels[level]);
    return texture;
}

TextureName LoadTextureFile(const std::string& path) {
    RgbaImage picture = DecodePngFile(path);
    const auto [width, height] = TextureSize(picture, path);
    const UploadState state;
    const GLuint texture = NewBoundTexture();
    // Each level goes to the GL as soon as it is made and is dropped once
    // the next is halved from it.
    ForEachTextureLevel(std::move(picture), width, height, UploadLevel);
    return texture;
}

}  // namespace orbitraid
