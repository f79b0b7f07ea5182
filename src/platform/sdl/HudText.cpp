/*
 * Draws a line of text as one textured quad per glyph, using a font atlas built on the CPU and
 * uploaded at the first draw. Each draw saves the GL state, switches to a pixel projection and the
 * font texture, emits the quads, and restores the state when the guard object goes out of scope.
 * Atlas building and quad emission use the same cell arithmetic, so a change to the grid must
 * reach both. Blending and the current colour are left as the caller set them.
 */
#include "platform/sdl/HudText.h"

#include <GL/gl.h>

#include <array>
#include <vector>

#include "platform/core/FontGlyphs.h"
#include "platform/image/RgbaImage.h"
#include "platform/sdl/GlDialect.h"
#include "platform/sdl/TextureUpload.h"

namespace orbitraid {

namespace {

// The glyphs sit in a 16 x 6 grid of cells in a 128 x 128 texture (old GL
// wants power-of-two sides); the rest of the texture is transparent.
constexpr int ATLAS_COLUMNS = 16;
constexpr int ATLAS_SIDE = 128;
// One cell in texture coordinates: 8/128 = 0.0625 across and 16/128 = 0.125 down, both exact in
// binary, so cell edges fall exactly between texels.
constexpr float CELL_S = static_cast<float>(GLYPH_WIDTH) / ATLAS_SIDE;
constexpr float CELL_T = static_cast<float>(GLYPH_HEIGHT) / ATLAS_SIDE;
constexpr Rgba GLYPH_INK{255, 255, 255};

// Cells fill row by row from the first glyph: 'A' (65) is glyph 33, so column 1, row 2, with its
// corner at pixel (8, 32).
RgbaImage BuildFontAtlas() {
    RgbaImage atlas(ATLAS_SIDE, ATLAS_SIDE, TRANSPARENT_BLACK);
    for (int code = FIRST_GLYPH; code <= LAST_GLYPH; ++code) {
        const int left = (code - FIRST_GLYPH) % ATLAS_COLUMNS * GLYPH_WIDTH;
        const int top = (code - FIRST_GLYPH) / ATLAS_COLUMNS * GLYPH_HEIGHT;
        for (int y = 0; y < GLYPH_HEIGHT; ++y) {
            for (int x = 0; x < GLYPH_WIDTH; ++x) {
                if (GlyphPixel(code, x, y)) atlas.At(left + x, top + y) = GLYPH_INK;
            }
        }
    }
    return atlas;
}

// Everything Draw changes, taken when it starts and put back when it ends.
class SavedHudState {
public:
    SavedHudState() {
        glGetIntegerv(GL_MATRIX_MODE, &matrixMode_);
        glGetFloatv(GL_MODELVIEW_MATRIX, modelView_.data());
        glGetFloatv(GL_PROJECTION_MATRIX, projection_.data());
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &binding_);
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode_);
        for (std::size_t i = 0; i < CAPABILITIES.size(); ++i) enabled_[i] = CapabilityEnabled(CAPABILITIES[i]);
    }
    ~SavedHudState() {
        for (std::size_t i = 0; i < CAPABILITIES.size(); ++i) {
            if (enabled_[i]) glEnable(CAPABILITIES[i]);
            else glDisable(CAPABILITIES[i]);
        }
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envMode_);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(binding_));
        // Loading a matrix needs its mode selected, so the saved matrix mode can only go back
        // last.
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(projection_.data());
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(modelView_.data());
        glMatrixMode(static_cast<GLenum>(matrixMode_));
    }
    SavedHudState(const SavedHudState&) = delete;
    SavedHudState& operator=(const SavedHudState&) = delete;

    // The position here is also the index into enabled_; a capability that drawing newly changes
    // must be added to this list to be restored.
    static constexpr std::array<GLenum, 4> CAPABILITIES{GL_DEPTH_TEST, GL_ALPHA_TEST, GL_CULL_FACE, GL_TEXTURE_2D};

private:
    GLint matrixMode_ = GL_MODELVIEW;
    std::array<GLfloat, 16> modelView_{};
    std::array<GLfloat, 16> projection_{};
    GLint binding_ = 0;
    GLint envMode_ = GL_MODULATE;
    std::array<bool, CAPABILITIES.size()> enabled_{};
};

// One pixel per unit, origin at the viewport's top-left corner, y down.
void SetPixelProjection() {
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom is the viewport's height and top is 0, which turns y downwards: in a 600-pixel-high
    // viewport y = 0 is the upper edge and y = 600 the lower.
    glOrtho(0, viewport[2], viewport[3], 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void SetHudDrawingState(GLuint fontTexture) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_ALPHA_TEST);
    // With y down the quads wind clockwise on the screen, which GL by default counts as
    // back-facing, so culling could drop them.
    glDisable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

void EmitGlyphQuad(int code, float left, float top) {
    const float s = static_cast<float>((code - FIRST_GLYPH) % ATLAS_COLUMNS) * CELL_S;
    const float t = static_cast<float>((code - FIRST_GLYPH) / ATLAS_COLUMNS) * CELL_T;
    const float right = left + GLYPH_WIDTH;
    const float bottom = top + GLYPH_HEIGHT;
    glTexCoord2f(s, t);
    glVertex2f(left, top);
    glTexCoord2f(s + CELL_S, t);
    glVertex2f(right, top);
    glTexCoord2f(s + CELL_S, t + CELL_T);
    glVertex2f(right, bottom);
    glTexCoord2f(s, t + CELL_T);
    glVertex2f(left, bottom);
}

}  // namespace

// If nothing was ever drawn there is no texture, and no GL call is made.
HudText::~HudText() {
    if (fontTexture_ != 0) {
        const GLuint texture = fontTexture_;
        glDeleteTextures(1, &texture);
    }
}

void HudText::CreateFontTexture() {
    fontTexture_ = UploadTexture({BuildFontAtlas()});
    // The font's own texture: crisp pixels, no mipmaps needed.
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void HudText::Draw(const std::string& text, int x, int y) {
    // Must come before the font texture is created, which changes the texture binding. Its
    // destructor runs after glEnd, as GL accepts no state changes between glBegin and glEnd.
    const SavedHudState saved;
    if (fontTexture_ == 0) CreateFontTexture();
    SetPixelProjection();
    SetHudDrawingState(fontTexture_);
    glBegin(GL_QUADS);
    for (std::size_t k = 0; k < text.size(); ++k) {
        // Where char is signed, a byte above 127 would otherwise become a negative code. Cells are
        // counted in bytes, so a two-byte UTF-8 character leaves two blank cells.
        const int code = static_cast<unsigned char>(text[k]);
        if (HasGlyph(code)) EmitGlyphQuad(code, static_cast<float>(x) + GLYPH_WIDTH * static_cast<float>(k), static_cast<float>(y));
    }
    glEnd();
}

}  // namespace orbitraid
