#pragma once
// Fixed-font text drawn over the scene with OpenGL. Needs a current GL context.

#include <string>

namespace orbitraid {

// Draws text in 8 x 16 pixel character cells: character k's cell has its
// top-left corner at (x + 8k, y) in window pixels (origin top-left, y down).
// Glyph pixels are white and modulated by the current colour; everything else
// in a cell is fully transparent, so blending must be on for the background
// to show through. Characters outside 32..127 draw nothing but take their
// cell. Every piece of GL state Draw touches is restored before it returns.
class HudText {
public:
    HudText() = default;
    HudText(const HudText&) = delete;
    HudText& operator=(const HudText&) = delete;
    // Deletes the font texture; the context it was made in must still be current.
    ~HudText();

    // Creates the font texture on its first call.
    void Draw(const std::string& text, int x, int y);

private:
    void CreateFontTexture();

    unsigned fontTexture_ = 0;  // GL texture name, 0 until the first Draw
};

}  // namespace orbitraid
