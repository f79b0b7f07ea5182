/*
 * Reads a PNG through libpng's simplified API: the begin call takes the size from the header, and
 * the finish call decodes into the buffer sized in between.
 */
#include "PngFile.h"

#include <png.h>

#include <stdexcept>
#include <string>

namespace orbitraid::testing {

RgbaPicture ReadPng(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        throw std::runtime_error(path.string() + ": " + image.message);
    }
    // Must be set before PNG_IMAGE_SIZE, which depends on it; libpng then converts grey or palette
    // files to RGBA too.
    image.format = PNG_FORMAT_RGBA;
    RgbaPicture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
        const std::string message = image.message;
        png_image_free(&image);
        throw std::runtime_error(path.string() + ": " + message);
    }
    return picture;
}

}  // namespace orbitraid::testing
