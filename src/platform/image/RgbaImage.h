#pragma once
// The one picture type of the game and its tools: 8-bit RGBA, the layout
// glTexImage2D takes as GL_RGBA / GL_UNSIGNED_BYTE and libpng reads and
// writes as PNG_FORMAT_RGBA, so pixels go to either without a copy.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace orbitraid {

// One pixel, straight (not premultiplied) alpha. A colour written with three
// numbers is opaque.
struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    friend bool operator==(const Rgba&, const Rgba&) = default;
};

static_assert(sizeof(Rgba) == 4 && std::is_standard_layout_v<Rgba> && std::is_trivially_copyable_v<Rgba>,
              "rows of Rgba are handed to GL and libpng as bytes");

inline constexpr Rgba TRANSPARENT_BLACK{0, 0, 0, 0};

// Rows top to bottom, pixels left to right.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;

    RgbaImage() = default;
    RgbaImage(int w, int h, Rgba fill = TRANSPARENT_BLACK)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    Rgba& At(int x, int y) { return pixels[Index(x, y)]; }
    const Rgba& At(int x, int y) const { return pixels[Index(x, y)]; }

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }
};

}  // namespace orbitraid
