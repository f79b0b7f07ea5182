/*
 * Stores a picture as one row-major block of pixels, draws simple shapes into it and writes it out
 * as a PNG. The shape methods overwrite pixels whose centres qualify, while Blend mixes by the
 * source's alpha. WritePng hands the stored rows to libpng unconverted, so it depends on the
 * four-byte layout of Rgba.
 */
#include "Image.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace orbitraid::texgen {

Image::Image(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

void Image::FillRect(int x0, int y0, int x1, int y1, Rgba colour) {
    // Clipping the bounds beforehand lets At go unchecked; an empty or reversed range paints
    // nothing.
    for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y) {
        for (int x = std::max(x0, 0); x < std::min(x1, width_); ++x) At(x, y) = colour;
    }
}

void Image::FillRing(double cx, double cy, double inner, double outer, Rgba colour) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // With inner = 0 the centre qualifies too, which gives a filled disc.
            if (d >= inner && d < outer) At(x, y) = colour;
        }
    }
}

namespace {

// Positive, negative or zero depending on the side of the edge a -> b that p lies on.
double Side(std::pair<double, double> a, std::pair<double, double> b, double px, double py) {
    return (b.first - a.first) * (py - a.second) - (b.second - a.second) * (px - a.first);
}

bool InsideConvex(const std::vector<std::pair<double, double>>& corners, double px, double py) {
    bool anyPositive = false;
    bool anyNegative = false;
    for (std::size_t k = 0; k < corners.size(); ++k) {
        // The modulo joins the last corner to the first, closing the outline.
        const double s = Side(corners[k], corners[(k + 1) % corners.size()], px, py);
        anyPositive = anyPositive || s > 0;
        anyNegative = anyNegative || s < 0;
    }
    return !(anyPositive && anyNegative);
}

// Weighted mean rounded to nearest; alpha 0 returns `under` and alpha 255 returns `over` exactly.
std::uint8_t Mix(int under, int over, int alpha) {
    return static_cast<std::uint8_t>((under * (255 - alpha) + over * alpha + 127) / 255);
}

}  // namespace

void Image::FillConvex(const std::vector<std::pair<double, double>>& corners, Rgba colour) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (InsideConvex(corners, x + 0.5, y + 0.5)) At(x, y) = colour;
        }
    }
}

void Image::Blend(const Image& source, int x, int y) {
    for (int sy = 0; sy < source.Height(); ++sy) {
        for (int sx = 0; sx < source.Width(); ++sx) {
            // Offsets may be negative or run past the edge; only the overlapping part is drawn.
            if (!Contains(x + sx, y + sy)) continue;
            const Rgba over = source.At(sx, sy);
            Rgba& under = At(x + sx, y + sy);
            under = {Mix(under.r, over.r, over.a), Mix(under.g, over.g, over.a), Mix(under.b, over.b, over.a),
                     static_cast<std::uint8_t>(std::max(under.a, over.a))};
        }
    }
}

void WritePng(const Image& image, const std::filesystem::path& path) {
    // The deleter closes the file on every way out, including the throws below, and is not run
    // when fopen returned null.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) throw std::runtime_error(path.string() + ": cannot be created");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("libpng could not start a write");
    }
    // libpng reports errors by jumping back here, where setjmp then returns nonzero. Both png and
    // info are set before this point and not changed during the writing, so their values are still
    // valid for the cleanup.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error(path.string() + ": writing failed");
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, image.Width(), image.Height(), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows go out from the top down, each a contiguous run of r, g, b, a bytes, matching the 8-bit
    // RGBA header.
    for (int y = 0; y < image.Height(); ++y) {
        // libpng takes a non-const row pointer but only reads it.
        auto* row = const_cast<Rgba*>(&image.At(0, y));
        png_write_row(png, reinterpret_cast<png_bytep>(row));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
}

}  // namespace orbitraid::texgen
