// HudText against a real GL: exactly the glyph pixels of each cell turn the
// current colour over a coloured background, and every piece of GL state
// Draw touches is as it was afterwards.

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "GlWindow.h"
#include "platform/core/FontGlyphs.h"
#include "platform/sdl/HudText.h"

namespace orbitraid {
namespace {

using testing::GlWindow;
using testing::WINDOW_HEIGHT;
using testing::WINDOW_WIDTH;

constexpr Rgba BACKGROUND{51, 102, 153};  // the clear colour 0.2, 0.4, 0.6

// The frame Draw should leave: the background, with each glyph pixel of
// character k at (x + 8k + column, y + row) in the ink colour.
RgbaImage ExpectedFrame(const std::string& text, int x, int y, Rgba ink) {
    RgbaImage frame(WINDOW_WIDTH, WINDOW_HEIGHT, BACKGROUND);
    for (std::size_t k = 0; k < text.size(); ++k) {
        // The cast keeps characters from 0x80 up in the range 128..255; where char is signed they
        // would otherwise become negative codes.
        const int code = static_cast<unsigned char>(text[k]);
        for (int row = 0; row < GLYPH_HEIGHT; ++row)
            for (int column = 0; column < GLYPH_WIDTH; ++column) {
                const int px = x + GLYPH_WIDTH * static_cast<int>(k) + column;
                const int py = y + row;
                // Pixels outside the window are dropped, as GL clips them. With x = -12 and
                // 8-pixel cells, character 0 covers -12..-5 and vanishes, while character 1 covers
                // -4..3 and keeps its right half.
                if (frame.Contains(px, py) && GlyphPixel(code, column, row)) frame.At(px, py) = ink;
            }
    }
    return frame;
}

std::string Text(const Rgba& colour) {
    return std::to_string(colour.r) + "," + std::to_string(colour.g) + "," + std::to_string(colour.b);
}

// Compares pixel by pixel in row order and describes only the first difference, so a wholly wrong
// frame still gives a short message. The loops follow the size of `actual`, so `expected` must be
// at least as large. `first` is left untouched when the frames agree.
int CountMismatches(const RgbaImage& actual, const RgbaImage& expected, std::string& first) {
    int mismatches = 0;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            if (actual.At(x, y) == expected.At(x, y)) continue;
            if (mismatches++ == 0) {
                first = "first at (" + std::to_string(x) + ", " + std::to_string(y) + "): got " +
                        Text(actual.At(x, y)) + " want " + Text(expected.At(x, y));
            }
        }
    }
    return mismatches;
}

// One line of text to draw. `colour` is what glColor4f receives and `ink` is the 8-bit value a
// glyph pixel should then have, so the two must be changed together. `name` ends up in the test's
// name, so it must be unique and made of letters and digits.
struct TextCase {
    std::string name;
    std::string text;
    int x;
    int y;
    std::array<float, 4> colour;
    Rgba ink;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of dumping
// the bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// Gives each test the game's state, a cleared background and a HudText that has not drawn yet. The
// window lives in main, so text_ is destroyed while its context still exists.
class HudTextPixels : public ::testing::TestWithParam<TextCase> {
protected:
    void SetUp() override {
        GlWindow::SetGameState();
        glClearColor(0.2f, 0.4f, 0.6f, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override {
        glColor4f(1, 1, 1, 1);
        // GL keeps an error until it is asked for, so this one check covers the set-up, the
        // drawing and the reading of the frame.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    HudText text_;
};

TEST_P(HudTextPixels, InkExactlyTheGlyphPixelsOfEachCell) {
    const TextCase& c = GetParam();
    glColor4f(c.colour[0], c.colour[1], c.colour[2], c.colour[3]);
    text_.Draw(c.text, c.x, c.y);
    std::string first;
    // `first` is filled while the compared values are worked out; the message is streamed only
    // afterwards, and only on failure.
    EXPECT_EQ(CountMismatches(GlWindow::ReadFrame(), ExpectedFrame(c.text, c.x, c.y, c.ink), first), 0) << first;
}

const Rgba WHITE{255, 255, 255};
const std::array<float, 4> OPAQUE_WHITE{1, 1, 1, 1};

// The zero byte in CharactersWithoutGlyphs is added as a separate char because building a string
// from a literal would stop at it. The closing "c" is then character 7, expected from x = 17 + 7 *
// 8 = 73, which shows that each glyphless character still took its cell.
INSTANTIATE_TEST_SUITE_P(
    Lines, HudTextPixels,
    ::testing::Values(
        TextCase{"Title", "ORBITRAID - Push Return to start", 30, 110, OPAQUE_WHITE, WHITE},
        TextCase{"Result", "Winner", 120, 110, OPAQUE_WHITE, WHITE},
        TextCase{"EveryGlyph", " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_", 0, 0, OPAQUE_WHITE, WHITE},
        TextCase{"EveryGlyphContinued", "`abcdefghijklmnopqrstuvwxyz{|}~\x7f", 3, 223, OPAQUE_WHITE, WHITE},
        // Control and high characters draw nothing but still take their cells.
        TextCase{"CharactersWithoutGlyphs", std::string("a\x01\tb\x80\xff") + '\0' + "c", 17, 45, OPAQUE_WHITE, WHITE},
        TextCase{"PartlyOffTheWindow", "Looser", -12, 232, OPAQUE_WHITE, WHITE},
        // The current colour tints the glyphs.
        TextCase{"Tinted", "Money: 1000", 40, 60, {1, 0, 0, 1}, {255, 0, 0}},
        TextCase{"Empty", "", 10, 10, OPAQUE_WHITE, WHITE}),
    [](const ::testing::TestParamInfo<TextCase>& param) { return param.param.name; });

// A plain TEST_F may use this parameterised fixture as long as it never calls GetParam, which has
// no value here. The ink is white because SetGameState set that colour.
TEST_F(HudTextPixels, DrawsTheSameWhateverTheCallersMatrices) {
    // Draw makes its own projection from the viewport, so a scaled and
    // shifted model-view matrix and a projection of the caller's don't move it.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.5f, -0.25f, 0);
    glScalef(0.01f, 0.02f, 1);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-3, 3, -2, 2, -5, 5);
    text_.Draw("Population: 42", 9, 150);
    std::string first;
    EXPECT_EQ(CountMismatches(GlWindow::ReadFrame(), ExpectedFrame("Population: 42", 9, 150, WHITE), first), 0) << first;
}

// ---- the state Draw leaves ----------------------------------------------

struct HudGlState {
    GLint matrixMode = 0;
    std::array<GLfloat, 16> modelView{};
    std::array<GLfloat, 16> projection{};
    GLint binding = 0;
    GLint envMode = 0;
    std::array<GLboolean, 5> enabled{};  // depth test, alpha test, cull face, 2-D texture, blend
    std::array<GLint, 4> unpack{};        // row length, alignment, skip rows, skip pixels
    // This would change if Draw set its own filter while the caller's texture was still bound.
    GLint boundMinFilter = 0;             // of the caller's texture

    // Takes a snapshot using queries alone, so reading does not disturb what is being compared.
    // Both matrices can be read whatever the current matrix mode is.
    static HudGlState Read() {
        HudGlState s;
        glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
        glGetFloatv(GL_MODELVIEW_MATRIX, s.modelView.data());
        glGetFloatv(GL_PROJECTION_MATRIX, s.projection.data());
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.binding);
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &s.envMode);
        // The order must match the one given at `enabled`, and the number of entries must equal
        // its size, since the loop runs over that size.
        const GLenum caps[] = {GL_DEPTH_TEST, GL_ALPHA_TEST, GL_CULL_FACE, GL_TEXTURE_2D, GL_BLEND};
        for (std::size_t i = 0; i < s.enabled.size(); ++i) s.enabled[i] = glIsEnabled(caps[i]);
        const GLenum unpack[] = {GL_UNPACK_ROW_LENGTH, GL_UNPACK_ALIGNMENT, GL_UNPACK_SKIP_ROWS, GL_UNPACK_SKIP_PIXELS};
        for (std::size_t i = 0; i < s.unpack.size(); ++i) glGetIntegerv(unpack[i], &s.unpack[i]);
        if (s.binding != 0) glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &s.boundMinFilter);
        return s;
    }
    // Compares every member, so a field added later is checked too, provided Read fills it. The
    // matrices are compared exactly: a restored copy passes, but one rebuilt with rounding errors
    // would not.
    bool operator==(const HudGlState&) const = default;
};

struct StateCase {
    std::string name;
    GLenum matrixMode;
    bool enable;  // depth test, alpha test, cull face on and texturing off, or the game's opposite
    GLint envMode;
};

void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

// Binds a texture of the caller's own, so that the binding is not 0 and HudGlState::Read also
// records that texture's filter.
class HudTextState : public ::testing::TestWithParam<StateCase> {
protected:
    void SetUp() override {
        GlWindow::SetGameState();
        glGenTextures(1, &callersTexture_);
        glBindTexture(GL_TEXTURE_2D, callersTexture_);
    }
    // All tests share one context, so whatever a case changed must be undone here. SetGameState
    // does not touch the environment mode or the unpack settings, which is why they are put back
    // to GL's defaults separately. Deleting the bound texture also returns the binding to 0.
    void TearDown() override {
        glDeleteTextures(1, &callersTexture_);
        GlWindow::SetGameState();
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glMatrixMode(GL_MODELVIEW);
    }
    GLuint callersTexture_ = 0;
};

TEST_P(HudTextState, IsAsItWasAfterDraw) {
    const StateCase& c = GetParam();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A perspective projection cannot be mistaken for an orthographic one left behind by Draw. It
    // is loaded before the case's matrix mode is chosen, as glFrustum acts on the current matrix.
    glFrustum(-1, 1, -0.75, 0.75, 1, 10);
    glMatrixMode(c.matrixMode);
    const auto set = [](GLenum cap, bool on) { on ? glEnable(cap) : glDisable(cap); };
    set(GL_DEPTH_TEST, c.enable);
    set(GL_ALPHA_TEST, c.enable);
    set(GL_CULL_FACE, c.enable);
    set(GL_TEXTURE_2D, !c.enable);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, c.envMode);
    // Neither value is GL's default (0 and 4), so a Draw that reset the settings instead of
    // restoring the caller's would be caught.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 3);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);

    const HudGlState before = HudGlState::Read();
    HudText text;  // its first Draw also makes the font texture
    // The two calls take different paths: the first makes the font texture and the second finds it
    // ready. Each must leave the state alone, hence a snapshot after each.
    text.Draw("State", 5, 5);
    const HudGlState afterFirst = HudGlState::Read();
    text.Draw("Again", 5, 25);
    const HudGlState afterSecond = HudGlState::Read();

    EXPECT_TRUE(afterFirst == before);
    EXPECT_TRUE(afterSecond == before);
    // The comparisons above already cover these fields; checking them one by one shows which part
    // of the state changed when a case fails.
    EXPECT_EQ(afterFirst.matrixMode, static_cast<GLint>(c.matrixMode));
    EXPECT_EQ(afterFirst.binding, static_cast<GLint>(callersTexture_));
    // This is GL's default for a new texture, and the fixture never sets a filter on its own.
    EXPECT_EQ(afterFirst.boundMinFilter, GL_NEAREST_MIPMAP_LINEAR);
    EXPECT_EQ(afterFirst.enabled, before.enabled);
    EXPECT_EQ(afterFirst.modelView, before.modelView);
    EXPECT_EQ(afterFirst.projection, before.projection);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(
    Callers, HudTextState,
    ::testing::Values(StateCase{"AsTheGameLeavesIt", GL_MODELVIEW, false, GL_MODULATE},
                      StateCase{"EverythingTurnedAround", GL_PROJECTION, true, GL_REPLACE},
                      StateCase{"TextureMatrixCurrent", GL_TEXTURE, true, GL_DECAL}),
    [](const ::testing::TestParamInfo<StateCase>& param) { return param.param.name; });

// Finds textures by trying the names 1 to 4095, as GL has no call that lists them. A name counts
// only once it has been bound, and a texture with a higher name would be missed.
std::vector<GLuint> LiveTextures() {
    std::vector<GLuint> names;
    for (GLuint name = 1; name < 4096; ++name)
        if (glIsTexture(name) == GL_TRUE) names.push_back(name);
    return names;
}

// The lists are compared with `before` rather than with an empty list, so textures that already
// exist do no harm. Two draws may add only one texture, and the end of the inner block destroys
// the HudText, after which the list must be back to what it was.
TEST(HudTextLifetime, TheFontTextureIsMadeOnceAndGoesWithTheHudText) {
    const std::vector<GLuint> before = LiveTextures();
    std::vector<GLuint> during;
    {
        HudText text;
        EXPECT_EQ(LiveTextures(), before);  // nothing before the first Draw
        text.Draw("x", 0, 0);
        text.Draw("y", 0, 0);
        during = LiveTextures();
    }
    EXPECT_EQ(during.size(), before.size() + 1);
    EXPECT_EQ(LiveTextures(), before);
}

}  // namespace
}  // namespace orbitraid
