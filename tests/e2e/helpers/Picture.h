#pragma once
// A screenshot or texture as 8-bit RGB(A) pixels, read from a PNG file.

#include <cstdint>
#include <string>
#include <vector>

namespace orbitraid::e2e {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const Rgb&) const = default;
};

class Picture {
public:
    static Picture Load(const std::string& path);  // throws std::runtime_error
    void Save(const std::string& path) const;      // throws std::runtime_error

    Picture(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Rgb At(int x, int y) const;
    int AlphaAt(int x, int y) const;
    void Set(int x, int y, Rgb colour, int alpha = 255);

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
};

// An axis-aligned block of pixels: x0 <= x < x1, y0 <= y < y1.
struct Region {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
};

}  // namespace orbitraid::e2e
