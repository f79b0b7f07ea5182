/*
 * Holds a picture as one tightly packed array, row after row with four bytes a pixel, and moves it
 * to and from PNG through libpng's simplified interface. Load and Save turn libpng failures into
 * exceptions that name the path. The pixel accessors do no bounds check, so callers test Contains
 * first when a position may lie outside.
 */
#include "Picture.h"

#include <png.h>

#include <stdexcept>

namespace orbitraid::e2e {

namespace {
constexpr int CHANNELS = 4;
}

// Starts opaque white, as every byte is 255. The cast comes first so that the product is computed
// in size_t rather than int.
Picture::Picture(int width, int height)
    : width_(width), height_(height), rgba_(static_cast<std::size_t>(width) * height * CHANNELS, 255) {}

Picture Picture::Load(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        throw std::runtime_error(path + ": " + image.message);
    }
    // Asking for this format makes libpng convert whatever the file stores to 8-bit RGBA, the
    // layout the accessors index.
    image.format = PNG_FORMAT_RGBA;
    Picture picture(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, picture.rgba_.data(), 0, nullptr)) {
        const std::string message = image.message;
        png_image_free(&image);
        throw std::runtime_error(path + ": " + message);
    }
    return picture;
}

void Picture::Save(const std::string& path) const {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&image, path.c_str(), 0, rgba_.data(), 0, nullptr) == 0) {
        throw std::runtime_error(path + ": " + image.message);
    }
}

Rgb Picture::At(int x, int y) const {
    // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::size_t at = (static_cast<std::size_t>(y) * width_ + x) * CHANNELS;
    return {rgba_[at], rgba_[at + 1], rgba_[at + 2]};
}

int Picture::AlphaAt(int x, int y) const {
    return rgba_[(static_cast<std::size_t>(y) * width_ + x) * CHANNELS + 3];
}

void Picture::Set(int x, int y, Rgb colour, int alpha) {
    const std::size_t at = (static_cast<std::size_t>(y) * width_ + x) * CHANNELS;
    // The casts keep only the low eight bits, so 256 would be stored as 0; channels must be 0 to
    // 255.
    rgba_[at] = static_cast<std::uint8_t>(colour.r);
    rgba_[at + 1] = static_cast<std::uint8_t>(colour.g);
    rgba_[at + 2] = static_cast<std::uint8_t>(colour.b);
    rgba_[at + 3] = static_cast<std::uint8_t>(alpha);
}

}  // namespace orbitraid::e2e
