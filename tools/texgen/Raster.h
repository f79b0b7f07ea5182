#pragma once
// Just enough of GL's texturing to preview the textures the way the game
// shows them: the game's own mipmap levels, GL_NEAREST_MIPMAP_LINEAR when a
// texture is shrunk, GL_LINEAR when it is enlarged, GL_REPEAT, and blending
// by source alpha.

#include <array>
#include <vector>

#include "platform/image/Mipmaps.h"
#include "platform/image/RgbaImage.h"

namespace orbitraid::texgen {

// The levels the game's loader uploads for a picture whose sides are powers
// of two: the picture itself, then each level halved down to 1 x 1.
class MipChain {
public:
    explicit MipChain(const RgbaImage& image);

    int Size() const { return levels_.front().width; }

    // The colour at (u, v) for a level of detail lambda = log2(texels per pixel).
    std::array<double, 4> Sample(double u, double v, double lambda) const;

private:
    std::vector<RgbaImage> levels_;
};

struct TexturedVertex {
    double x, y;  // window pixels, pixel centres at +0.5
    double u, v;
};

// Fills the pixels whose centres lie inside the triangle, blending the
// texture over what is there by its alpha.
void DrawTexturedTriangle(RgbaImage& target, const std::array<TexturedVertex, 3>& corners, const MipChain& texture);

// Two triangles, (0, 1, 2) and (0, 2, 3), as GL splits a quad.
void DrawTexturedQuad(RgbaImage& target, const std::array<TexturedVertex, 4>& corners, const MipChain& texture);

// Each pixel repeated `factor` times in both directions, to look at closely.
RgbaImage Enlarge(const RgbaImage& image, int factor);

}  // namespace orbitraid::texgen
