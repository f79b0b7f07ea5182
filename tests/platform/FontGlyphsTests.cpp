// The HUD font table: which characters have glyphs and that each glyph is
// the right one.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/core/FontGlyphs.h"

namespace orbitraid {
namespace {

int InkCount(int code) {
    int count = 0;
    for (int y = 0; y < GLYPH_HEIGHT; ++y)
        for (int x = 0; x < GLYPH_WIDTH; ++x) count += GlyphPixel(code, x, y) ? 1 : 0;
    return count;
}

// The rows [first, last] that hold any ink, or {-1, -1} for an empty glyph.
std::pair<int, int> InkRows(int code) {
    std::pair<int, int> rows{-1, -1};
    for (int y = 0; y < GLYPH_HEIGHT; ++y)
        for (int x = 0; x < GLYPH_WIDTH; ++x)
            if (GlyphPixel(code, x, y)) {
                if (rows.first < 0) rows.first = y;
                rows.second = y;
            }
    return rows;
}

TEST(FontGlyphs, SpaceIsBlankAndEveryOtherCharacterUpTo127HasInk) {
    EXPECT_TRUE(HasGlyph(' '));
    EXPECT_EQ(InkCount(' '), 0);
    for (int code = '!'; code <= LAST_GLYPH; ++code) {
        EXPECT_TRUE(HasGlyph(code)) << code;
        EXPECT_GT(InkCount(code), 0) << "character " << code;
    }
}

TEST(FontGlyphs, CharactersOutside32To127HaveNoGlyph) {
    for (int code : {-1, 0, 9, 10, 31, 128, 200, 255, 256}) {
        EXPECT_FALSE(HasGlyph(code)) << code;
        EXPECT_EQ(InkCount(code), 0) << code;
    }
}

TEST(FontGlyphs, NoTwoCharactersShareAGlyph) {
    std::map<GlyphBitmap, int> seen;
    for (int code = FIRST_GLYPH; code <= LAST_GLYPH; ++code) {
        const auto [at, fresh] = seen.emplace(FONT_GLYPHS[static_cast<std::size_t>(code - FIRST_GLYPH)], code);
        EXPECT_TRUE(fresh) << "characters " << at->second << " and " << code << " look the same";
    }
}

TEST(FontGlyphs, GlyphsSitWhereTheirCharactersBelong) {
    // A table shifted by one character, or upside down, puts these in the
    // wrong rows of the cell.
    const struct {
        char code;
        int firstRow;  // at least this low
        int lastRow;   // at most this high
    } cases[] = {
        {'.', 8, 15},   // on the baseline
        {'_', 11, 15},  // below it
        {'\'', 0, 7},   // high up
        {'^', 0, 7},
        {'-', 5, 10},   // in the middle
        {'!', 0, 12},   // a full-height mark...
    };
    for (const auto& c : cases) {
        const auto [first, last] = InkRows(c.code);
        EXPECT_GE(first, c.firstRow) << c.code;
        EXPECT_LE(last, c.lastRow) << c.code;
    }
    // ...that reaches from near the top to the baseline.
    EXPECT_LE(InkRows('!').first, 3);
    EXPECT_GE(InkRows('!').second, 10);
    // Letters with descenders go lower than those without.
    EXPECT_GT(InkRows('g').second, InkRows('a').second);
    EXPECT_GT(InkRows('y').second, InkRows('x').second);
}

TEST(FontGlyphs, VerticalAndHorizontalStrokesRunTheRightWay) {
    // '|' is one column over many rows; '-' one row over many columns. A
    // reader that took the bits in the wrong order would turn these around
    // or mirror 'L' and 'J'.
    std::set<int> barColumns, dashRows;
    for (int y = 0; y < GLYPH_HEIGHT; ++y)
        for (int x = 0; x < GLYPH_WIDTH; ++x) {
            if (GlyphPixel('|', x, y)) barColumns.insert(x);
            if (GlyphPixel('-', x, y)) dashRows.insert(y);
        }
    EXPECT_EQ(barColumns.size(), 1u);
    EXPECT_EQ(dashRows.size(), 1u);
    const auto [lTop, lBottom] = InkRows('L');
    int lLeftInk = 0, lRightInk = 0;
    for (int y = lTop; y <= lBottom; ++y) {
        lLeftInk += GlyphPixel('L', 1, y) ? 1 : 0;
        lRightInk += GlyphPixel('L', 6, y) ? 1 : 0;
    }
    EXPECT_GT(lLeftInk, lRightInk);  // the stem of an L is on the left
}

}  // namespace
}  // namespace orbitraid
