#pragma once
// Reads a line of HUD text back from a screenshot. The game draws text in
// 8 x 16 cells of its fixed font, white on whatever lies beneath; each cell is
// compared with every glyph of that font and the closest one is taken.

#include <string>

#include "platform/image/RgbaImage.h"

namespace orbitraid::e2e {

struct TextBand {
    int x = 0;          // top-left corner of the first character cell
    int y = 0;
    int cells = 0;      // how many characters to read
    // Glyph rows where the cell must match exactly. Outside them another
    // line may have added ink (lines 12 pixels apart overlap by 4 rows), so
    // there only the glyph's own ink is required.
    int firstRow = 0;
    int lastRow = 15;
};

// The text, with '?' for a cell that matches no glyph closely and trailing
// blanks removed.
std::string ReadText(const RgbaImage& picture, const TextBand& band);

// How many pixels of the band's rows are text-white.
long CountInk(const RgbaImage& picture, const TextBand& band);

}  // namespace orbitraid::e2e
