#include "platform/sdl/TextureUpload.h"

#include <GL/gl.h>

#include <utility>
#include <vector>

#include "platform/image/Mipmaps.h"
#include "platform/image/PngDecoder.h"
#include "platform/image/Resample.h"
#include "platform/sdl/GlDialect.h"

namespace orbitraid {

namespace {

// Sets the tight unpack state and the texture binding for the life of an
// upload and restores the caller's on the way out, even when it throws.
class UploadState {
public:
    UploadState() : unpack_(TightUnpackSettings()), saved_(unpack_.size()) {
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &binding_);
        for (std::size_t i = 0; i < unpack_.size(); ++i) {
            glGetIntegerv(unpack_[i].first, &saved_[i]);
            glPixelStorei(unpack_[i].first, unpack_[i].second);
        }
    }
    ~UploadState() {
        for (std::size_t i = 0; i < unpack_.size(); ++i) glPixelStorei(unpack_[i].first, saved_[i]);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(binding_));
    }
    UploadState(const UploadState&) = delete;
    UploadState& operator=(const UploadState&) = delete;

private:
    std::span<const std::pair<GLenum, GLint>> unpack_;
    GLint binding_ = 0;
    std::vector<GLint> saved_;
};

std::pair<int, int> TextureSize(const RgbaImage& picture, const std::string& path) {
    const auto size = FitPowerOfTwoSize(picture.width, picture.height, TextureSizeAccepted);
    if (!size) throw AssetError(path, "the GL accepts no texture size for it");
    return *size;
}

void UploadLevel(int level, const RgbaImage& image) {
    glTexImage2D(GL_TEXTURE_2D, level, TextureStorageFormat(), image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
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
