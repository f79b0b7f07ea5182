#pragma once
// Just enough of GL's texturing to preview the textures the way the game
// shows them: box-filtered mipmap levels, GL_NEAREST_MIPMAP_LINEAR when a
// texture is shrunk, GL_LINEAR when it is enlarged, GL_REPEAT, and blending
// by source alpha.

#include <array>
#include <vector>

#include "Image.h"

namespace orbitraid::texgen {

// Level 0 is the picture itself; each further level halves both sides by
// averaging 2 x 2 texels, down to 1 x 1. Sides must be powers of two.
class MipChain {
public:
    explicit MipChain(const Image& image);

    const Image& Level(int level) const { return levels_[level]; }
    int LevelCount() const { return static_cast<int>(levels_.size()); }
    int Size() const { return levels_.front().Width(); }

    // The colour at (u, v) for a level of detail lambda = log2(texels per pixel).
    std::array<double, 4> Sample(double u, double v, double lambda) const;

private:
    std::vector<Image> levels_;
};

struct TexturedVertex {
    double x, y;  // window pixels, pixel centres at +0.5
    double u, v;
};

// Fills the pixels whose centres lie inside the triangle, blending the
// texture over what is there by its alpha.
void DrawTexturedTriangle(Image& target, const std::array<TexturedVertex, 3>& corners, const MipChain& texture);

// Two triangles, (0, 1, 2) and (0, 2, 3), as GL splits a quad.
void DrawTexturedQuad(Image& target, const std::array<TexturedVertex, 4>& corners, const MipChain& texture);

// Each pixel repeated `factor` times in both directions, to look at closely.
Image Enlarge(const Image& image, int factor);

}  // namespace orbitraid::texgen
