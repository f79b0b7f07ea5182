#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace orbitraid {

// A picture in 8-bit RGBA, rows top to bottom, four bytes per pixel in the
// order red, green, blue, alpha: the layout glTexImage2D takes as
// GL_RGBA / GL_UNSIGNED_BYTE.
struct RgbaImage {
    using Pixel = std::array<std::uint8_t, 4>;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    RgbaImage() = default;
    RgbaImage(int w, int h) : width(w), height(h), pixels(ByteCount(w, h)) {}

    static std::size_t ByteCount(int w, int h) {
        return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    }

    std::size_t Offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    }

    Pixel At(int x, int y) const {
        const std::size_t i = Offset(x, y);
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }

    void Set(int x, int y, const Pixel& p) {
        const std::size_t i = Offset(x, y);
        for (std::size_t c = 0; c < 4; ++c) pixels[i + c] = p[c];
    }
};

}  // namespace orbitraid
