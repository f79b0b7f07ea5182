// LoadTextureFile against a real GL: the uploaded mipmap chain, its format,
// untouched default parameters, and the caller's binding and unpack state.

#include <GL/gl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "GlWindow.h"
#include "platform/image/Mipmaps.h"
#include "platform/image/PngEncoder.h"
#include "platform/sdl/TextureUpload.h"

namespace orbitraid {
namespace {

// Asks about the texture currently bound to GL_TEXTURE_2D, so callers bind theirs first. If the
// query fails, the -1 remains, which no real width, height or format equals.
GLint LevelValue(int level, GLenum what) {
    GLint value = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, what, &value);
    return value;
}

GLint TextureValue(GLenum what) {
    GLint value = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, what, &value);
    return value;
}

GLint Integer(GLenum what) {
    GLint value = -1;
    glGetIntegerv(what, &value);
    return value;
}

// A picture whose pixels all differ, so any row order, offset or channel
// mistake in the upload shows.
RgbaImage Pattern(int width, int height) {
    // Pixel (4, 2), for example, is {165, 149, 104, 235}. At the sizes used here no channel passes
    // 255; at x = 7 red would be 285 and wrap to 29, so check this before using larger pictures.
    RgbaImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.At(x, y) = {static_cast<std::uint8_t>(x * 40 + 5), static_cast<std::uint8_t>(y * 70 + 9),
                              static_cast<std::uint8_t>(x * y * 13), static_cast<std::uint8_t>(255 - x - 8 * y)};
    return image;
}

// Gives each test a folder for its PNG files and a bound texture standing for the caller's. Tests
// delete the textures they load themselves; TearDown removes only the fixture's own.
class TextureUploadWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        folder_ = std::filesystem::temp_directory_path() / ("gl-texture-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        testing::GlWindow::SetGameState();
        // A texture of the caller's own stays bound across every load.
        glGenTextures(1, &callersTexture_);
        glBindTexture(GL_TEXTURE_2D, callersTexture_);
    }
    void TearDown() override {
        glDeleteTextures(1, &callersTexture_);
        std::filesystem::remove_all(folder_);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    std::string Write(const std::string& name, const RgbaImage& picture) {
        const std::string path = (folder_ / name).string();
        EncodePngFile(picture, path);
        return path;
    }

    // Loads the file, then binds the new texture so its levels can be read.
    GLuint LoadAndBind(const std::string& path) {
        const GLuint texture = LoadTextureFile(path);
        // Checked before the new texture is bound, so every test that loads through here also
        // proves that LoadTextureFile put the caller's binding back.
        EXPECT_EQ(Integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(callersTexture_));
        glBindTexture(GL_TEXTURE_2D, texture);
        return texture;
    }

    // Sizes the image from what GL reports, so the buffer fits the level even when its size is not
    // the expected one. Reads from the bound texture, as left by LoadAndBind.
    RgbaImage ReadLevel(int level) {
        RgbaImage image(LevelValue(level, GL_TEXTURE_WIDTH), LevelValue(level, GL_TEXTURE_HEIGHT));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
        return image;
    }

    std::filesystem::path folder_;
    GLuint callersTexture_ = 0;
};

TEST_F(TextureUploadWindow, UploadsEveryLevelDownToOneByOneAsRgba8) {
    // Neither side is a power of two, so the picture has to be enlarged to 8 x 4 before the chain
    // starts. The wanted levels come from ForEachTextureLevel, so this test checks the upload and
    // not the scaling itself.
    const RgbaImage picture = Pattern(5, 3);
    const GLuint texture = LoadAndBind(Write("odd.png", picture));
    EXPECT_NE(texture, 0u);
    EXPECT_NE(texture, callersTexture_);
    int levels = 0;
    ForEachTextureLevel(picture, 8, 4, [&](int level, const RgbaImage& want) {
        EXPECT_EQ(LevelValue(level, GL_TEXTURE_WIDTH), want.width) << "level " << level;
        EXPECT_EQ(LevelValue(level, GL_TEXTURE_HEIGHT), want.height) << "level " << level;
        EXPECT_EQ(LevelValue(level, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA8) << "level " << level;
        EXPECT_EQ(ReadLevel(level).pixels, want.pixels) << "level " << level;
        ++levels;
    });
    EXPECT_EQ(levels, 4);                           // 8x4, 4x2, 2x1, 1x1
    // GL reports width 0 for a level that was never specified.
    EXPECT_EQ(LevelValue(4, GL_TEXTURE_WIDTH), 0);  // nothing past 1 x 1
    glDeleteTextures(1, &texture);
}

// Filters and wrap modes belong to the texture object, so they are read after LoadAndBind has
// bound it. The environment mode belongs to the context, so this check also relies on other tests
// having put GL_MODULATE back.
TEST_F(TextureUploadWindow, LeavesTheDefaultParametersAndTheEnvironmentAlone) {
    const GLuint texture = LoadAndBind(Write("square.png", Pattern(4, 4)));
    EXPECT_EQ(TextureValue(GL_TEXTURE_MIN_FILTER), GL_NEAREST_MIPMAP_LINEAR);
    EXPECT_EQ(TextureValue(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(TextureValue(GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(TextureValue(GL_TEXTURE_WRAP_T), GL_REPEAT);
    GLint envMode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
    EXPECT_EQ(envMode, GL_MODULATE);
    glDeleteTextures(1, &texture);
}

TEST_F(TextureUploadWindow, IgnoresAndRestoresTheCallersUnpackSettings) {
    // Settings that would garble a tightly packed upload if they were used.
    const struct {
        GLenum name;
        GLint value;
    } unpack[] = {{GL_UNPACK_ROW_LENGTH, 7}, {GL_UNPACK_ALIGNMENT, 8}, {GL_UNPACK_SKIP_ROWS, 1},
                  {GL_UNPACK_SKIP_PIXELS, 2}, {GL_UNPACK_SWAP_BYTES, GL_TRUE}};
    // If these were used, a row would take 7 * 4 = 28 bytes, rounded up to 32 by the alignment.
    // Skipping one row and two pixels would then start at byte 32 + 8 = 40, past the 32 bytes of
    // the whole 4 x 2 picture.
    for (const auto& setting : unpack) glPixelStorei(setting.name, setting.value);
    const RgbaImage picture = Pattern(4, 2);
    const std::string path = Write("packed.png", picture);
    const GLuint texture = LoadAndBind(path);
    for (const auto& setting : unpack) EXPECT_EQ(Integer(setting.name), setting.value) << setting.name;
    // Back to GL's defaults, 4 for the alignment and 0 for the rest, so that later tests in the
    // same context start clean. This must follow the check above, which needs the odd values still
    // in place.
    for (const auto& setting : unpack) glPixelStorei(setting.name, setting.name == GL_UNPACK_ALIGNMENT ? 4 : 0);
    // Both sides are already powers of two, so level 0 must equal the picture without any scaling.
    EXPECT_EQ(ReadLevel(0).pixels, picture.pixels);
    glDeleteTextures(1, &texture);
}

// Both textures are kept alive until the end, because GL may hand out a deleted name again and the
// names could then be equal.
TEST_F(TextureUploadWindow, EachLoadMakesANewTexture) {
    const std::string path = Write("twice.png", Pattern(2, 2));
    const GLuint first = LoadTextureFile(path);
    const GLuint second = LoadTextureFile(path);
    EXPECT_NE(first, second);
    EXPECT_EQ(glIsTexture(first), GL_TRUE);
    EXPECT_EQ(glIsTexture(second), GL_TRUE);
    const GLuint both[] = {first, second};
    glDeleteTextures(2, both);
}

TEST_F(TextureUploadWindow, AFileThatCannotBeReadLeavesTheStateAsItWas) {
    // A value other than the default 0 shows whether the failed load left the setting alone or
    // merely reset it. LoadTextureFile is called directly because there is no texture for
    // LoadAndBind to bind.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 5);
    const std::string missing = (folder_ / "missing.png").string();
    EXPECT_THROW(LoadTextureFile(missing), AssetError);
    EXPECT_EQ(Integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(callersTexture_));
    EXPECT_EQ(Integer(GL_UNPACK_ROW_LENGTH), 5);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

}  // namespace
}  // namespace orbitraid
