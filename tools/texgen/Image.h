#pragma once
// A plain 8-bit RGBA picture with the few drawing operations the texture
// designs need, and PNG output through libpng.

#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

namespace orbitraid::texgen {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// A colour with its alpha replaced; transparent pixels keep a colour so that
// averaging them into mipmap levels does not drag in black or white.
constexpr Rgba WithAlpha(Rgba colour, std::uint8_t alpha) {
    colour.a = alpha;
    return colour;
}

static_assert(sizeof(Rgba) == 4, "PNG rows are written straight from the pixels");

class Image {
public:
    Image(int width, int height, Rgba fill = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgba& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const Rgba& At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    const std::vector<Rgba>& Pixels() const { return pixels_; }

    // Clipped to the picture; x1 and y1 are exclusive.
    void FillRect(int x0, int y0, int x1, int y1, Rgba colour);
    // Pixels whose centre lies within the ring inner <= distance < outer of
    // the point (cx, cy), in pixel units (centres sit at +0.5).
    void FillRing(double cx, double cy, double inner, double outer, Rgba colour);
    // Pixels whose centre lies inside the convex polygon (corners in either order).
    void FillConvex(const std::vector<std::pair<double, double>>& corners, Rgba colour);
    // Copies the picture into this one with its top-left corner at (x, y),
    // blending by the source alpha.
    void Blend(const Image& source, int x, int y);

private:
    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

// Writes an 8-bit RGBA PNG; throws std::runtime_error when it cannot.
void WritePng(const Image& image, const std::filesystem::path& path);

}  // namespace orbitraid::texgen
