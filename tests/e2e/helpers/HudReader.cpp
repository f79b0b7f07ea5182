#include "HudReader.h"

#include <limits>

#include "Palette.h"
#include "platform/core/FontGlyphs.h"

namespace orbitraid::e2e {

namespace {

// A few stray white pixels (the selection frame's white corners, say) may
// fall into a cell; more than this and the cell is not a character.
constexpr int MAX_MISMATCHES = 6;
constexpr char UNREADABLE = '?';

bool InkAt(const RgbaImage& picture, int x, int y) {
    return picture.Contains(x, y) && IsInk(picture.At(x, y));
}

bool StrictRow(const TextBand& band, int row) { return row >= band.firstRow && row <= band.lastRow; }

int Mismatches(const RgbaImage& picture, const TextBand& band, int left, int code) {
    int mismatches = 0;
    for (int row = 0; row < GLYPH_HEIGHT; ++row) {
        for (int column = 0; column < GLYPH_WIDTH; ++column) {
            const bool ink = InkAt(picture, left + column, band.y + row);
            const bool glyph = GlyphPixel(code, column, row);
            if (glyph ? !ink : ink && StrictRow(band, row)) ++mismatches;
        }
    }
    return mismatches;
}

// Ties go to the lower code, so a cell whose compared rows are empty reads
// as a space.
char ReadCell(const RgbaImage& picture, const TextBand& band, int left) {
    int best = std::numeric_limits<int>::max();
    int bestCode = UNREADABLE;
    for (int code = FIRST_GLYPH; code <= LAST_GLYPH; ++code) {
        const int mismatches = Mismatches(picture, band, left, code);
        if (mismatches < best) {
            best = mismatches;
            bestCode = code;
        }
    }
    return best <= MAX_MISMATCHES ? static_cast<char>(bestCode) : UNREADABLE;
}

}  // namespace

std::string ReadText(const RgbaImage& picture, const TextBand& band) {
    std::string text;
    for (int cell = 0; cell < band.cells; ++cell) text += ReadCell(picture, band, band.x + cell * GLYPH_WIDTH);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

long CountInk(const RgbaImage& picture, const TextBand& band) {
    long count = 0;
    for (int row = band.firstRow; row <= band.lastRow; ++row) {
        for (int x = band.x; x < band.x + band.cells * GLYPH_WIDTH; ++x) count += InkAt(picture, x, band.y + row);
    }
    return count;
}

}  // namespace orbitraid::e2e
